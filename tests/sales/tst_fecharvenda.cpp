// The closing of a sale driven as the cashier does, over a real database:
// what a cash sale, a plan, two payment forms and a sale not finished store
// (header, items, stock, status and money rows in one save), finishing again
// without duplicates, the received title that refuses it, the discount and
// credit passwords, the customer and payment checks, Alt+F4 and Esc, a save
// that fails half-way writing nothing while the form stays as typed, the
// save's own refusals (plans that do not add up, codes naming no row, dates
// out of range) and stock blocking at F4.

#include "FechamentoTeste.h"
#include "FiguraInteira.h"

#include "kit/acesso/untAcessoSenha.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/GravacaoVenda.h"
#include "sales/balcao/untControleParcelamento.h"
#include "sales/balcao/untFecharVenda.h"
#include "sales/ServicosVenda.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/PastaPequena.h"
#include "support/TestEnv.h"
#include "util/Configuracao.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace fechamentoteste;
using qel::Money;
using vendas::SessaoVenda;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// Ctrl+A selects what the edit holds, so the text replaces it, and Tab leaves the field, which is
// what runs its rule. A value set by code stays "typed but never left" until the field loses the
// focus, a state that valoresNaTela uses on purpose.
void digitarESair(QWidget *w, const QString &texto)
{
    ativar(*w->window());
    w->setFocus();
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
}

// Picks by the code stored with the item and not by position, since the order of the list is not
// the order of the codes: CARTAO comes first although cash has code 1. A code missing from the
// list fails the test and leaves the choice as it was.
void escolher(QComboBox *lista, int codigo)
{
    const int i = lista->findData(codigo);
    QVERIFY(i >= 0);
    lista->setCurrentIndex(i);
}

// The plan of the payment form proposed and handed back.
void plano(testkit::FormDriver &driver)
{
    // Must be registered before the click that finishes the sale, because the plan opens and
    // closes inside that click. The instalments are generated first, so that there is something to
    // save.
    driver.quando<TfrmControleParcelamento>([](TfrmControleParcelamento &p) {
        p.btbtnGeraParcelas->click();
        p.btbtnSalvar->click();
    });
}

} // namespace

class TestFecharVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Names of the printouts in the order they were asked for, such as "recibo 57" and then
    // "comprovante 57". It is filled through registrarImpressos in init, so a test can tell that
    // nothing was printed.
    QStringList m_impressos;

    // Valid between initTestCase and cleanupTestCase, while m_loja exists. discoCheio attaches
    // this same connection to another file for a while, so the helpers follow it there without a
    // change.
    fb::Connection &db() { return m_loja->conexao(); }

    // The form works directly on the session it is given: tests read the sale number and
    // FechamentoCancelado from the session after the form has closed. Declare the session before
    // the form so that it lives longer.
    std::unique_ptr<TfrmFecharVenda> fechamento(SessaoVenda &s)
    {
        auto f = std::make_unique<TfrmFecharVenda>(s);
        f->CarregarDaSessao();
        f->show();
        // Several tests check which widget has the focus, and that needs an active window. A
        // failure only warns here; the checks that depend on it then report the real problem.
        if (!QTest::qWaitForWindowActive(f.get()))
            qWarning("the closing did not become active");
        return f;
    }

    // A sale of 2 x 9,00 + 12,00 = 30,00 for JOSE.
    void venda30(SessaoVenda &s)
    {
        novaVenda(s, {{"9", 2}, {"12", 1}});
        s.CodigoCliente = QString::number(kJose);
    }

    // The column text goes into the statement as it is, while the number is bound. In SQL a NULL
    // joined with || makes the whole text NULL, which arrives here as an empty string, so a column
    // that may be NULL needs COALESCE, as naoFinalizada does with DATA_FINALIZADO.
    QString venda(qint64 numero, const char *colunas)
    {
        return shopsql::scalar(db(), QStringLiteral("SELECT %1 FROM VENDA WHERE ID_CONTROLE = ?").arg(QLatin1String(colunas)),
                               {numero})
            .toString();
    }

    // Tables the closing writes, row counts and the two stocks: "nothing written".
    QString retrato()
    {
        // RDB$DATABASE has exactly one row, so the subqueries come back as one text. The products
        // are sorted in an inner query to give their stocks a fixed order in the list.
        return shopsql::scalar(db(), "SELECT (SELECT COUNT(*) FROM VENDA) || '/' || (SELECT COUNT(*) FROM ITEM_VENDA) "
                                     "|| '/' || (SELECT COUNT(*) FROM CONTA_RECEBER) || '/' || (SELECT COUNT(*) FROM "
                                     "CAIXA) || '/' || (SELECT LIST(ESTOQUE_CONTABIL) FROM (SELECT ESTOQUE_CONTABIL "
                                     "FROM PRODUTO ORDER BY ID_PRODUTO)) || '/' || (SELECT LIST(COALESCE(STATUS, '-') "
                                     "|| DOCUMENTO || VALOR) FROM CONTA_RECEBER) FROM RDB$DATABASE")
            .toString();
    }

    // Opens stored sale `numero` on the session as the counter does.
    void abrirGravada(SessaoVenda &s, qint64 numero)
    {
        // The changing user is set before the sale is opened. caixaEParcelas later finds it in
        // ID_USUARIO_ALTERA as 1, while ID_USUARIO still holds 2, the user who made the sale.
        s.IdUsuarioAltera = 1;
        QVERIFY(s.AbrirVenda(numero));
    }

