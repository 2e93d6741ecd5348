// The cheque register over the shop database: the filters as conditions
// (and the period button's toggle), the editor's save (passing-on, the
// CPF/CNPJ mask, the telephone's mask, "Bom para" kept), the bad input, the
// delete refused by the database, the deposit list of what is listed, and
// the menu's wiring.

#include "data/untDados.h"
#include "finance/Cheques.h"
#include "finance/Financeiro.h"
#include "finance/untCadastroCheque.h"
#include "finance/untControleCheque.h"
#include "finance/untReportBorderoPrevia.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/search/GradePesquisa.h"
#include "platform/report/Exports.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QRegularExpression>
#include <QtTest>

using financeiro::ColunaDataCheque;
using financeiro::Cheques;
using financeiro::FiltroCheque;
using financeiro::TfrmCadastroCheque;
using financeiro::TfrmControleCheque;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

// Lets this type travel as a column of the condicoes table. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(ColunaDataCheque)

namespace {

// Reads the cheque numbers in the order of the grid, so a comparison checks the sorting as well as
// the selection. The column is looked up by field name and does not depend on the grid's layout.
QStringList listados(const TfrmControleCheque &f)
{
    QStringList n;
    const search::SearchGrid &l = f.grade().linhas();
    const int campo = l.fieldIndex(QStringLiteral("NUM_CHEQUE"));
    for (int i = 0; i < l.rowCount(); ++i)
        n << l.value(i, campo).toString();
    return n;
}

// Picks an entry as a user would. setCurrentIndex does not emit activated, which Qt keeps for a
// choice made by the user, so the signal is sent by hand. An empty text finds the blank entry and
// so takes the filter off.
void escolher(QComboBox *c, const QString &texto)
{
    const int i = c->findText(texto);
    // A failed check returns from this helper only; the calling test is marked as failed but runs
    // on.
    QVERIFY2(i >= 0, qPrintable(texto));
    c->setCurrentIndex(i);
    emit c->activated(i);
}

} // namespace

