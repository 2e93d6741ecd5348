// The manual cash entries over the shop database: the account's type picks
// the column, also when a change switches the type; the links of a row stay
// untouched; a value of 0 and an unknown account keep the editor open with
// nothing saved; an inactive payment form of the entry stays offered;
// "Consultar" offers no save; the four operations' controls; and the way in
// through the browser "Consulta de Lançamentos".

#include "app/MenuCommands.h"
#include "data/LancamentosCaixa.h"
#include "data/untDados.h"
#include "finance/Financeiro.h"
#include "finance/untLancamentoDespesa.h"
#include "kit/search/Cadastros.h"
#include "kit/search/PesquisasPadrao.h"
#include "kit/search/untPesquisaPadrao.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"

#include <QApplication>
#include <QtTest>

using financeiro::TfrmLancamentoDespesa;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// The operation is prepared before anything is shown, because preparing decides whether there is
// an editor to show. When deveExibir is false the form is returned hidden, and the caller can
// still question it.
std::unique_ptr<TfrmLancamentoDespesa> abrir(const QString &modo, const QString &codigo = {})
{
    auto form = std::make_unique<TfrmLancamentoDespesa>();
    form->PrepararOperacao(modo, codigo);
    if (form->deveExibir()) {
        form->show();
        // QApplication::focusWidget() reports a widget of the active window, so the focus checks
        // depend on this call.
        QApplication::setActiveWindow(form.get());
    }
    return form;
}

// The payment form is not set here, so a new entry is saved with the one the editor starts with;
// the expected rows show it as 1.
void preencher(TfrmLancamentoDespesa &f, const QString &descricao, const QString &conta, double valor)
{
    f.edtDescricao->setText(descricao);
    f.mskedtData->setDate(QDate(2024, 3, 5));
    f.cmbedtCodigoConta->setText(conta);
    f.crrncedtValor->setValue(m(valor));
}

} // namespace