private slots:
    // One database serves the whole class. Tests count rows of complete tables, such as two sales
    // in altF4EEsc, so they depend on init calling preparar before each function and each data
    // row.
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }

    void init()
    {
        preparar(db());
        QString erro;
        // The settings are written explicitly because they live in the shared database and could
        // otherwise come from an earlier test. With "N" the scripted answers need no entry for the
        // booklet.
        QVERIFY(Configuracao::gravar(Chave::VendaImprimeCarne, QStringLiteral("N"), &erro));
        QVERIFY(Configuracao::gravar(Chave::ImpressoraImpFicha, QString(), &erro));
        registrarImpressos(m_impressos);
    }

    void cleanup() { vendas::restaurarServicos(); }

    void vendaAVista()
    {
        // The next sale takes 57, which lets the printouts and the queries below name a fixed
        // number.
        shopsql::run(db(), "SET GENERATOR GEN_VENDA_ID TO 56");
        // A price of four decimals: 3 x 3,3333.
        shopsql::run(db(), "UPDATE PRODUTO SET PRECO_VENDA = 3.3333 WHERE ID_PRODUTO = '8'");
        SessaoVenda s(db());
        // 2 x 9,00 + 3 x 3,3333 = 18 + 9,9999 = 27,9999. The fourth decimal shows whether a step
        // rounds on its way to the database. The price is changed before this line because the
        // sale takes it when the item is added.
        novaVenda(s, {{"9", 2}, {"8", 3}});
        s.CodigoCliente = QString::number(kJose);
        // A day in the past separates two dates: the sale and its cash row carry 2024-03-15, while
        // the finishing moment and the customer's last purchase carry today.
        s.Cabecalho.Data = QDate(2024, 3, 15);
        auto f = fechamento(s);
        // The edits show two decimals; the amounts stay as the lines give them.
        QCOMPARE(f->crrncedtValorCalculado->text(), QStringLiteral("28,00"));
        QCOMPARE(f->regras().Total, m(27.9999));
        QCOMPARE(f->regras().Valor1, m(27.9999)); // a new sale's first amount is the total
        QCOMPARE(f->edtNomeCliente->text(), QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(f->cmbbxPagamento1->currentText(), QStringLiteral("CARTAO")); // the first in order
        escolher(f->cmbbxPagamento1, kDinheiro);
        testkit::capturar(*f, QStringLiteral("TfrmFecharVenda"),
                          {f->crrncedtValorVenda, f->cliente, f->cmbbxPagamento1, f->crrncedtValor1,
                           f->crrncedtValorCalculado, f->btbtnFechaVenda});

        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes(); // FINALIZAR; the receipt question keeps its preselected "Sim"
        // The key is sent to the discount edit and still finishes the sale, so F4 must work from
        // inside a field and not just from the button.
        QTest::keyClick(f->crrncedtDesconto, Qt::Key_F4);
        QCOMPARE(respostas.texts(), (QStringList{"Deseja FINALIZAR a venda?", "Deseja imprimir a Venda?"}));
        QVERIFY(!f->isVisible());
        QVERIFY(!s.FechamentoCancelado);
        QVERIFY(s.NovaVenda);
        QCOMPARE(s.Cabecalho.NumeroVenda, 57);
        QCOMPARE(m_impressos, (QStringList{"recibo 57", "comprovante 57"}));

        // With one payment form the second code is stored as 0, not NULL. TRIM takes off the
        // padding that a fixed-width column would add.
        QCOMPARE(venda(57, "STATUS || ' ' || CODIGO_CLI || ' ' || ID_USUARIO || ' ' || COD_PAGAMENTO || ' ' || "
                           "COD_PAGAMENTO2 || ' ' || DATA || ' ' || TRIM(TIPO_VENDA) || ' ' || ID_FUNCIONARIO"),
                 QStringLiteral("FINALIZADO 50 2 1 0 2024-03-15 N 2"));
        // Multiplying by 10000 and casting to an integer compares the four stored decimals
        // exactly, 27,9999 as 279999, whatever way the driver writes a fraction as text.
        QCOMPARE(shopsql::scalar(db(), "SELECT CAST(ROUND(TOTAL_VENDA * 10000, 0) AS BIGINT) || ' ' || "
                                       "CAST(ROUND(VALOR_PAG1 * 10000, 0) AS BIGINT) || ' ' || "
                                       "CAST(ROUND(VALOR_PAG2 * 10000, 0) AS BIGINT) FROM VENDA")
                     .toString(),
                 QStringLiteral("279999 279999 0"));
        const QDateTime finalizado = shopsql::scalar(db(), "SELECT DATA_FINALIZADO FROM VENDA").toDateTime();
        // The moment comes from the clock while the sale is saved, so it is compared with a
        // tolerance of a minute.
        QVERIFY(qAbs(finalizado.secsTo(QDateTime::currentDateTime())) < 60);
        // The "-" stands for a NULL in IMP_INTERNA; without COALESCE that item would drop out of
        // the list, since LIST skips NULL values.
        QCOMPARE(shopsql::scalar(db(), "SELECT LIST(ID_PRODUTO || ':' || ORCAMENTO || ':' || COALESCE(IMP_INTERNA, "
                                       "'-'), ' ') FROM ITEM_VENDA WHERE ID_CONTROLE = 57")
                     .toString(),
                 QStringLiteral("9:N:- 8:N:-"));
        // Two units left one product and three the other, so the stocks of 100 become 98 and 97.
        QCOMPARE(estoque(db(), "9"), 98.0);
        QCOMPARE(estoque(db(), "8"), 97.0);
        QCOMPARE(shopsql::scalar(db(), "SELECT ULTCOMP_CLI FROM CLIENTE WHERE CODIGO_CLI = 50").toDate(),
                 QDate::currentDate());
        // This helper shows the credit with two decimals, 28.00. The query after it proves that
        // the row itself holds 27,9999.
        QCOMPARE(creditos(db(), 57), QStringLiteral("VENDA REF. PEDIDO N. 57 28.00 1"));
        QCOMPARE(shopsql::scalar(db(), "SELECT CAST(ROUND(CREDITO * 10000, 0) AS BIGINT) || ' ' || DATA || ' ' || AUTOMATICO "
                                       "FROM CAIXA")
                     .toString(),
                 QStringLiteral("279999 2024-03-15 S"));
        QCOMPARE(titulos(db(), 57), QString());
    }

    void naoFinalizada()
    {
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        qel::msg::ScriptedAnswers respostas;
        // The first "no" answers the finishing question and the second the receipt. Refusing to
        // finish still saves the sale, as ABERTO and without a finishing date, and no money row is
        // made.
        respostas.answerNo().answerNo();
        f->btbtnFechaVenda->click();
        QVERIFY(!f->isVisible());
        const qint64 n = s.Cabecalho.NumeroVenda;
        QCOMPARE(venda(n, "STATUS || ' ' || COALESCE(DATA_FINALIZADO, '-')"), QStringLiteral("ABERTO -"));
        QCOMPARE(titulos(db(), n) + creditos(db(), n), QString());
        QCOMPARE(estoque(db(), "9"), 98.0); // the items are stored all the same
        // The last purchase date belongs to finishing, so an open sale leaves it empty although
        // its items have already lowered the stock.
        QVERIFY(shopsql::scalar(db(), "SELECT ULTCOMP_CLI FROM CLIENTE WHERE CODIGO_CLI = 50").isNull());
        QCOMPARE(m_impressos, QStringList());
    }

    // Titles read document/instalment, status, amount and payment code. The payment of 30 splits
    // into 10.00, 10.20 and 10.40, adding 2% and then 4% to the later parts. The first instalment
    // is stored as S and also gives a cash row; the card gives one open title and no cash row.
    void caixaEParcelas_data()
    {
        QTest::addColumn<int>("forma1");
        QTest::addColumn<int>("forma2");
        QTest::addColumn<QString>("titulos");
        QTest::addColumn<QString>("creditos");
        QTest::newRow("dinheiro + crediário")
            << kDinheiro << kCrediario << "%1/1 S 10.00 2 | %1/2 N 10.20 2 | %1/3 N 10.40 2"
            << "VENDA REF. PEDIDO N. %2 60.00 1 | VENDA REF. PEDIDO N. %2 - PARC.: 1 10.00 2";
        QTest::newRow("crediário + cartão")
            << kCrediario << kCartao << "%1/1 S 20.00 2 | %1/2 N 20.40 2 | %1/3 N 20.80 2 | %1/1 N 30.00 3"
            << "VENDA REF. PEDIDO N. %2 - PARC.: 1 20.00 2";
    }
    void caixaEParcelas()
    {
        QFETCH(int, forma1);
        QFETCH(int, forma2);
        QFETCH(QString, titulos);
        QFETCH(QString, creditos);
        SessaoVenda s(db());
        novaVenda(s, {{"2", 2}, {"9", 1}, {"12", 1}}); // 80 + 9 + 12 = 101; freight 0, discount 11 -> 90
        s.CodigoCliente = QString::number(kSemLimite);
        auto f = fechamento(s);
        testkit::FormDriver driver;
        // Queued before the discount is typed, because leaving that field opens the password
        // dialog at once.
        senha(driver, QStringLiteral("111"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("11"));
        QVERIFY(driver.cumprido());
        QCOMPARE(f->crrncedtValorCalculado->value(), m(90));
        escolher(f->cmbbxPagamento1, forma1);
        // 60 of the 90 leaves 30, so the second line appears with that amount and its list becomes
        // available for the second form.
        digitarESair(f->crrncedtValor1, QStringLiteral("60"));
        QVERIFY(f->crrncedtValor2->isVisible());
        QCOMPARE(f->crrncedtValor2->value(), m(30));
        escolher(f->cmbbxPagamento2, forma2);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes(); // FINALIZAR
        // The questions and plans come in the order of the payment forms, so the script is built
        // in that order. Cash has no plan; each other form takes one "yes" and one plan.
        for (int forma : {forma1, forma2}) {
            if (forma != kDinheiro) {
                respostas.answerYes(); // the instalment question
                plano(driver);
            }
        }
        respostas.answerNo(); // no receipt
        f->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        // If the form stays open, the messages shown so far are printed, which tells at which
        // question the script and the form parted.
        QVERIFY2(!f->isVisible(), qPrintable(respostas.texts().join(" / ")));
        const qint64 n = s.Cabecalho.NumeroVenda;
        // The document is the sale number filled up with zeros to eight digits: 57 gives 00000057.
        const QString doc = QString::number(n).rightJustified(8, '0');
        const QString esperado = titulos.arg(doc);
        // The test data variables titulos and creditos hide the helper functions of the same
        // names, hence the qualified calls. In creditos the only marker is %2, and arg fills the
        // lowest marker it finds, so one argument is enough.
        QCOMPARE(fechamentoteste::titulos(db(), n), esperado);
        QCOMPARE(fechamentoteste::creditos(db(), n), creditos.arg(n));
        QCOMPARE(venda(n, "COD_PAGAMENTO || ' ' || COD_PAGAMENTO2 || ' ' || CAST(VALOR_PAG1 AS NUMERIC(9,2)) || ' ' || "
                          "CAST(VALOR_PAG2 AS NUMERIC(9,2)) || ' ' || CAST(DESCONTO AS NUMERIC(9,2))"),
                 QStringLiteral("%1 %2 60.00 30.00 11.00").arg(forma1).arg(forma2));

        // Finished again with the same plans: the rows are replaced, not doubled.
        SessaoVenda outra(db());
        // A second session stands for another visit to the counter: whatever the form shows now
        // was read from the database and not left over from the first session.
        abrirGravada(outra, n);
        auto g = fechamento(outra);
        QCOMPARE(g->cmbbxPagamento1->currentData().toInt(), forma1);
        QVERIFY(g->crrncedtValor2->isVisible());
        QCOMPARE(g->crrncedtValor2->value(), m(30));
        senha(driver, QStringLiteral("111")); // the stored discount asks again
        senha(driver, QStringLiteral("222")); // FINALIZAR, any user
        // Starts the script again, so the answers and texts of the first closing do not mix with
        // those of the second.
        respostas.clear();
        respostas.answerYes();
        for (int forma : {forma1, forma2}) {
            if (forma != kDinheiro) {
                respostas.answerYes();
                plano(driver);
            }
        }
        respostas.answerNo();
        g->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        QVERIFY(!g->isVisible());
        QCOMPARE(fechamentoteste::titulos(db(), n), esperado);
        QCOMPARE(fechamentoteste::creditos(db(), n), creditos.arg(n));
        QCOMPARE(venda(n, "ID_USUARIO || ' ' || ID_USUARIO_ALTERA"), QStringLiteral("2 1"));
        // Two units were sold, so 98 shows that saving the sale a second time did not take them
        // out of stock again; a double deduction would give 96.
        QCOMPARE(estoque(db(), "2"), 98.0);
    }

    void planoRecusadoOuFechado()
    {
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        escolher(f->cmbbxPagamento1, kCrediario);
        qel::msg::ScriptedAnswers respostas;
        // Without a plan the sale is still finished, but that payment leaves neither a title nor a
        // cash row.
        respostas.answerYes().answerNo().answerNo(); // finish; no plan; no receipt
        f->btbtnFechaVenda->click();
        const qint64 n = s.Cabecalho.NumeroVenda;
        QCOMPARE(venda(n, "STATUS"), QStringLiteral("FINALIZADO"));
        QCOMPARE(titulos(db(), n) + creditos(db(), n), QString());
        // "Fechar" in the plan: that payment form has no titles either.
        SessaoVenda outra(db());
        venda30(outra);
        auto g = fechamento(outra);
        escolher(g->cmbbxPagamento1, kCrediario);
        testkit::FormDriver driver;
        // The instalments are generated and then dropped by closing the plan, so generating alone
        // must not store them.
        driver.quando<TfrmControleParcelamento>([](TfrmControleParcelamento &p) {
            p.btbtnGeraParcelas->click();
            p.btbtnFechar->click();
        });
        respostas.clear();
        // Finish, open the plan, no receipt. Closing the plan brings no further question, or this
        // script would be one answer short.
        respostas.answerYes().answerYes().answerNo();
        g->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulos(db(), outra.Cabecalho.NumeroVenda), QString());
    }

    void tituloRecebidoNuncaSai_data()
    {
        QTest::addColumn<bool>("durante"); // settled while the password dialog was on screen
        QTest::newRow("conferido ao teclar F4") << false;
        QTest::newRow("recebido no meio, conferido na gravação") << true;
    }
    void tituloRecebidoNuncaSai()
    {
        QFETCH(bool, durante);
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        escolher(f->cmbbxPagamento1, kCrediario);
        testkit::FormDriver driver;
        plano(driver);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes().answerYes().answerNo();
        f->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        const qint64 n = s.Cabecalho.NumeroVenda;
        // The second instalment becomes partly received. The two rows run this statement at
        // different moments, to reach the check at F4 and the check inside the save separately.
        const char *receber = "UPDATE CONTA_RECEBER SET STATUS = 'P', VALOR_RESTANTE = 5 WHERE PARCELA = 2";
        if (!durante)
            shopsql::run(db(), receber);
        QString antes = retrato();
        const QString finalizada = venda(n, "STATUS || DATA_FINALIZADO");

        SessaoVenda outra(db());
        abrirGravada(outra, n);
        auto g = fechamento(outra);
        respostas.clear();
        if (durante) {
            // The title is settled while the password dialog is open, after F4 has already found
            // no received title. Only a second check during the save can notice it. The snapshot
            // is taken again here because this update belongs to the expected state.
            driver.quando<TfrmAcessoSenha>([&](TfrmAcessoSenha &d) {
                shopsql::run(db(), receber);
                antes = retrato();
                d.edtSenha->setText(QStringLiteral("222"));
                d.btnOk->click();
            });
            respostas.answerYes().answerYes();
            plano(driver);
        }
        g->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(respostas.texts().last(), QStringLiteral("Esta venda possui parcelas recebidas! Tecle <ENTER>."));
        // Refused before any question, or after them with everything rolled back.
        QCOMPARE(respostas.texts().size(), durante ? 3 : 1);
        QVERIFY(g->isVisible());
        QCOMPARE(retrato(), antes);
        QCOMPARE(venda(n, "STATUS || DATA_FINALIZADO"), finalizada);
        // The statuses in document order: S for the first instalment, settled by the closing
        // itself, P for the one just received in part, and N for the untouched third. Replacing
        // the titles would have brought the second back to N.
        QCOMPARE(shopsql::scalar(db(), "SELECT LIST(STATUS, '') FROM (SELECT STATUS FROM CONTA_RECEBER WHERE "
                                       "NUMERO_PEDIDO = ? ORDER BY NR_DUPLICATA)",
                                 {n})
                     .toString(),
                 QStringLiteral("SPN"));
    }

    // The purchase is 30 and JOSE's limit 500. Debts of 470 reach the limit exactly and pass;
    // 470,01 gives 500,01 and needs an administrator. Cash alone is not checked, whatever the
    // customer owes.
    void limiteDeCredito_data()
    {
        QTest::addColumn<int>("cliente");
        QTest::addColumn<double>("debitos");
        QTest::addColumn<int>("forma1");
        QTest::addColumn<int>("forma2"); // 0: one payment form
        QTest::addColumn<bool>("pedeLiberacao");
        QTest::newRow("limite 0: sem conferência") << kSemLimite << 5000.0 << kCheque << 0 << false;
        QTest::newRow("500 = 470 + 30: passa") << kJose << 470.0 << kCheque << 0 << false;
        QTest::newRow("500 < 470,01 + 30: LIBERAR") << kJose << 470.01 << kCheque << 0 << true;
        QTest::newRow("forma que não confere") << kJose << 470.01 << kDinheiro << 0 << false;
        // The whole sale counts, not just the part on the checked form. With 20 in cash and 10 by
        // cheque, 470,01 + 10 would still fit in 500, but 470,01 + 30 does not.
        QTest::newRow("a segunda forma confere") << kJose << 470.01 << kDinheiro << kCheque << true;
    }
    void limiteDeCredito()
    {
        QFETCH(int, cliente);
        QFETCH(double, debitos);
        QFETCH(int, forma1);
        QFETCH(int, forma2);
        QFETCH(bool, pedeLiberacao);
        shopsql::run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (?, 'N', ?)", {cliente, debitos});
        // A title with status P must stay out of the debt. Its 1000 would exceed the limit of 500
        // in each of JOSE's rows and would show in the balance checked below.
        shopsql::run(db(), "INSERT INTO CONTA_RECEBER (CODIGO_CLI, STATUS, VALOR) VALUES (?, 'P', 1000)", {cliente});
        SessaoVenda s(db());
        venda30(s);
        s.CodigoCliente = QString::number(cliente);
        auto f = fechamento(s);
        // What the customer owes is his open titles, not SALDO_CLI.
        QCOMPARE(f->crrncedtSaldoDevedor->value(), m(debitos));
        escolher(f->cmbbxPagamento1, forma1);
        if (forma2) {
            // 20 of 30 leaves 10, which opens the second line and makes its payment list usable.
            digitarESair(f->crrncedtValor1, QStringLiteral("20"));
            escolher(f->cmbbxPagamento2, forma2);
        }
        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        if (pedeLiberacao)
            senha(driver, QStringLiteral("222")); // MARIA is no administrator
        f->btbtnFechaVenda->click();
        if (pedeLiberacao) {
            QVERIFY(driver.cumprido());
            // A user who is no administrator gets two messages, the warning with the figures and
            // then the refusal. Replacing the point by a comma is enough for the expected text,
            // because these debts stay below a thousand.
            QCOMPARE(respostas.texts(),
                     (QStringList{QStringLiteral("AVISO : valor da compra - R$ 30,00 + débitos a receber - R$ %1 maior "
                                                 "que o limite do cliente.")
                                      .arg(QString::number(debitos, 'f', 2).replace('.', ',')),
                                  "Verifique o limite do cliente para compra a prazo! Tecle <ENTER>."}));
            QVERIFY(f->isVisible());
            QCOMPARE(retrato(), antes);
            // An administrator lets it go.
            respostas.clear();
            senha(driver, QStringLiteral("111"));
            // The administrator's password only lifts the limit: the usual questions still follow.
            // Answering "no" to finishing leaves the sale ABERTO, the status checked at the end.
            respostas.answerNo().answerNo();
            f->btbtnFechaVenda->click();
        } else {
            // No password dialog may have appeared. Nothing was scripted for this branch either,
            // and the sale ends ABERTO, so an unanswered finishing question counts as "no".
            QCOMPARE(driver.atendidos(), QStringList());
            QCOMPARE(respostas.texts().first(), QStringLiteral("Deseja FINALIZAR a venda?"));
        }
        QVERIFY(!f->isVisible());
        QCOMPARE(venda(s.Cabecalho.NumeroVenda, "STATUS"), QStringLiteral("ABERTO"));
    }

    void desconto()
    {
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        testkit::FormDriver driver;
        // The freight comes first, so that the steps below can tell the two figures apart: the
        // discount is limited by the 30 of the items and not by the total of 35.
        digitarESair(f->crrncedtFrete, QStringLiteral("5"));
        QCOMPARE(f->crrncedtValorCalculado->value(), m(35));
        senha(driver, QStringLiteral("222")); // not an administrator
        digitarESair(f->crrncedtDesconto, QStringLiteral("10"));
        QCOMPARE(f->rxlblMensagem->text(), QStringLiteral("Desconto não autorizado."));
        QCOMPARE(f->crrncedtDesconto->value(), Money());
        QCOMPARE(f->crrncedtValorCalculado->value(), m(35)); // a zero discount keeps the freight
        // After the refusal the focus is back in the discount, although Tab had moved on, so the
        // cashier can type again at once.
        QCOMPARE(f->focusWidget(), f->crrncedtDesconto);
        senha(driver, QStringLiteral("111"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("30"));
        QCOMPARE(f->crrncedtValorCalculado->value(), m(5)); // all of it: the freight is left
        senha(driver, QStringLiteral("111"));
        // One centavo above the items is refused even with an administrator's password. The total
        // shown stays at 5, the result of the last discount that was accepted.
        digitarESair(f->crrncedtDesconto, QStringLiteral("30,01"));
        QCOMPARE(f->rxlblMensagem->text(), QStringLiteral("O valor do desconto está incorreto. Verifique"));
        QCOMPARE(f->crrncedtValorCalculado->value(), m(5));
        // F4 refuses it too, nothing written.
        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        // F4 asks for the password again before it refuses the amount; without this entry the
        // dialog would find no answer. The refusal appears in the form's message label, so the
        // list of message boxes stays empty.
        senha(driver, QStringLiteral("111"));
        QTest::keyClick(f->crrncedtDesconto, Qt::Key_F4);
        QVERIFY(driver.cumprido());
        QCOMPARE(f->rxlblMensagem->text(), QStringLiteral("O valor do desconto está incorreto. Verifique"));
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(retrato(), antes);
        QVERIFY(f->isVisible());
    }

    void clienteEPagamento()
    {
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        qel::msg::ScriptedAnswers respostas;
        const QString antes = retrato();
        // An unknown number and letters get the same message as 70, and none of the three may
        // reach the finishing question.
        for (const char *codigo : {"999", "70", "ABC"}) {
            // The focus is moved away first; otherwise the check that F4 sends it to the customer
            // code would pass without F4 doing anything.
            f->crrncedtDesconto->setFocus();
            f->cmbedtCodigoCliente->setText(QLatin1String(codigo));
            respostas.clear();
            f->btbtnFechaVenda->click();
            QCOMPARE(respostas.texts(), QStringList{"Cliente não encontrado! Informe corretamente."});
            QCOMPARE(f->focusWidget(), f->cmbedtCodigoCliente);
        }
        f->crrncedtDesconto->setFocus();
        // An empty code is treated differently from a wrong one: the message goes to the label, no
        // box opens, and the focus goes to the payment list.
        f->cmbedtCodigoCliente->clear();
        respostas.clear();
        f->btbtnFechaVenda->click();
        QCOMPARE(f->rxlblMensagem->text(), QStringLiteral("Informe a forma de pagamento e o cliente corretamente."));
        QCOMPARE(f->focusWidget(), f->cmbbxPagamento1);
        QCOMPARE(respostas.texts(), QStringList());
        QCOMPARE(retrato(), antes);
        // Texts are upper case and as long as their columns.
        digitarESair(f->edtObservacao, QString(120, 'a'));
        QCOMPARE(f->edtObservacao->text(), QString(100, 'A'));
        // Nine characters plus seventy make 79, and the field keeps 60. The letters typed in lower
        // case arrive in upper case, the digits and signs unchanged.
        digitarESair(f->edtPlaca, QStringLiteral("abc-1234 ") + QString(70, 'x'));
        QCOMPARE(f->edtPlaca->text().size(), 60);
        QVERIFY(f->edtPlaca->text().startsWith("ABC-1234 X"));
        // The counter customer when the sale has none.
        SessaoVenda balcao(db());
        novaVenda(balcao, {{"9", 1}});
        // No customer code was set on this session, so the name shown comes from the default
        // customer.
        auto g = fechamento(balcao);
        QCOMPARE(g->edtNomeCliente->text(), QStringLiteral("CLIENTE BALCAO"));
    }

    void valoresNaTela()
    {
        SessaoVenda s(db());
        novaVenda(s, {{"2", 2}, {"12", 1}, {"9", 2}}); // 80 + 12 + 18 = 110; -10 = 100
        auto f = fechamento(s);
        testkit::FormDriver driver;
        senha(driver, QStringLiteral("111"));
        digitarESair(f->crrncedtDesconto, QStringLiteral("10"));
        // The total is 100, so 60 leaves 40 for the second line. The focus goes to the new payment
        // list because the second form still has to be chosen.
        digitarESair(f->crrncedtValor1, QStringLiteral("60"));
        QVERIFY(f->cmbbxPagamento2->isVisible());
        QCOMPARE(f->crrncedtValor2->value(), m(40));
        QCOMPARE(f->focusWidget(), f->cmbbxPagamento2);
        // 50 is more than the rest of 40, so it is put back and the focus stays for another try.
        digitarESair(f->crrncedtValor2, QStringLiteral("50"));
        QCOMPARE(f->crrncedtValor2->value(), m(40));
        QCOMPARE(f->focusWidget(), f->crrncedtValor2);
        // 150 is cut to the total of 100. Nothing is left for a second payment, so its line
        // disappears.
        digitarESair(f->crrncedtValor1, QStringLiteral("150"));
        QCOMPARE(f->crrncedtValor1->value(), m(100));
        QVERIFY(!f->cmbbxPagamento2->isVisible());
        // Opens the second line once more with 80 and closes it with 100, to see that the focus
        // then passes to the amount paid and not to a hidden field.
        digitarESair(f->crrncedtValor1, QStringLiteral("80"));
        digitarESair(f->crrncedtValor1, QStringLiteral("100"));
        QCOMPARE(f->focusWidget(), f->crrncedtValorPago);
        f->crrncedtValor1->setValue(m(80)); // typed, never left
        f->crrncedtValorPago->setFocus();
        QTest::keyClick(f->crrncedtValorPago, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->crrncedtValorPago, QStringLiteral("50"));
        // The change is measured against the first amount, even one that was not left: 50 - 80 =
        // -30. Against the total of 100 it would be -50.
        QCOMPARE(f->crrncedtTroco->value(), m(-30));
        // F4 from the first amount typed but not left: it is applied, nothing saved yet.
        f->crrncedtValor1->setFocus();
        qel::msg::ScriptedAnswers respostas;
        // F4 first applies the 80, opens the second line with 20 and stops there, so that the
        // cashier sees the corrected amounts before any question.
        f->btbtnFechaVenda->click();
        QCOMPARE(respostas.texts(), QStringList());
        QVERIFY(f->cmbbxPagamento2->isVisible());
        QCOMPARE(f->crrncedtValor2->value(), m(20));
        QVERIFY(f->isVisible());
    }

    // A first amount below the total shows the second payment line: the
    // dialog grows so that every list and amount has its full height, and
    // the focus goes to the second payment list, by Enter as by Tab.
    void segundaLinhaInteira_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void segundaLinhaInteira()
    {
        QFETCH(int, tecla);
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        // Kept for both directions: the form must be taller with the second line and have exactly
        // this height again without it.
        const int alturaAntes = f->height();
        f->crrncedtValor1->setFocus();
        QTest::keyClick(f->crrncedtValor1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f->crrncedtValor1, QStringLiteral("10"));
        QTest::keyClick(f->crrncedtValor1, Qt::Key(tecla));
        QVERIFY(f->cmbbxPagamento2->isVisible());
        QCOMPARE(f->crrncedtValor2->value(), m(20));
        QCOMPARE(QApplication::focusWidget(), f->cmbbxPagamento2);
        // Growing the dialog posts layout work; the pending events must run before the sizes are
        // measured, or the old geometry would be checked.
        QApplication::processEvents();
        QVERIFY(f->height() > alturaAntes);
        for (QWidget *w : std::initializer_list<QWidget *>{f->cmbbxPagamento1, f->crrncedtValor1, f->cmbbxPagamento2,
                                                           f->crrncedtValor2, f->rxlblParcelado, f->crrncedtValorPago,
                                                           f->crrncedtTroco, f->btbtnFechaVenda}) {
            // The full preferred height is required, because a squeezed list or edit cuts its
            // text. For the width the minimum hint is enough, since a field may be narrower than
            // it would like.
            QVERIFY2(w->height() >= w->sizeHint().height(),
                     qPrintable(QStringLiteral("%1: %2 < %3").arg(w->objectName()).arg(w->height()).arg(w->sizeHint().height())));
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
        }
        testkit::capturar(*f, QStringLiteral("TfrmFecharVenda-segunda-linha"),
                          {f->cmbbxPagamento2, f->crrncedtValor2, f->crrncedtValorPago});
        // The first amount at the total again: the line goes, the dialog shrinks back.
        f->crrncedtValor1->setFocus();
        QTest::keyClick(f->crrncedtValor1, Qt::Key_A, Qt::ControlModifier);
        // 30 is the whole total, so no rest remains. The focus must skip the hidden second list
        // and go to the amount paid.
        QTest::keyClicks(f->crrncedtValor1, QStringLiteral("30"));
        QTest::keyClick(f->crrncedtValor1, Qt::Key(tecla));
        QVERIFY(!f->cmbbxPagamento2->isVisible());
        QCOMPARE(QApplication::focusWidget(), f->crrncedtValorPago);
        QCOMPARE(f->height(), alturaAntes);
    }

    // A stored sale reopened with another total opens with amounts that fit
    // it, as F4 would make them, and no change before anything is paid.
    void gravadaComOutroTotal_data()
    {
        QTest::addColumn<double>("valor1");
        QTest::addColumn<double>("valor2");
        QTest::addColumn<double>("esperado1");
        QTest::addColumn<double>("esperado2"); // < 0: no second line
        QTest::newRow("primeiro acima do total") << 548.0 << 0.0 << 30.0 << -1.0;
        QTest::newRow("os dois acima do total") << 20.0 << 40.0 << 20.0 << 10.0;
        QTest::newRow("primeiro acima, com segundo") << 40.0 << 20.0 << 30.0 << -1.0;
        QTest::newRow("valores que cabem") << 20.0 << 10.0 << 20.0 << 10.0;
    }
    void gravadaComOutroTotal()
    {
        QFETCH(double, valor1);
        QFETCH(double, valor2);
        QFETCH(double, esperado1);
        QFETCH(double, esperado2);
        SessaoVenda s(db());
        venda30(s);
        {
            auto f = fechamento(s);
            escolher(f->cmbbxPagamento1, kDinheiro);
            qel::msg::ScriptedAnswers respostas;
            // Saved but left unfinished: the row exists to be changed below, and no title or cash
            // row gets in the way.
            respostas.answerNo().answerNo(); // not finished, no receipt
            f->btbtnFechaVenda->click();
            QVERIFY(!f->isVisible());
        }
        const qint64 n = s.Cabecalho.NumeroVenda;
        // The amounts are changed directly in the table, which leaves them out of step with the
        // items. A second payment code is stored only together with a second amount.
        shopsql::run(db(), "UPDATE VENDA SET VALOR_PAG1 = ?, VALOR_PAG2 = ?, COD_PAGAMENTO2 = ? WHERE ID_CONTROLE = ?",
                     {valor1, valor2, valor2 > 0 ? kCartao : 0, n});
        SessaoVenda outra(db());
        abrirGravada(outra, n);
        // The session takes its total from the items, so the amounts written above do not move it.
        QCOMPARE(outra.TotalVenda, m(30));
        auto g = fechamento(outra);
        QCOMPARE(g->crrncedtValor1->value(), m(esperado1));
        QCOMPARE(g->cmbbxPagamento2->isVisible(), esperado2 >= 0);
        if (esperado2 >= 0)
            QCOMPARE(g->crrncedtValor2->value(), m(esperado2));
        QCOMPARE(g->crrncedtTroco->value(), Money());
        QCOMPARE(g->crrncedtValorCalculado->value(), m(30));
        // F4 finds nothing to correct: it goes straight to the password.
        testkit::FormDriver driver;
        senha(driver, QString());
        qel::msg::ScriptedAnswers respostas;
        g->btbtnFechaVenda->click();
        // Reaching the password proves that opening the sale had already fitted the amounts; one
        // still to be corrected would have stopped F4 earlier, as it does in valoresNaTela.
        QVERIFY(driver.cumprido());
        QCOMPARE(respostas.texts(), QStringList());
    }

    // A freight that takes the total beyond what the program keeps is refused
    // at F4, nothing written; one the edit cannot keep is refused as typed,
    // and what it kept is stored exactly.
    void valoresForaDoLimite_data()
    {
        QTest::addColumn<QString>("frete");
        QTest::addColumn<int>("recusasDigitando");
        QTest::addColumn<bool>("gravada");
        QTest::addColumn<qint64>("total"); // TOTAL_VENDA in reais when stored
        // The edit accepts this freight without complaint, and it is the sum with the 30 of the
        // items that goes beyond the limit. F4 must therefore check the total and not trust the
        // edit.
        QTest::newRow("freight taking the total beyond") << "900719925474" << 0 << false << qint64(0);
        // Of the 17 digits typed, 11 are kept and 6 refused, one message for each. The total is
        // then 99999999999 + 30 = 100000000029.
        QTest::newRow("freight the edit cannot keep") << "99999999999999999" << 6 << true << qint64(100000000029);
        QTest::newRow("large freight within") << "7450000000" << 0 << true << qint64(7450000030);
    }

    void valoresForaDoLimite()
    {
        QFETCH(QString, frete);
        QFETCH(int, recusasDigitando);
        QFETCH(bool, gravada);
        QFETCH(qint64, total);
        const QString kMuitoGrande = QStringLiteral("Valor muito grande! Informe corretamente.");
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        respostas.answerNo().answerNo();
        digitarESair(f->crrncedtFrete, frete);
        // The list constructor repeats the text as many times as the row expects, and gives an
        // empty list for 0.
        QCOMPARE(respostas.texts(), QStringList(recusasDigitando, kMuitoGrande));
        escolher(f->cmbbxPagamento1, kDinheiro);
        if (gravada) {
            // Typing the new total as the first amount leaves one payment line and nothing for F4
            // to correct.
            digitarESair(f->crrncedtValor1, QString::number(total)); // paid in one
            for (const QLineEdit *caixa : {f->crrncedtFrete, f->crrncedtValorCalculado, f->crrncedtValor1})
                QVERIFY2(figurainteira::naCaixa(caixa), qPrintable(caixa->objectName()));
        }
        respostas.clear();
        f->btbtnFechaVenda->click();
        if (!gravada) {
            QCOMPARE(respostas.texts(), QStringList{kMuitoGrande});
            QVERIFY(f->isVisible());
            QCOMPARE(retrato(), antes);
            QVERIFY(!f->regras().ValoresNoLimite());
            return;
        }
        QVERIFY(!respostas.texts().contains(kMuitoGrande));
        QVERIFY(!f->isVisible());
        // Casting to whole numbers compares the large amounts digit by digit. The freight is the
        // total less the 30 of the items.
        QCOMPARE(shopsql::scalar(db(), "SELECT CAST(TOTAL_VENDA AS BIGINT) || ' ' || CAST(FRETE AS BIGINT) "
                                       "FROM VENDA WHERE ID_CONTROLE = ?",
                                 {s.Cabecalho.NumeroVenda})
                     .toString(),
                 QStringLiteral("%1 %2").arg(total).arg(total - 30));
    }

    // A text of the closing the database would keep as "?" is refused with the
    // field named, nothing written, the typing kept.
    void caracteresQueNaoCabem_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("observation") << "edtObservacao" << "Observações";
        QTest::newRow("make") << "edtMarca" << "Marca";
        QTest::newRow("plate") << "edtPlaca" << "Placa";
    }

    void caracteresQueNaoCabem()
    {
        QFETCH(QString, campo);
        QFETCH(QString, rotulo);
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        escolher(f->cmbbxPagamento1, kDinheiro);
        // The row gives the object name of the edit, so one function serves the three fields; a
        // renamed widget fails on the next line.
        auto *edit = f->findChild<QLineEdit *>(campo);
        QVERIFY(edit);
        // The arrow and the star are the characters that do not fit. The accented letter between
        // them is one that the message allows, so accents alone must not cause the refusal.
        edit->setText(QStringLiteral("ENTREGAR \u2192 PORT\u00c3O \u2605"));
        // Read back from the edit, which may change what it is given, so the later comparison is
        // with what was really on screen before F4.
        const QString digitado = edit->text();
        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        f->btbtnFechaVenda->click();
        QCOMPARE(respostas.texts(),
                 QStringList{QStringLiteral("O campo \"%1\" tem caracteres que não podem ser gravados. Use letras (com "
                                            "ou sem acento), números e sinais comuns.")
                                 .arg(rotulo)});
        QVERIFY(f->isVisible());
        QCOMPARE(f->focusWidget(), edit);
        QCOMPARE(edit->text(), digitado);
        QCOMPARE(retrato(), antes);
    }

    void altF4EEsc()
    {
        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        const QString antes = retrato();
        {
            // Esc: nothing stored, the counter keeps the sale.
            qel::msg::ScriptedAnswers respostas;
            QTest::keyClick(f->crrncedtFrete, Qt::Key_Escape);
            QVERIFY(!f->isVisible());
            // This flag tells the counter that the cashier went back. The other two ways of
            // closing below leave it false, because they save the sale.
            QVERIFY(s.FechamentoCancelado);
            QCOMPARE(retrato(), antes);
            QCOMPARE(respostas.texts(), QStringList());
        }
        // The first pass presses Alt+F4 and the second uses the window's close command; both must
        // lead to the same questions as F4.
        for (int como = 0; como < 2; ++como) {
            SessaoVenda outra(db());
            venda30(outra);
            auto g = fechamento(outra);
            qel::msg::ScriptedAnswers respostas;
            respostas.answerNo().answerNo();
            if (como == 0)
                QTest::keyClick(g->crrncedtFrete, Qt::Key_F4, Qt::AltModifier);
            else
                QVERIFY(!g->close()); // the window's close command
            QTRY_VERIFY(!g->isVisible());
            QCOMPARE(respostas.texts().first(), QStringLiteral("Deseja FINALIZAR a venda?"));
            QVERIFY(!outra.FechamentoCancelado);
        }
        // One sale from each pass of the loop, both saved unfinished, and none from Esc.
        QCOMPARE(shopsql::scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 2);
    }

    // The save is the last gate: what no form should hand it is refused
    // with its message before anything is written, the sale kept as typed.
    void gravacaoRecusada_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        // The placeholder takes the sum of the instalments, while the financed amount is fixed at
        // the 30 of the sale.
        const QString soma = QStringLiteral("A soma das parcelas (%1) difere do valor financiado (R$ 30,00)! "
                                            "Verifique as parcelas.");
        QTest::newRow("títulos na metade da venda") << "metade" << soma.arg("R$ 15,00");
        QTest::newRow("títulos no dobro da venda") << "dobro" << soma.arg("R$ 60,00");
        // 0 + 30 and, in the next row, -10 + 40 both add up to 30. The comparison of sums cannot
        // notice them, so each instalment is checked by itself.
        QTest::newRow("título zero") << "zero" << "A parcela 1 está com valor zero ou negativo! Informe corretamente.";
        QTest::newRow("título negativo")
            << "negativo" << "A parcela 1 está com valor zero ou negativo! Informe corretamente.";
        QTest::newRow("vencimento no ano 10000")
            << "ano10000" << "A data de vencimento da parcela 2 é inválida! Informe corretamente.";
        QTest::newRow("vencimento no ano 1")
            << "ano1" << "A data de vencimento da parcela 1 é inválida! Informe corretamente.";
        QTest::newRow("cliente que não existe") << "cliente" << "Cliente não encontrado! Informe corretamente.";
        QTest::newRow("forma de pagamento que não existe")
            << "forma" << "Forma de pagamento não encontrada! Informe corretamente.";
        QTest::newRow("segunda forma que não existe")
            << "forma2" << "Forma de pagamento não encontrada! Informe corretamente.";
        QTest::newRow("data da venda no ano 10000")
            << "data" << "A data da venda é inválida! Informe corretamente.";
    }
    void gravacaoRecusada()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        SessaoVenda s(db());
        venda30(s);
        // The closing is filled by hand, without the form, so that values the form would stop
        // earlier reach the save. It starts correct, and the case named in the row spoils one
        // detail.
        vendas::Fechamento f;
        vendas::CabecalhoFechamento &c = f.cabecalho;
        c.idUsuario = c.idUsuarioAltera = 2;
        c.codigoCliente = caso == "cliente" ? 99999 : kJose;
        c.data = caso == "data" ? QDate(10000, 1, 1) : QDate::currentDate();
        c.hora = QTime::currentTime();
        c.total = c.valor1 = s.TotalVenda;
        // The wrong code goes into the header alone; the payment below keeps a code that exists,
        // so the refusal can come only from checking the header.
        c.codPagamento1 = caso == "forma" ? 999 : kCartao;
        c.codPagamento2 = caso == "forma2" ? 999 : 0;
        c.status = QStringLiteral("FINALIZADO");
        c.dataFinalizado = QDateTime::currentDateTime();
        vendas::PagamentoFechamento p;
        p.codPagamento = kCartao;
        p.valor = s.TotalVenda;
        p.destino = vendas::PagamentoFechamento::Destino::Parcelas;
        p.plano.codigoCliente = kJose;
        p.plano.dataLancamento = c.data;
        const QDate hoje = QDate::currentDate();
        // The correct plan: 10 today and 20 in thirty days, together the 30 of the sale.
        p.plano.parcelas = {{1, 0, hoje, Money(), m(10), kCartao}, {2, 30, hoje.addDays(30), Money(), m(20), kCartao}};
        auto &parcelas = p.plano.parcelas;
        if (caso == "metade")
            parcelas[0].valor = m(5), parcelas[1].valor = m(10);
        if (caso == "dobro")
            parcelas[0].valor = m(20), parcelas[1].valor = m(40);
        if (caso == "zero")
            parcelas[0].valor = Money(), parcelas[1].valor = m(30);
        if (caso == "negativo")
            parcelas[0].valor = m(-10), parcelas[1].valor = m(40);
        if (caso == "ano10000")
            parcelas[1].data = QDate(10000, 1, 1);
        if (caso == "ano1")
            parcelas[0].data = QDate(1, 1, 1);
        f.pagamentos.push_back(p);

        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        vendas::GravacaoVenda gravacao(*Dados, s);
        // Corrigir tells the caller that the user can mend the closing. The session must still be
        // a new sale with its two items, or a second attempt would not start from the same state.
        QCOMPARE(gravacao.gravarFechamento(f), data::Gravacao::Corrigir);
        QCOMPARE(respostas.texts(), QStringList(mensagem));
        QCOMPARE(retrato(), antes);
        QVERIFY(s.NovaVenda);
        QCOMPARE(s.ClienteItens().recordCount(), 2);
        // The same closing with what it should hold is stored at once.
        if (caso != "cliente" && caso != "forma" && caso != "forma2" && caso != "data") {
            f.pagamentos.front().plano.parcelas = {{1, 0, hoje, Money(), m(10), kCartao},
                                                   {2, 30, hoje.addDays(30), Money(), m(20), kCartao}};
            QCOMPARE(gravacao.gravarFechamento(f), data::Gravacao::Gravado);
            // The titles are joined by a bar, so one bar means two titles.
            QCOMPARE(titulos(db(), s.Cabecalho.NumeroVenda).count('|'), 1);
        }
    }

    // With stock blocking on, a line another workstation's sale left without
    // stock is refused at F4 with the stock message: nothing written, the
    // closing open as typed.
    void estoqueBloqueadoNoFechamento()
    {
        QString erro;
        // Written before the session exists, since a session reads the setting when its sale
        // starts.
        QVERIFY(Configuracao::gravar(Chave::VendaBloqueiaEstoque, QStringLiteral("S"), &erro));
        // Two units are enough for the item to be entered. The shortage must come from the later
        // update, so that the check at F4 is the one being tested.
        shopsql::run(db(), "UPDATE PRODUTO SET ESTOQUE_FISICO = 2, ESTOQUE_CONTABIL = 2 WHERE ID_PRODUTO = '9'");
        SessaoVenda s(db());
        venda30(s);
        // Sold meanwhile elsewhere: one of the two units is left.
        shopsql::run(db(), "UPDATE PRODUTO SET ESTOQUE_FISICO = 1, ESTOQUE_CONTABIL = 1 WHERE ID_PRODUTO = '9'");
        auto f = fechamento(s);
        escolher(f->cmbbxPagamento1, kDinheiro);
        const QString antes = retrato();
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes(); // FINALIZAR
        f->btbtnFechaVenda->click();
        // Switched off before the checks, because a failing check leaves the function at once and
        // would keep the setting for later tests.
        QVERIFY(Configuracao::gravar(Chave::VendaBloqueiaEstoque, QStringLiteral("N"), &erro));
        QCOMPARE(respostas.texts(), QStringList({QStringLiteral("Deseja FINALIZAR a venda?"),
                                                 QString::fromUtf8(vendas::kMsgEstoqueBloqueado)}));
        QCOMPARE(retrato(), antes);
        QVERIFY(f->isVisible());
        QVERIFY(s.NovaVenda);
        QCOMPARE(s.ClienteItens().recordCount(), 2);
        // Without blocking (read when the sale starts) the same closing is
        // stored and the stock goes below zero.
        s.Config.bloqueiaEstoque = false;
        respostas.clear();
        respostas.answerYes().answerNo();
        f->btbtnFechaVenda->click();
        QVERIFY(!f->isVisible());
        // One unit in stock less the two sold gives -1; the refused attempt before it took
        // nothing.
        QCOMPARE(estoque(db(), "9"), -1.0);
    }

    void falhaNoMeioNadaGrava_data()
    {
        QTest::addColumn<bool>("gravada");
        QTest::newRow("venda nova") << false;
        QTest::newRow("venda finalizada de novo") << true;
    }
    void falhaNoMeioNadaGrava()
    {
        QFETCH(bool, gravada);
        SessaoVenda s(db());
        venda30(s);
        qint64 numero = 0;
        testkit::FormDriver driver;
        qel::msg::ScriptedAnswers respostas;
        if (gravada) {
            auto f = fechamento(s);
            escolher(f->cmbbxPagamento1, kCartao);
            // The card gives a single title, so this first closing has no second instalment. The
            // later change to a plan of three is what meets the trigger.
            plano(driver);
            respostas.answerYes().answerYes().answerNo();
            f->btbtnFechaVenda->click();
            numero = s.Cabecalho.NumeroVenda;
            QCOMPARE(titulos(db(), numero).count('|'), 0);
        }
        // The second title of a save is refused by the database.
        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER TESTE_SEGUNDO_TITULO FOR CONTA_RECEBER BEFORE INSERT AS BEGIN "
                  "IF (NEW.PARCELA = 2) THEN EXCEPTION TESTE_RECUSA; END",
                  "CREATE EXCEPTION TESTE_RECUSA 'recusado pelo teste'");
        const QString antes = retrato();
        SessaoVenda outra(db());
        if (gravada) {
            abrirGravada(outra, numero);
            // A stored sale asks for a password when it is finished again; a new one does not.
            senha(driver, QStringLiteral("222"));
        } else {
            venda30(outra);
        }
        auto g = fechamento(outra);
        escolher(g->cmbbxPagamento1, kCrediario);
        // The seller is changed as well, to have something besides the payment form that must
        // survive the failed save.
        g->cmbbxVendedor->setCurrentIndex(1);
        respostas.clear();
        respostas.answerYes().answerYes();
        plano(driver);
        g->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        recusa.remover();
        // The finishing question, the plan question and the database's error. The receipt question
        // is missing because it comes after a successful save.
        QCOMPARE(respostas.texts().size(), 3);
        QVERIFY2(respostas.texts().last().contains("recusado pelo teste"), qPrintable(respostas.texts().last()));
        QCOMPARE(retrato(), antes);
        QVERIFY(g->isVisible());
        // The session must still know whether its sale is stored: a new sale marked as stored
        // after the failure would later be looked for in a table that does not have it.
        QCOMPARE(outra.NovaVenda, !gravada);
        QCOMPARE(g->cmbbxPagamento1->currentData().toInt(), kCrediario);
        QCOMPARE(g->cmbbxVendedor->currentIndex(), 1);
        // Pressed again, with the table working: it saves once.
        respostas.clear();
        // The failed attempt does not count as an authorisation, so the password is asked again.
        if (gravada)
            senha(driver, QStringLiteral("222"));
        respostas.answerYes().answerYes().answerNo();
        plano(driver);
        g->btbtnFechaVenda->click();
        QVERIFY(driver.cumprido());
        QVERIFY(!g->isVisible());
        const qint64 n = outra.Cabecalho.NumeroVenda;
        // Two bars mean three titles. In the stored case they have replaced the single card title.
        QCOMPARE(titulos(db(), n).count('|'), 2);
        QCOMPARE(shopsql::scalar(db(), "SELECT COUNT(*) FROM VENDA").toInt(), 1);
        // 98 in both rows: neither the failed attempt nor finishing a stored sale again takes the
        // two units a second time.
        QCOMPARE(estoque(db(), "9"), 98.0);
    }

    // The database's disk fills up: one F4 is one message, in Portuguese, and
    // nothing is written; with room again, the same F4 stores the sale.
    void discoCheio()
    {
        const QString original = m_loja->parametros().database;
        // The size is given in kilobytes: the database file itself plus 256, enough for the copy
        // and a little growth.
        testkit::PastaPequena disco(testenv::processTempDir() + "/disco-cheio",
                                    int(QFileInfo(original).size() / 1024) + 256);
        // Where such a small folder cannot be set up, the test is skipped with the reason and does
        // not fail.
        if (!disco.valida())
            QSKIP(qPrintable(disco.motivo()));
        // The shop's database moved onto that folder for this function only.
        m_loja->dados().fecharCadeias();
        // The connections are closed before the file is copied, so that the copy is complete and
        // not changing meanwhile.
        db().detach();
        // Puts the shop's own database back however the function ends, including a failed check.
        // It is declared after the folder and before the session and the form, so these two go
        // first, then the connection leaves the copy, and the folder goes last. The attachment is
        // tested because the function can end before the copy is attached.
        struct Volta {
            testkit::LojaTeste &loja;
            ~Volta()
            {
                loja.dados().fecharCadeias();
                if (loja.conexao().isAttached())
                    loja.conexao().detach();
                loja.conexao().attach(loja.parametros());
            }
        } volta{*m_loja};
        QVERIFY(QFile::copy(original, disco.arquivo("loja.fdb")));
        fb::ConnectionParams cheio = m_loja->parametros();
        cheio.database = disco.arquivo("loja.fdb");
        db().attach(cheio);
        QVERIFY(disco.encher());
        // The item table's pages filled as well: the closing's items need a new one.
        bool semEspaco = false;
        // A full disk does not stop inserts that fit in pages the file already has, so rows are
        // added until the database itself reports it. They belong to sale -1, apart from the real
        // one, and the upper bound keeps a disk that does not fill from looping for ever.
        for (int i = 0; i < 100000 && !semEspaco; ++i) {
            try {
                shopsql::run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, "
                                   "ORCAMENTO) VALUES (-1, '9', ?, 1, 'S')",
                             {QString(60, QLatin1Char('X'))});
            } catch (const fb::Error &e) {
                // Another database error would leave the loop for the wrong reason, so it fails
                // the test.
                QVERIFY2(e.isDiskFull(), qPrintable(e.message()));
                semEspaco = true;
            }
        }
        QVERIFY(semEspaco);
        // Taken after the filling, because those rows are counted in ITEM_VENDA too.
        const QString antes = retrato();

        SessaoVenda s(db());
        venda30(s);
        auto f = fechamento(s);
        escolher(f->cmbbxPagamento1, kDinheiro);
        qel::msg::ScriptedAnswers respostas;
        respostas.answerYes();
        f->btbtnFechaVenda->click();
        QCOMPARE(respostas.texts(),
                 (QStringList{"Deseja FINALIZAR a venda?",
                              "Não há espaço livre no disco do banco de dados: nada foi gravado. Libere espaço e grave "
                              "de novo."}));
        QVERIFY(f->isVisible());
        QVERIFY(s.NovaVenda);
        QCOMPARE(retrato(), antes);

        // Room is made while the form is still open: the second F4 works with the same session and
        // the same choices, with nothing typed again.
        disco.esvaziar();
        respostas.clear();
        respostas.answerYes().answerNo();
        f->btbtnFechaVenda->click();
        QCOMPARE(respostas.texts(), (QStringList{"Deseja FINALIZAR a venda?", "Deseja imprimir a Venda?"}));
        QVERIFY(!f->isVisible());
        // Counted for this sale alone, since the filler rows are still in the table.
        QCOMPARE(shopsql::scalar(db(), "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ?", {s.Cabecalho.NumeroVenda})
                     .toInt(),
                 2);
    }
};

QTEST_MAIN(TestFecharVenda)
#include "tst_fecharvenda.moc"