class TestCheques : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // One text dump for each report sent to the viewer. init clears it, so a test sees just its
    // own reports.
    QStringList m_dumps;
    fb::Connection &db() { return m_loja->conexao(); }

    // Stores a cheque without the editor. An invalid date and a null destino become NULL in the
    // row, which the period and destination filters need; CPF_CNPJ and the bank are the same for
    // each cheque.
    void cheque(const char *num, const QDate &data, const QDate &bomPara, double valor, const char *cliente,
                const char *repassou, const char *destino, const QDate &repasse)
    {
        run(db(),
            "INSERT INTO CONTROLE_CHEQUE (NUM_CHEQUE, DATA_CHEQUE, BOM_PARA, VALOR_CHEQUE, NOME_CLI_CHEQUE, CPF_CNPJ, "
            "BANCO_CHEQUE, REPASSOU, DESTINO_CHEQUE, DATA_DESTINO_CHEQUE) VALUES (?, ?, ?, ?, ?, '12345678901', "
            "'BRADESCO', ?, ?, ?)",
            {QString::fromLatin1(num), data, bomPara.isValid() ? QVariant(bomPara) : QVariant(), valor,
             QString::fromLatin1(cliente), QString::fromLatin1(repassou),
             destino ? QVariant(QString::fromLatin1(destino)) : QVariant(),
             repasse.isValid() ? QVariant(repasse) : QVariant()});
    }

    // The window must be active for its widgets to receive focus events. The caller owns it, so it
    // closes at the end of the test.
    std::unique_ptr<TfrmControleCheque> abrir()
    {
        auto f = std::make_unique<TfrmControleCheque>();
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // Joins seven fields of one cheque with '|', in the order passed on, destination, date of
    // passing on, "Bom para", CPF/CNPJ, telephone, type. Each is wrapped in COALESCE because in
    // SQL a single NULL would turn the whole concatenation into NULL; it shows as '-' instead. The
    // number has to be unique in the table.
    QString linhaGravada(const char *num)
    {
        return scalar(db(), "SELECT COALESCE(REPASSOU, '-') || '|' || COALESCE(DESTINO_CHEQUE, '-') || '|' || "
                            "COALESCE(CAST(DATA_DESTINO_CHEQUE AS VARCHAR(10)), '-') || '|' || COALESCE(CAST(BOM_PARA "
                            "AS VARCHAR(10)), '-') || '|' || COALESCE(CPF_CNPJ, '-') || '|' || "
                            "COALESCE(TELEFONE_CLI_CHEQUE, '-') || '|' || COALESCE(TIPO_CHEQUE, '-') FROM "
                            "CONTROLE_CHEQUE WHERE NUM_CHEQUE = ?",
                      {QString::fromLatin1(num)})
            .toString();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // The company table is reduced to one row, so its name does not depend on what the shop
        // database brought along.
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA) VALUES ('LOJA TESTE')");
        // Reports go to m_dumps as text instead of opening a preview. The function captures this
        // object, which is why cleanupTestCase takes it out again.
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d,
                                               QWidget *) { m_dumps << qel::report::textDump(r, d); });
    }
    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
    // Runs before each test and each data row. The three cheques differ where the filters look:
    // 001 is not passed on and has no destination, 002 is complete, and 003 has no "Bom para". By
    // cheque date the order is 003, 001, 002, and the values add up to 180.50.
    void init()
    {
        m_dumps.clear();
        run(db(), "DELETE FROM CONTROLE_CHEQUE");
        cheque("001", QDate(2024, 3, 1), QDate(2024, 4, 1), 100, "ANA", "Nao", nullptr, {});
        cheque("002", QDate(2024, 3, 5), QDate(2024, 3, 20), 50.5, "BRUNO", "Sim", "BANCO DO BRASIL", QDate(2024, 3, 21));
        cheque("003", QDate(2024, 2, 10), {}, 30, "ANA", "Sim", "FORNECEDOR X", QDate(2024, 3, 2));
    }

    // The filter as the statement's conditions, each value bound.
    void condicoes_data()
    {
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("portador");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<ColunaDataCheque>("coluna");
        QTest::addColumn<QString>("onde");
        QTest::addColumn<QStringList>("parametros");
        // Without a filter there must be no "where" at all, and the dates that the test passes
        // regardless must not turn up as parameters.
        QTest::newRow("nada") << "" << "" << "" << false << ColunaDataCheque::Cheque << "" << QStringList{};
        // The box shows "NÃO REPASSADO" and "REPASSADO", while the column holds "Nao" and "Sim";
        // these two rows pin that translation.
        QTest::newRow("não repassado") << "NÃO REPASSADO" << "" << "" << false << ColunaDataCheque::Cheque
                                       << "REPASSOU = :pRepassou" << QStringList{"pRepassou=Nao"};
        QTest::newRow("repassado") << "REPASSADO" << "" << "" << false << ColunaDataCheque::Cheque
                                   << "REPASSOU = :pRepassou" << QStringList{"pRepassou=Sim"};
        QTest::newRow("cliente") << "" << "ANA" << "" << false << ColunaDataCheque::Cheque
                                 << "NOME_CLI_CHEQUE = :pCliente" << QStringList{"pCliente=ANA"};
        QTest::newRow("portador") << "" << "" << "FORNECEDOR X" << false << ColunaDataCheque::Cheque
                                  << "DESTINO_CHEQUE = :pPortador" << QStringList{"pPortador=FORNECEDOR X"};
        QTest::newRow("data cheque") << "" << "" << "" << true << ColunaDataCheque::Cheque
                                     << "DATA_CHEQUE between :pDataIni and :pDataFim"
                                     << QStringList{"pDataIni=2024-03-01", "pDataFim=2024-03-31"};
        QTest::newRow("bom para") << "" << "" << "" << true << ColunaDataCheque::BomPara
                                  << "BOM_PARA between :pDataIni and :pDataFim"
                                  << QStringList{"pDataIni=2024-03-01", "pDataFim=2024-03-31"};
        // Pins the order of combined conditions: period, situation, customer. The parameters are
        // expected in the same order.
        QTest::newRow("repasse e cliente") << "REPASSADO" << "ANA" << "" << true << ColunaDataCheque::Repasse
                                           << "DATA_DESTINO_CHEQUE between :pDataIni and :pDataFim and REPASSOU = "
                                              ":pRepassou and NOME_CLI_CHEQUE = :pCliente"
                                           << QStringList{"pDataIni=2024-03-01", "pDataFim=2024-03-31",
                                                          "pRepassou=Sim", "pCliente=ANA"};
    }
    // Checks the statement as text and does not run it. What the conditions select is the concern
    // of listaEFiltros.
    void condicoes()
    {
        QFETCH(QString, situacao);
        QFETCH(QString, cliente);
        QFETCH(QString, portador);
        QFETCH(bool, periodo);
        QFETCH(ColunaDataCheque, coluna);
        QFETCH(QString, onde);
        QFETCH(QStringList, parametros);
        // Both dates are filled in for each row; with periodo false they have to be ignored.
        FiltroCheque f{situacao, cliente, portador, periodo, coluna, QDate(2024, 3, 1), QDate(2024, 3, 31)};
        const relatorios::ConsultaRelatorio c = Cheques::consulta(f);
        // simplified() turns line breaks and runs of blanks into single spaces, so the layout of
        // the SQL does not matter here.
        const QString sql = c.sql().simplified();
        QVERIFY2(sql.startsWith(QStringLiteral("SELECT * FROM CONTROLE_CHEQUE")), qPrintable(sql));
        QVERIFY2(sql.endsWith(QStringLiteral("ORDER BY DATA_CHEQUE"), Qt::CaseInsensitive), qPrintable(sql));
        // The expected text is closed with " ORDER BY", so a surplus condition after it fails too.
        // An empty onde would match too easily and is therefore checked as the absence of "where".
        if (onde.isEmpty())
            QVERIFY2(!sql.contains(QStringLiteral("where"), Qt::CaseInsensitive), qPrintable(sql));
        else
            QVERIFY2(sql.contains(QStringLiteral("where ") + onde + QStringLiteral(" ORDER BY"), Qt::CaseInsensitive),
                     qPrintable(sql));
        // Each parameter becomes "name=value", dates in ISO form, so the names, the values, their
        // number and their order are settled by one comparison.
        QStringList vistos;
        for (const auto &[nome, valor] : c.parametros())
            vistos << nome + QLatin1Char('=') + (valor.typeId() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate)
                                                                                     : valor.toString());
        QCOMPARE(vistos, parametros);
    }

    void listaEFiltros()
    {
        auto f = abrir();
        QCOMPARE(listados(*f), (QStringList{"003", "001", "002"}));
        // 100 + 50.50 + 30.
        QCOMPARE(f->crrncedtTotal->value(), Money::fromDouble(180.5));
        // The blank entry, ANA and BRUNO: ANA has two cheques but is offered once.
        QCOMPARE(f->cmbbxCliente->count(), 3);
        QCOMPARE(f->cmbbxPortador->itemText(1), QStringLiteral("BANCO DO BRASIL"));

        escolher(f->cmbbxSituacao, QStringLiteral("NÃO REPASSADO"));
        QCOMPARE(listados(*f), QStringList{"001"});
        escolher(f->cmbbxSituacao, QString());

        // The period on "Bom Para", then a customer: the period goes off.
        f->dtedtDataInicial->setDate(QDate(2024, 3, 1));
        f->dtedtDataFinal->setDate(QDate(2024, 3, 31));
        // Button 1 is "Bom Para". Of the three, 002 has 20 March, 001 has 1 April, and the NULL of
        // 003 matches no period. By cheque date March would have given 001 and 002, so the result
        // shows which column was used.
        f->rdgrpColuna->button(1)->setChecked(true);
        f->btbtnFiltrar->click();
        QCOMPARE(f->btbtnFiltrar->text(), QStringLiteral("Remover Filtro"));
        QCOMPARE(listados(*f), QStringList{"002"});
        // ANA's cheques 003 and 001 are both listed although 003 is from February, so the March
        // period is really off and not merely blank on screen. The total becomes 30 + 100.
        escolher(f->cmbbxCliente, QStringLiteral("ANA"));
        QCOMPARE(f->btbtnFiltrar->text(), QStringLiteral("Filtrar"));
        QVERIFY(!f->dtedtDataInicial->date().isValid());
        QCOMPARE(listados(*f), (QStringList{"003", "001"}));
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(130));

        // One date only: the period stays off.
        f->dtedtDataInicial->setDate(QDate(2024, 3, 1));
        f->btbtnFiltrar->click();
        QCOMPARE(f->btbtnFiltrar->text(), QStringLiteral("Filtrar"));
        // "Repasse" with both dates, then "Remover Filtro".
        escolher(f->cmbbxCliente, QString());
        f->dtedtDataInicial->setDate(QDate(2024, 3, 1));
        f->dtedtDataFinal->setDate(QDate(2024, 3, 10));
        // Button 2 is the date of passing on. 003 has 2 March and is inside; 002 has 21 March and
        // is outside; 001 has none.
        f->rdgrpColuna->button(2)->setChecked(true);
        f->btbtnFiltrar->click();
        QCOMPARE(listados(*f), QStringList{"003"});
        // The same button works both ways: with the period on, a click removes it and the three
        // cheques are back.
        f->btbtnFiltrar->click();
        QCOMPARE(f->btbtnFiltrar->text(), QStringLiteral("Filtrar"));
        QCOMPARE(listados(*f).size(), 3);
    }

    // Passing on: "Sim" with its destination; saved again without the date,
    // "Nao" with the old destination kept; "Bom para" left empty keeps its date.
    void repasse()
    {
        qel::msg::ScriptedAnswers caixas;
        {
            // The inner block destroys the editor before the stored row is read.
            TfrmCadastroCheque e;
            // Id 0 prepares a new cheque; the id of a stored one, as further down, loads it for
            // changing.
            QVERIFY(e.PrepararOperacao(0));
            QVERIFY(e.Inclusao);
            e.show();
            QCOMPARE(e.btbtnIncluir->text(), QStringLiteral("Incluir"));
            QCOMPARE(e.cmbbxTipo->currentText(), QStringLiteral("PEDIDO"));
            e.dtedtDataEmissao->setDate(QDate(2024, 3, 8));
            e.crrncedtValor->setValue(Money::fromWhole(75));
            e.edtNomeCliente->setText(QStringLiteral("CARLOS"));
            e.edtNumCheque->setText(QStringLiteral("004"));
            e.dtedtBomPara->setDate(QDate(2024, 4, 8));
            // The situation is not entered anywhere: "Sim" in the stored row follows from this
            // date together with the destination.
            e.dtedtDataRepasse->setDate(QDate(2024, 3, 9));
            e.edtDestino->setText(QStringLiteral("BANCO"));
            e.btbtnIncluir->click();
            QVERIFY2(caixas.texts().isEmpty(), qPrintable(caixas.texts().join(QLatin1Char('|'))));
        }
        // The CPF/CNPJ was left empty and is stored as NULL, while the untouched telephone keeps
        // the bare brackets and dash of its mask.
        QCOMPARE(linhaGravada("004"), QStringLiteral("Sim|BANCO|2024-03-09|2024-04-08|-|(  )    -    |PEDIDO"));
        const int id = scalar(db(), "SELECT ID_CHEQUE FROM CONTROLE_CHEQUE WHERE NUM_CHEQUE = '004'").toInt();
        {
            TfrmCadastroCheque e;
            QVERIFY(e.PrepararOperacao(id));
            QVERIFY(!e.Inclusao);
            e.show();
            QCOMPARE(e.btbtnIncluir->text(), QStringLiteral("Alterar"));
            QCOMPARE(e.edtDestino->text(), QStringLiteral("BANCO"));
            // With the date gone the cheque counts as not passed on. "OUTRO" is then not stored,
            // and the old destination and its date stay in the row beside "Nao".
            e.dtedtDataRepasse->setDate(QDate());
            e.edtDestino->setText(QStringLiteral("OUTRO"));
            e.dtedtBomPara->setDate(QDate());
            // The changed type is what proves that this save was carried out, since the
            // destination, its date and "Bom para" are expected unchanged.
            e.cmbbxTipo->setEditText(QStringLiteral("OUTROS"));
            e.btbtnIncluir->click();
        }
        QCOMPARE(linhaGravada("004"), QStringLiteral("Nao|BANCO|2024-03-09|2024-04-08|-|(  )    -    |OUTROS"));
    }

    // The number of digits chooses the mask: 11 are shown as a CPF and 14 as a CNPJ. The
    // neighbouring lengths 10 and 12 stay as typed.
    void cpfCnpj_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("11: CPF") << "12345678901" << "123.456.789-01";
        QTest::newRow("14: CNPJ") << "12345678000199" << "12.345.678/0001-99";
        QTest::newRow("10: sem máscara") << "1234567890" << "1234567890";
        QTest::newRow("12: sem máscara") << "123456789012" << "123456789012";
    }
    void cpfCnpj()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, mostrado);
        qel::msg::ScriptedAnswers caixas;
        {
            TfrmCadastroCheque e;
            QVERIFY(e.PrepararOperacao(0));
            e.show();
            // The box masks when it loses focus and unmasks when it gains it, so the window has to
            // be active for these events to arrive.
            QApplication::setActiveWindow(&e);
            e.dtedtDataEmissao->setDate(QDate(2024, 3, 8));
            e.crrncedtValor->setValue(Money::fromWhole(75));
            e.edtNomeCliente->setText(QStringLiteral("CARLOS"));
            e.edtNumCheque->setText(QStringLiteral("005"));
            e.edtCpfCnpj->setFocus();
            QTest::keyClicks(e.edtCpfCnpj, digitado);
            QTest::keyClick(e.edtCpfCnpj, Qt::Key_Tab);
            QCOMPARE(e.edtCpfCnpj->text(), mostrado);
            // Back in the box: bare again.
            e.edtCpfCnpj->setFocus();
            QCOMPARE(e.edtCpfCnpj->text(), digitado);
            // Leaving for the telephone puts the CPF/CNPJ box out of focus once more, so the save
            // also has to cope with the masked text.
            e.mskedtTelefone->setFocus();
            QTest::keyClicks(e.mskedtTelefone, QStringLiteral("3133334444"));
            e.btbtnIncluir->click();
        }
        // Sections 4 and 5, counted from 0, are CPF/CNPJ and telephone. The first is stored as
        // bare digits and the second with its mask: 3133334444 becomes (31)3333-4444.
        QCOMPARE(linhaGravada("005").section(QLatin1Char('|'), 4, 5), digitado + QStringLiteral("|(31)3333-4444"));
    }

    // Each row spoils one of the date, the value and the customer's name and fills in the other
    // two.
    void dadosIncompletos_data()
    {
        QTest::addColumn<QDate>("data");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("nome");
        QTest::newRow("sem data") << QDate() << 10.0 << "ANA";
        QTest::newRow("valor zero") << QDate(2024, 3, 1) << 0.0 << "ANA";
        QTest::newRow("valor negativo") << QDate(2024, 3, 1) << -1.0 << "ANA";
        QTest::newRow("sem nome") << QDate(2024, 3, 1) << 10.0 << "";
    }
    void dadosIncompletos()
    {
        QFETCH(QDate, data);
        QFETCH(double, valor);
        QFETCH(QString, nome);
        qel::msg::ScriptedAnswers caixas;
        TfrmCadastroCheque e;
        QVERIFY(e.PrepararOperacao(0));
        e.show();
        e.dtedtDataEmissao->setDate(data);
        e.crrncedtValor->setValue(Money::fromDouble(valor));
        e.edtNomeCliente->setText(nome);
        e.btbtnIncluir->click();
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Informe os dados corretamente.")});
        // The refused editor stays open with what was typed, and the table still holds the three
        // cheques of init.
        QVERIFY(e.isVisible());
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTROLE_CHEQUE").toInt(), 3);
    }

    // The limits are properties of the boxes from construction on, so the form is neither prepared
    // nor shown.
    void textosLimitados()
    {
        TfrmCadastroCheque e;
        QCOMPARE(e.edtNomeCliente->maxLength(), 80);
        QCOMPARE(e.edtBanco->maxLength(), 20);
        QCOMPARE(e.edtNumCheque->maxLength(), 10);
        QCOMPARE(e.edtDestino->maxLength(), 40);
        QCOMPARE(e.edtEmitente->maxLength(), 80);
        QCOMPARE(e.edtNumPedido->maxLength(), 20);
        // The limit belongs to the editor inside the combo box; lineEdit() returns one only as
        // long as the box is editable.
        QCOMPARE(e.cmbbxTipo->lineEdit()->maxLength(), 11);
        // A masked CNPJ is the longest content: 14 digits and 4 separators make 18.
        QCOMPARE(e.edtCpfCnpj->maxLength(), 18);
    }

    // With no cheque to change, the button opens the editor for a new one instead of doing
    // nothing. The handler is registered before the click because the editor opens while the click
    // runs, and it closes the editor again.
    void alterarListaVaziaAbreNovo()
    {
        run(db(), "DELETE FROM CONTROLE_CHEQUE");
        auto f = abrir();
        testkit::FormDriver driver;
        bool novo = false;
        driver.quando<TfrmCadastroCheque>([&](TfrmCadastroCheque &e) {
            novo = e.Inclusao && e.btbtnIncluir->text() == QLatin1String("Incluir");
            e.btbtnFechar->click();
        });
        f->btbtnAlterar->click();
        QVERIFY(driver.cumprido());
        QVERIFY(novo);
    }

    void excluir()
    {
        auto f = abrir();
        qel::msg::ScriptedAnswers caixas;
        // No answer is scripted yet, which counts as No, so the three cheques stay.
        f->btbtnExcluir->click(); // No
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTROLE_CHEQUE").toInt(), 3);
        caixas.answerYes();
        f->btbtnExcluir->click();
        QCOMPARE(caixas.texts().last(), QStringLiteral("Deseja mesmo excluir o cheque selecionado?"));
        // The deletion took the selected row, which after opening is the first one, 003.
        QCOMPARE(listados(*f), (QStringList{"001", "002"}));
    }

    // A deletion the database refuses is said, not swallowed.
    void exclusaoRecusada()
    {
        // Refuses each deletion on this table, whichever cheque is selected.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_CHEQUE FOR CONTROLE_CHEQUE BEFORE DELETE AS BEGIN "
                                     "EXCEPTION E_TESTE_CHEQUE; END",
                                     "CREATE EXCEPTION E_TESTE_CHEQUE 'cheque recusado no teste'");
        auto f = abrir();
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f->btbtnExcluir->click();
        // The question first, then the refusal, which has to carry the text of the database
        // exception.
        QCOMPARE(caixas.texts().size(), 2);
        QVERIFY2(caixas.texts().last().contains(QStringLiteral("cheque recusado no teste")),
                 qPrintable(caixas.texts().last()));
        QCOMPARE(listados(*f).size(), 3);
        // The trigger has to go before the next test, because init itself deletes from this table
        // and would be refused.
        recusa.remover();
    }

    // The deposit list under a "Cliente" filter: exactly the listed
    // cheques, their count and total.
    void bordero()
    {
        // Two of the three cheques, 003 and 001, belong to ANA, so count and total must come to 2
        // and 130. A list drawn from the whole table would give 3 and 180.50.
        auto f = abrir();
        escolher(f->cmbbxCliente, QStringLiteral("ANA"));
        QVERIFY(f->btbtnGerarBorderoClick());
        QCOMPARE(m_dumps.size(), 1);
        QString dump = m_dumps.first();
        // The dump carries the date and time of printing, which changes with each run; a fixed
        // mark takes its place so that the stored text can be compared.
        dump.replace(QRegularExpression(QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")),
                     QStringLiteral("<agora>"));
        golden::comparar(dump, QStringLiteral("finance/expected/bordero_cliente.txt"));
    }

    void borderoVazio()
    {
        auto f = abrir();
        escolher(f->cmbbxPortador, QStringLiteral("BANCO DO BRASIL"));
        // The listing was filled before this deletion, with 002 in it. The false result therefore
        // shows that the rows are read again for printing, and no report reaches the viewer when
        // there are none.
        run(db(), "DELETE FROM CONTROLE_CHEQUE");
        QVERIFY(!f->btbtnGerarBorderoClick());
        QVERIFY(m_dumps.isEmpty());
    }

    void comandoDoMenu()
    {
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        janela->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString titulo;
        // Registered before the command runs, because the window opens within it. The title is
        // taken first and then the window is closed by its own button.
        driver.quando<TfrmControleCheque>([&](TfrmControleCheque &l) {
            titulo = l.windowTitle();
            l.btbtnFechar->click();
        });
        janela->executarComando(QStringLiteral("financeiro.controleCheque"));
        // Fails if the cheque window did not open, whatever else the command did.
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Controle de Cheques"));
    }
};

QTEST_MAIN(TestCheques)
#include "tst_cheques.moc"