// The tests share one shop database with its accounts and payment forms, while CAIXA is emptied
// before each test. They work the editor through its own widgets and then read the row with SQL.
class TestLancamentoDespesa : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

    // "CREDITO/DEBITO conta forma AUTOMATICO" of a row.
    QString linha(int id)
    {
        // The casts fix two decimals, so 150 reads as "150.00", and the join turns the account's
        // id into its code. In SQL a null operand makes the whole concatenation null, so a row
        // with any of these columns missing reads as an empty text and fails the comparison.
        return scalar(db(), "SELECT CAST(C.CREDITO AS NUMERIC(18,2)) || '/' || CAST(C.DEBITO AS NUMERIC(18,2)) || ' ' || P.COD_CONTA || ' ' || C.COD_PAGAMENTO || ' ' "
                            "|| C.AUTOMATICO FROM CAIXA C JOIN PLANO_CONTA P ON P.ID_PLANO_CONTA = C.ID_PLANO_CONTA "
                            "WHERE C.ID = ?",
                      {id})
            .toString();
    }
    // The newest row is the one with the highest ID. On an empty table MAX gives null, which reads
    // as 0.
    int ultimo() { return scalar(db(), "SELECT MAX(ID) FROM CAIXA").toInt(); }
    int linhas() { return scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(); }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Type 'D' makes this the expense account, the one that sends a value to DEBITO. The
        // revenue accounts 01.000 and 01.001 and payment form 1 are not inserted here; the tests
        // count on LojaTeste for them.
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                  "VALUES ('02.001', 'ALUGUEL', '02.000', 'D')");
        run(db(), "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (2, 'PIX', 'S')");
        // Form 3 is inactive: it must be missing from a new entry but still offered for a row that
        // already uses it.
        run(db(), "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (3, 'VALE ANTIGO', 'N')");
    }
    void cleanupTestCase() { m_loja.reset(); }
    // Starting from an empty table is what lets linhas() be compared with 0 and ultimo() mean the
    // row just saved.
    void init() { run(db(), "DELETE FROM CAIXA"); }

    void incluir_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("receita: crédito") << "01.001" << "150.00/0.00 01.001 1 N";
        QTest::newRow("despesa: débito") << "02.001" << "0.00/150.00 02.001 1 N";
        // A master account is accepted like any other, and its type picks the column in the same
        // way.
        QTest::newRow("conta mestre aceita") << "01.000" << "150.00/0.00 01.000 1 N";
    }
    void incluir()
    {
        QFETCH(QString, conta);
        QFETCH(QString, esperado);
        auto f = abrir(QStringLiteral("Incluir"));
        QCOMPARE(f->btbtnIncluir->text(), QStringLiteral("Incluir"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Lançamento de Créditos e Débitos em Caixa [Incluir]"));
        preencher(*f, QString(60, QLatin1Char('X')), conta, 150);
        f->btbtnIncluir->click();
        // A successful save closes the editor. The object itself still belongs to f, so it can be
        // questioned after closing.
        QVERIFY(!f->isVisible());
        QCOMPARE(linha(ultimo()), esperado);
        // The whole 60 characters of the description box are kept.
        QCOMPARE(scalar(db(), "SELECT DESCRICAO FROM CAIXA WHERE ID = ?", {ultimo()}).toString(), QString(60, QLatin1Char('X')));
    }

    // Switching the account to the other type moves the value to the other
    // column; the links of the row are left as they were.
    void alterarTrocaColunaEGuardaLigacoes()
    {
        // Each of the four links gets its own number, so a link that was cleared or swapped would
        // show up in the text read back at the end.
        const int id = shopsql::insertReturning(
                           db(),
                           "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO, "
                           "AUTOMATICO, NUMERO_PEDIDO, NUM_OS, ID_CONTA_RECEBER, ID_CONTA_PAGAR) SELECT "
                           "'2024-03-01', 'ENTRADA', 80, 0, ID_PLANO_CONTA, 2, 'N', 11, 12, 13, 14 FROM PLANO_CONTA "
                           "WHERE COD_CONTA = '01.001' RETURNING ID")
                           .toInt();
        auto f = abrir(QStringLiteral("Alterar"), QString::number(id));
        QCOMPARE(f->btbtnIncluir->text(), QStringLiteral("Alterar"));
        QCOMPARE(f->cmbedtCodigoConta->text(), QStringLiteral("01.001"));
        QCOMPARE(f->EdtNomeConta->text(), QStringLiteral("VENDAS A VISTA"));
        // The editor has one value box for both columns: the 80 read here comes from CREDITO.
        QCOMPARE(f->crrncedtValor->value(), m(80));
        QCOMPARE(f->cmbbxFormaPagamento->currentText(), QStringLiteral("2 - PIX"));
        // Only the account code is changed, by setText and without moving the focus. The value box
        // is not touched, and the save still has to look up the new account and move the 80 from
        // credit to debit.
        f->cmbedtCodigoConta->setText(QStringLiteral("02.001"));
        f->btbtnIncluir->click();
        QVERIFY(!f->isVisible());
        // Payment form 2 also survives the change of account.
        QCOMPARE(linha(id), QStringLiteral("0.00/80.00 02.001 2 N"));
        QCOMPARE(scalar(db(), "SELECT NUMERO_PEDIDO || ',' || NUM_OS || ',' || ID_CONTA_RECEBER || ',' || ID_CONTA_PAGAR "
                              "FROM CAIXA WHERE ID = ?",
                        {id})
                     .toString(),
                 QStringLiteral("11,12,13,14"));
    }

    // Nothing is saved and the editor stays open: with a missing field, the
    // focus goes to the description without a message; with an account code
    // naming no account, the message and the focus on the code.
    void recusado_data()
    {
        QTest::addColumn<QString>("conta");
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("foco");
        // An empty message means that no box may appear at all, not that its text is ignored.
        QTest::newRow("valor 0") << "01.001" << 0.0 << "" << "edtDescricao";
        QTest::newRow("sem conta") << "" << 10.0 << "" << "edtDescricao";
        QTest::newRow("conta inexistente") << "09.999" << 10.0 << QString::fromUtf8(data::kMsgContaNaoEncontrada)
                                           << "cmbedtCodigoConta";
    }
    void recusado()
    {
        QFETCH(QString, conta);
        QFETCH(double, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, foco);
        auto f = abrir(QStringLiteral("Incluir"));
        preencher(*f, QStringLiteral("DESPESA"), conta, valor);
        // Created after the editor has opened, so it collects only the boxes raised by the click.
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QVERIFY(f->isVisible());
        // The visible editor alone would not prove the refusal; the table must still be empty too.
        QCOMPARE(linhas(), 0);
        // Joining makes a single comparison cover both text and number of boxes: none gives "",
        // and a second one would add a bar and its text.
        QCOMPARE(caixas.texts().join(QLatin1Char('|')), mensagem);
        // Without any focused widget this gives an empty name, so the test fails with a readable
        // comparison instead of using a null pointer.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), foco);
        QCOMPARE(f->edtDescricao->text(), QStringLiteral("DESPESA"));
    }

    // The entry's own payment form, made inactive since, stays offered and
    // saving another change keeps it.
    void formaInativaDaLinhaFica()
    {
        // The row is inserted by SQL with the inactive form 3, which the editor would not offer
        // for a new entry.
        const int id = shopsql::insertReturning(db(),
                                                "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, "
                                                "COD_PAGAMENTO, AUTOMATICO) SELECT '2024-03-01', 'SAIDA', 0, 30, "
                                                "ID_PLANO_CONTA, 3, 'N' FROM PLANO_CONTA WHERE COD_CONTA = '02.001' "
                                                "RETURNING ID")
                           .toInt();
        auto f = abrir(QStringLiteral("Alterar"), QString::number(id));
        QCOMPARE(f->cmbbxFormaPagamento->currentText(), QStringLiteral("3 - VALE ANTIGO"));
        // Only the description changes, so form 3 in the saved row shows that an untouched
        // inactive form is written back and not replaced by an active one.
        f->edtDescricao->setText(QStringLiteral("SAIDA CORRIGIDA"));
        f->btbtnIncluir->click();
        QVERIFY(!f->isVisible());
        QCOMPARE(linha(id), QStringLiteral("0.00/30.00 02.001 3 N"));
        // A new entry offers the active forms only.
        auto novo = abrir(QStringLiteral("Incluir"));
        // findText gives -1 when the text is not in the list.
        QCOMPARE(novo->cmbbxFormaPagamento->findText(QStringLiteral("3 - VALE ANTIGO")), -1);
    }

    void consultarNaoGrava()
    {
        const int id = shopsql::insertReturning(db(),
                                                "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, "
                                                "COD_PAGAMENTO, AUTOMATICO) SELECT '2024-03-01', 'SAIDA', 0, 30, "
                                                "ID_PLANO_CONTA, 1, 'N' FROM PLANO_CONTA WHERE COD_CONTA = '02.001' "
                                                "RETURNING ID")
                           .toInt();
        auto f = abrir(QStringLiteral("Consultar"), QString::number(id));
        // This check gives the next one its meaning: a button in a hidden window is not visible
        // either.
        QVERIFY(f->isVisible());
        QVERIFY(!f->btbtnIncluir->isVisible());
        // This time the single value box is filled from DEBITO.
        QCOMPARE(f->crrncedtValor->value(), m(30));
    }

    void linhaApagadaNaoAbre()
    {
        // The message comes while the operation is being prepared, so the answers must be in place
        // before abrir is called. No row 999 exists, as init has emptied the table.
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir(QStringLiteral("Alterar"), QStringLiteral("999"));
        QVERIFY(!f->deveExibir());
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Registro foi excluído por outro usuário")});
    }

    void dumpOperacoes()
    {
        const int id = shopsql::insertReturning(db(),
                                                "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, "
                                                "COD_PAGAMENTO, AUTOMATICO) SELECT '2024-03-01', 'RETIRADA', 0, 30, "
                                                "ID_PLANO_CONTA, 2, 'N' FROM PLANO_CONTA WHERE COD_CONTA = '02.001' "
                                                "RETURNING ID")
                           .toInt();
        QString texto;
        // The same row serves the four operations, so the differences between the sections come
        // from the operation. Each form is prepared but not shown before its widgets are dumped.
        for (const char *operacao : {"Incluir", "Alterar", "Excluir", "Consultar"}) {
            TfrmLancamentoDespesa form;
            form.PrepararOperacao(QLatin1String(operacao), QString::number(id));
            texto += QStringLiteral("== %1\n").arg(QLatin1String(operacao)) + testkit::dumpWidgets(form);
        }
        golden::comparar(texto, QStringLiteral("finance/expected/TfrmLancamentoDespesa.txt"),
                         {{QStringLiteral("HOJE"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}});
    }

    void excluir()
    {
        const int id = shopsql::insertReturning(db(),
                                                "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, "
                                                "COD_PAGAMENTO, AUTOMATICO) SELECT '2024-03-01', 'SAIDA', 0, 30, "
                                                "ID_PLANO_CONTA, 1, 'N' FROM PLANO_CONTA WHERE COD_CONTA = '02.001' "
                                                "RETURNING ID")
                           .toInt();
        auto f = abrir(QStringLiteral("Excluir"), QString::number(id));
        qel::msg::ScriptedAnswers caixas;
        // The yes must be queued before the click, because the question is asked while the click
        // is being handled. The button is the same btbtnIncluir that saves in the other
        // operations.
        caixas.answerYes();
        f->btbtnIncluir->click();
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        QCOMPARE(linhas(), 0);
    }

    // The browser's operations open the editor instead of "Função ainda não
    // disponível."; Alterar gets the row of the browser's first column.
    void pelaConsulta()
    {
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        // The browser reaches the editor through this registration, so it is checked first;
        // otherwise a missing one would only appear further down as an editor that did not open.
        QVERIFY(search::cadastroRegistrado(QStringLiteral("CAIXA")));
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaPadrao browser;
        search::configurarPesquisaPadrao(browser, search::pesquisaPadrao(search::PesquisaPadrao::Lancamentos));
        testkit::FormDriver driver;
        // The handler has to be set before ExecutarOperacao, since the editor is filled and closed
        // while that call runs. cumprido() afterwards confirms that an editor really appeared.
        driver.quando<TfrmLancamentoDespesa>([](TfrmLancamentoDespesa &f) {
            preencher(f, QStringLiteral("TROCO INICIAL"), QStringLiteral("01.001"), 50);
            f.btbtnIncluir->click();
        });
        browser.ExecutarOperacao(QStringLiteral("Incluir"));
        QVERIFY(driver.cumprido());
        const int id = ultimo();
        QCOMPARE(linha(id), QStringLiteral("50.00/0.00 01.001 1 N"));
        // After the insert the browser stands on the new row. This matters for the next step,
        // because Alterar takes the row from the first column.
        QCOMPARE(browser.textoColuna(0), QString::number(id));
        QString valor;
        // The value is copied out while the editor is open, to be compared after the call has
        // returned. Closing with btbtnFechar leaves the entry unsaved.
        driver.quando<TfrmLancamentoDespesa>([&](TfrmLancamentoDespesa &f) {
            valor = f.crrncedtValor->text();
            f.btbtnFechar->click();
        });
        browser.ExecutarOperacao(QStringLiteral("Alterar"));
        QVERIFY(driver.cumprido());
        // The 50 typed in the first editor proves that the second one loaded that same row.
        QCOMPARE(valor, QStringLiteral("R$ 50,00"));
        // Neither operation may raise a box, which also rules out the notice for functions that
        // are not available.
        QCOMPARE(caixas.texts(), QStringList());
    }
};

// QTEST_MAIN creates the application object that the editor, the browser and the focus checks
// need.
QTEST_MAIN(TestLancamentoDespesa)
#include "tst_lancamento_despesa.moc"
