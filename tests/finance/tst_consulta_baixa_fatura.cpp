// The look-up and settlement of bills as the user works it: the period with
// and without "Exibir Baixados", finding by number or name, the amount due
// (180,00 / 179,99 / 250,00), the bold row of the bill settled even after the
// search moved the cursor, a settled bill chosen after an open one, "Cancelar
// baixa", the documents panel and the menu command.

#include "finance/Financeiro.h"
#include "finance/untControleConsultaBaixaFatura.h"
#include "kit/search/GradePesquisa.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using financeiro::TfrmControleConsultaBaixaFatura;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Both bills are issued in March 2024, yet their April items are expected in the list, so the
// period has to work on DATA_FATURA and not on DATA_EMISSAO. Moving kFim past 7 May would bring in
// a fourth item and break the counts in listagem_data().
const QDate kInicio(2024, 4, 1), kFim(2024, 4, 30);

} // namespace

// One shop database serves the whole class, and init() rebuilds the bills before each test and
// each data row, so tests may settle and cancel freely. A test drives the real form through its
// widgets, then checks the result twice: in the table through baixado() and in the list through
// baixada(). The form is a local of each test, so no chosen bill carries over to the next.
class TestConsultaBaixaFatura : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Usable between initTestCase() and cleanupTestCase(), while m_loja holds the shop.
    fb::Connection &db() { return m_loja->conexao(); }

    // Writes one item of a bill. A comDesconto of 0 is stored as NULL, meaning no discounted
    // amount, so the face value is what is due. VALOR_PAGO is left out even for a row inserted as
    // settled, which is why such a row reads back as "S -".
    void duplicata(const char *numero, const char *ordem, const QDate &vencimento, double valor, double comDesconto,
                   const char *baixado)
    {
        run(db(),
            "INSERT INTO ITEM_FATURA (NUMERO_FATURA, ORDEM_FATURA, VALOR_FATURA, DATA_FATURA, VALOR_COM_DESCONTO, "
            "DATA_COM_DESCONTO, BAIXADO) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {QString::fromLatin1(numero), QString::fromLatin1(ordem), valor, vencimento,
             comDesconto > 0 ? QVariant(comDesconto) : QVariant(), QDate(2024, 3, 1), QString::fromLatin1(baixado)});
    }

    // Gives the settled flag and the paid amount as one text, such as "S 180.00" or "N -". The
    // cast fixes two decimals, and the COALESCE is needed because joining a NULL amount would make
    // the whole text NULL.
    QString baixado(const char *numero, const char *ordem)
    {
        return scalar(db(),
                      "SELECT BAIXADO || ' ' || COALESCE(CAST(VALOR_PAGO AS NUMERIC(15,2)), '-') FROM ITEM_FATURA "
                      "WHERE NUMERO_FATURA = ? AND ORDEM_FATURA = ?",
                      {QString::fromLatin1(numero), QString::fromLatin1(ordem)})
            .toString();
    }

    // Clicking the button is what loads the list; the dates and the check box have to be set
    // before it.
    void listar(TfrmControleConsultaBaixaFatura &f, bool baixados = false)
    {
        f.dtedtInicio->setDate(kInicio);
        f.dtedtFim->setDate(kFim);
        f.chkbxBaixados->setChecked(baixados);
        f.btbtnExibir->click();
    }

    // The row of (number, order) in the list.
    int linha(const TfrmControleConsultaBaixaFatura &f, const char *numero, const char *ordem)
    {
        // Fields are found by name, so the column order may change. The order number is trimmed
        // before comparing because it may come back padded with blanks.
        const search::SearchGrid &l = f.lista().linhas();
        for (int r = 0; r < l.rowCount(); ++r)
            if (l.value(r, l.fieldIndex("NUMERO_FATURA")).toString() == QLatin1String(numero)
                && l.value(r, l.fieldIndex("ORDEM_FATURA")).toString().trimmed() == QLatin1String(ordem))
                return r;
        // No such row in the present list. Rows are looked up again after each action rather than
        // remembered, since an index is valid just for the list as it stands.
        return -1;
    }

    // Puts the cursor on the bill and then chooses it, two separate steps: later cursor moves do
    // not change the choice. The cast is there because lista() is read here as a const object,
    // while moving the cursor changes it.
    void escolher(TfrmControleConsultaBaixaFatura &f, const char *numero, const char *ordem)
    {
        const_cast<search::GradePesquisa &>(f.lista()).definirLinhaAtual(linha(f, numero, ordem));
        f.EscolherFatura();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // UPDATE OR INSERT works whether or not the shop already has a client with this code.
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (8, 'ANA MARIA', 'S') "
                  "MATCHING (CODIGO_CLI)");
    }
    void cleanupTestCase() { m_loja.reset(); }
    // Items are deleted before their bills and inserted after them, the order a foreign key
    // between the two tables would demand.
    void init()
    {
        run(db(), "DELETE FROM ITEM_FATURA");
        run(db(), "DELETE FROM FATURA");
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI, NOTA_FISCAL, VALOR_NOTA_FISCAL) "
                  "VALUES ('00000010', '2024-03-01', 7, '123', '200,00')");
        run(db(), "INSERT INTO FATURA (NUMERO_FATURA, DATA_EMISSAO, CODIGO_CLI) VALUES ('00000020', '2024-03-02', 8)");
        duplicata("00000010", "01", QDate(2024, 4, 5), 200, 180, "N");
        // Already settled and inside the period, with no paid amount: the row for the settled-only
        // list and for the test that must leave it untouched.
        duplicata("00000010", "02", QDate(2024, 4, 6), 200, 0, "S");
        duplicata("00000020", "01", QDate(2024, 4, 7), 200, 0, "N");
        duplicata("00000020", "02", QDate(2024, 5, 7), 200, 0, "N"); // outside the period
        // The flag belongs to the shared shop data, so a value left by one test would reach the
        // next.
        m_loja->dados().ErroGravacao = false;
    }

    // Ticking the box does not add settled bills to the open ones, it narrows the list to them. Of
    // the three April items one is settled, hence 3 unticked and 1 ticked.
    void listagem_data()
    {
        QTest::addColumn<bool>("baixados");
        QTest::addColumn<int>("linhas");
        QTest::newRow("abertas e baixadas") << false << 3;
        QTest::newRow("só baixadas") << true << 1;
    }
    void listagem()
    {
        QFETCH(bool, baixados);
        QFETCH(int, linhas);
        qel::msg::ScriptedAnswers respostas;
        TfrmControleConsultaBaixaFatura f;
        QVERIFY(!f.btbtnBaixar->isEnabled());
        QVERIFY(!f.btbtnCancelarBaixa->isEnabled());
        listar(f, baixados);
        QCOMPARE(f.lista().quantidade(), linhas);
        QVERIFY(respostas.shown().isEmpty());
        // January 2020 has no items, so the one message recorded must come from this second
        // listing; the check just above proved that the first gave none.
        f.dtedtInicio->setDate(QDate(2020, 1, 1));
        f.dtedtFim->setDate(QDate(2020, 1, 31));
        f.btbtnExibir->click();
        QCOMPARE(respostas.texts(), QStringList{"Nada encontrado no período informado! Tecle <ENTER>."});
    }

    // The same box searches by name and by number, and reacts to the text change itself without a
    // button. "ANA" leads to client 8 and bill 00000020; "0000001" then has to move the cursor
    // back, as it begins 00000010 but not 00000020.
    void localizarPorNumeroOuNome()
    {
        TfrmControleConsultaBaixaFatura f;
        listar(f);
        f.edtPesquisa->setText(QStringLiteral("ANA"));
        QCOMPARE(f.lista().valor(QStringLiteral("NUMERO_FATURA")).toString(), QStringLiteral("00000020"));
        f.edtPesquisa->setText(QStringLiteral("0000001"));
        QCOMPARE(f.lista().valor(QStringLiteral("NUMERO_FATURA")).toString(), QStringLiteral("00000010"));
    }

    // The question is expected when less than the amount due is paid. Item 01 of 00000010 has a
    // face value of 200.00 and a discounted one of 180.00: 180.00 passes, 179.99 asks. The
    // discount counts although DATA_COM_DESCONTO is 1 March and the payment 20 April. Paying
    // 250.00 for 200.00 asks nothing.
    void valorDevido_data()
    {
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<double>("pago");
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("perguntas");
        QTest::addColumn<QString>("gravado");
        const QStringList pergunta{"Valor inconsistente, deseja continuar?"};
        QTest::newRow("180,00 com desconto, pago 180,00") << "01" << "00000010" << 180.0 << false << QStringList()
                                                           << "S 180.00";
        QTest::newRow("pago 179,99, Não") << "01" << "00000010" << 179.99 << false << pergunta << "N -";
        QTest::newRow("pago 179,99, Sim") << "01" << "00000010" << 179.99 << true << pergunta << "S 179.99";
        QTest::newRow("sem desconto, 200,00 pago 250,00") << "01" << "00000020" << 250.0 << false << QStringList()
                                                           << "S 250.00";
    }
    void valorDevido()
    {
        QFETCH(QString, ordem);
        QFETCH(QString, numero);
        QFETCH(double, pago);
        QFETCH(bool, resposta);
        QFETCH(QStringList, perguntas);
        QFETCH(QString, gravado);
        qel::msg::ScriptedAnswers respostas;
        // Queued before the click, because the question opens and is answered inside it. Rows that
        // expect no question still queue "No", and the comparison of texts shows whether one
        // appeared.
        respostas.answer(resposta ? qel::msg::Answer::Yes : qel::msg::Answer::No);
        TfrmControleConsultaBaixaFatura f;
        listar(f);
        escolher(f, qPrintable(numero), qPrintable(ordem));
        QVERIFY(f.btbtnBaixar->isEnabled());
        f.dtedtDataPagamento->setDate(QDate(2024, 4, 20));
        f.crrncedtValorPago->setValue(Money::fromDouble(pago));
        f.btbtnBaixar->click();
        QCOMPARE(respostas.texts(), perguntas);
        QCOMPARE(baixado(qPrintable(numero), qPrintable(ordem)), gravado);
        // The mark in the list must agree with what the table now holds.
        QCOMPARE(f.baixada(linha(f, qPrintable(numero), qPrintable(ordem))), gravado.startsWith('S'));
    }

    // Settlement must follow the bill chosen, not the row under the cursor. If it used the cursor,
    // 00000020 would be written here in place of 00000010, so both bills are checked in the table
    // and in the list.
    void linhaMarcadaEAFaturaBaixadaMesmoDepoisDaPesquisa()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleConsultaBaixaFatura f;
        listar(f);
        escolher(f, "00000010", "01");
        f.edtPesquisa->setText(QStringLiteral("ANA")); // the cursor moves to another bill
        f.dtedtDataPagamento->setDate(QDate(2024, 4, 20));
        f.crrncedtValorPago->setValue(Money::fromWhole(180));
        f.btbtnBaixar->click();
        QCOMPARE(baixado("00000010", "01"), QStringLiteral("S 180.00"));
        QVERIFY(f.baixada(linha(f, "00000010", "01")));
        QVERIFY(!f.baixada(linha(f, "00000020", "01")));
        QCOMPARE(baixado("00000020", "01"), QStringLiteral("N -"));

        // Cancelled: regular again, the payment cleared.
        respostas.answerYes();
        // No bill is chosen again before this click: the cancellation applies to the one just
        // settled, although the cursor was moved by the search.
        f.btbtnCancelarBaixa->click();
        QCOMPARE(baixado("00000010", "01"), QStringLiteral("N -"));
        QVERIFY(!f.baixada(linha(f, "00000010", "01")));
    }

    // Choosing a settled bill must replace the open one chosen before it. The button stays
    // enabled, so the refusal has to happen in the click itself, silently.
    void baixadaEscolhidaDepoisDeAbertaNadaGrava()
    {
        qel::msg::ScriptedAnswers respostas;
        TfrmControleConsultaBaixaFatura f;
        listar(f);
        escolher(f, "00000010", "01");
        escolher(f, "00000010", "02");
        QVERIFY(f.btbtnBaixar->isEnabled());
        f.dtedtDataPagamento->setDate(QDate(2024, 4, 20));
        // An amount no fixture uses: a wrong write would show as "S 999.00" instead of "S -".
        f.crrncedtValorPago->setValue(Money::fromWhole(999));
        f.btbtnBaixar->click();
        QCOMPARE(baixado("00000010", "02"), QStringLiteral("S -"));
        QVERIFY(respostas.shown().isEmpty());
        // Missing date: nothing written, the focus to the date.
        escolher(f, "00000020", "01");
        // No date is set for this bill. The 20 April typed for the previous one must have been
        // emptied by the new choice, or the settlement would go through.
        f.crrncedtValorPago->setValue(Money::fromWhole(200));
        f.btbtnBaixar->click();
        QCOMPARE(baixado("00000020", "01"), QStringLiteral("N -"));
    }

    void documentos()
    {
        TfrmControleConsultaBaixaFatura f;
        // A child of a hidden window reports isVisible() as false, so without this the panel could
        // not be seen to open.
        f.show();
        listar(f);
        escolher(f, "00000010", "01");
        QVERIFY(!f.pnlDocumentos->isVisible());
        f.btbtnExibirDocumentos->click();
        QVERIFY(f.pnlDocumentos->isVisible());
        QCOMPARE(f.mmNotaFiscal->toPlainText(), QStringLiteral("123"));
        // The value of the invoice is kept as text in the fixture and is expected back exactly as
        // stored, comma included.
        QCOMPARE(f.mmValorNota->toPlainText(), QStringLiteral("200,00"));
    }

    // Opens the form by its command in the main window, with access granted first. The handler
    // must be registered before the command runs, since it is what closes the form, and it copies
    // the title while the form still exists.
    void menuAbreAJanela()
    {
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        janela->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<TfrmControleConsultaBaixaFatura>([&](TfrmControleConsultaBaixaFatura &f) {
            titulo = f.windowTitle();
            f.btbtnFechar->click();
        });
        janela->executarComando(QStringLiteral("financeiro.faturamento.consultaBaixa"));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Controle de Consulta e Baixa de Faturas"));
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a .cpp.
QTEST_MAIN(TestConsultaBaixaFatura)
#include "tst_consulta_baixa_fatura.moc"
