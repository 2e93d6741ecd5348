// "Movimento de Caixa" and its printouts over the shop database: the day
// shown with its balances and colour, an empty date, an empty day after a
// full one, the account filter, sorting that leaves the balances, the
// per-form grid typed over in memory; the printed day in both layouts (rows,
// order, the two fixed-width blocks, the balances, the layout's cleanness),
// a date changed since the last display; the daily closing report's lists
// and "Diferença"; and the menu's command.

#include "data/untDados.h"
#include "finance/Financeiro.h"
#include "finance/RelFluxoCaixa.h"
#include "finance/untControleCaixa.h"
#include "finance/untReportControleCaixa.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/documento/GradeItens.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/report/Exports.h"
#include "platform/report/Renderer.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QApplication>
#include <QHeaderView>
#include <QtTest>

using financeiro::CaixaDia;
using financeiro::TfrmControleCaixa;
using financeiro::TfrmReportControleCaixa;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// The day under test. Entries and sales on the day before it exist to show what must stay out of
// its lists and what goes into its previous balance.
const QDate kDia(2024, 4, 10);
// A fixed printing time, so that the text compared with the expected files does not change from
// run to run.
const QDateTime kImpresso(QDate(2024, 4, 11), QTime(9, 30, 0));

Money m(double v)
{
    return Money::fromDouble(v);
}

} // namespace

// Unlike a suite that resets its rows per test, this one fills the database once, so tests must
// leave the rows as they found them. The day's figures recur throughout: 50 before it, credits of
// 100 + 30, debits of 20 + 15, and 50 + 130 − 35 = 145 at the end. Printouts do not open a window;
// a viewer installed in initTestCase() stores them in the members below.
class TestControleCaixa : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }
    // Text of the latest printout. It keeps its value from one test to the next until something
    // else is printed.
    QString m_impresso;
    qel::report::PageList m_paginas;
    // Counts printouts. Because the stored text outlives a test, comparing this before and after a
    // click is how a test tells that a new printout did or did not happen.
    int m_vezes = 0;

    // The account is given by code and its id is looked up by the SELECT, so an unknown code
    // inserts no row and raises no error: the accounts must exist first. In the value list the
    // payment form comes before the account, the reverse of the parameters here.
    void caixa(const QDate &dia, const char *historico, double credito, double debito, const char *conta, int forma)
    {
        run(db(), "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO, AUTOMATICO) "
                  "SELECT ?, ?, ?, ?, ID_PLANO_CONTA, ?, 'N' FROM PLANO_CONTA WHERE COD_CONTA = ?",
            {dia, QLatin1String(historico), credito, debito, forma, QLatin1String(conta)});
    }
    // Form 0 with value 0 stands for no second payment. The status is read as UTF-8 because
    // "ORÇAMENTO" holds a letter outside ASCII, which a Latin-1 reading of this source would
    // garble.
    void venda(int usuario, int forma1, double valor1, int forma2, double valor2, const char *status,
               const QDate &dia = kDia)
    {
        run(db(), "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, VALOR_PAG1, COD_PAGAMENTO2, VALOR_PAG2, "
                  "DATA, STATUS) VALUES (1, ?, ?, ?, ?, ?, ?, ?)",
            {usuario, forma1, valor1, forma2, valor2, dia, QString::fromUtf8(status)});
    }

    // Sets the date but displays nothing; each test decides when to click. The window is shown and
    // made active because keyboard focus, which contaDesconhecida() asks for, needs an active
    // window.
    std::unique_ptr<TfrmControleCaixa> janela(const QDate &dia = kDia)
    {
        auto f = std::make_unique<TfrmControleCaixa>();
        f->show();
        QApplication::setActiveWindow(f.get());
        f->dtedtData->setDate(dia);
        return f;
    }

    // Joins description and running balance in the order of the rows, so a single comparison
    // covers content, order and arithmetic.
    QString linhas(const CaixaDia &c)
    {
        QStringList l;
        for (const auto &linha : c.linhas)
            l << QStringLiteral("%1 %2").arg(linha.descricao, QString::number(linha.saldo.toDouble(), 'f', 2));
        return l.join(QLatin1Char('|'));
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Leaves exactly one company row, whose names the printed reports can then rely on.
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('LOJA', 'LOJA TESTE LTDA')");
        // The two debit accounts differ in TIPO_LANCAMENTO, 'V' here and 'N' for the next. Of the
        // two debits made on them, the closing report is expected to list just the one on 02.001
        // as an expense.
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA, TIPO_LANCAMENTO) "
                  "VALUES ('02.001', 'VALES', '02.000', 'D', 'V')");
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA, TIPO_LANCAMENTO) "
                  "VALUES ('02.002', 'BANCO', '02.000', 'D', 'N')");
        // Form 1 must count as ordinary money, in contrast to form 5, which is marked as defect.
        run(db(), "UPDATE FORMA_PAGAMENTO SET DEFEITO = 'N', VALE_TROCA = 'N' WHERE COD_PAGAMENTO = 1");
        run(db(), "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO, DEFEITO, VALE_TROCA) "
                  "VALUES (5, 'DEFEITO', 'S', 'S', 'N')");
        // Two users share the name MARIA on purpose: the closing report adds sales up by name, not
        // by user id.
        for (const auto &[id, nome] : std::initializer_list<std::pair<int, const char *>>{
                 {50, "MARIA"}, {51, "MARIA"}, {52, "JOAO"}, {53, "PEDRO"}})
            run(db(), "INSERT INTO USUARIO (ID_USUARIO, NOME) VALUES (?, ?)", {id, QLatin1String(nome)});
        // The sole entry before the day, and so its whole previous balance of 50.
        caixa(kDia.addDays(-1), "ABERTURA", 50, 0, "01.001", 1);
        caixa(kDia, "VENDAS DO DIA", 100, 0, "01.001", 1);
        caixa(kDia, "DEVOLUCAO DEFEITO", 30, 0, "01.001", 5);
        caixa(kDia, "VALE FUNCIONARIO", 0, 20, "02.001", 1);
        caixa(kDia, "DEPOSITO", 0, 15, "02.002", 1);
        // A defect first payment and a cash second one: only the second counts.
        venda(50, 5, 30, 1, 70, "FECHADA");
        // No second payment; the same name as user 50.
        venda(51, 1, 100, 0, 0, "FECHADA");
        // Not a closed sale, so its 40 must stay out of JOAO's total, which is 25.
        venda(52, 1, 40, 0, 0, "ORÇAMENTO");
        venda(52, 1, 25, 0, 0, "FECHADA");
        // Closed, but on the day before: PEDRO must not appear in the closing report.
        venda(53, 1, 99, 0, 0, "FECHADA", kDia.addDays(-1));

        // Replaces the preview for every printout that goes through this hook. The data arrives
        // const, so a copy takes the fixed time; the text is kept for the expected files and the
        // pages for the layout check.
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            ++m_vezes;
            qel::report::ReportData fixo = d;
            fixo.printedAt = kImpresso;
            m_impresso = qel::report::textDump(r, fixo);
            m_paginas = qel::report::renderPages(r, fixo);
        });
    }
    void cleanupTestCase()
    {
        // The viewer holds a pointer to this object, so it is removed before the object goes away.
        relatorios::definirVisualizador({});
        m_loja.reset();
    }

    // The running balance starts from the previous one: 50 + 100 = 150, + 30 = 180, − 20 = 160, −
    // 15 = 145. The last row therefore equals the current balance shown in the box.
    void exibir()
    {
        auto f = janela();
        f->btnExibir->click();
        QCOMPARE(f->edtSaldoAnterior->text(), qel::fmt::formatCurrency(m(50)));
        QCOMPARE(f->edtCredito->text(), qel::fmt::formatCurrency(m(130)));
        QCOMPARE(f->edtDebito->text(), qel::fmt::formatCurrency(m(35)));
        QCOMPARE(f->edtSaldoAtual->text(), qel::fmt::formatCurrency(m(145)));
        QVERIFY(f->edtSaldoAtual->styleSheet().contains(QLatin1String("blue")));
        QCOMPARE(linhas(f->caixa()), QStringLiteral("VENDAS DO DIA 150.00|DEVOLUCAO DEFEITO 180.00|"
                                                   "VALE FUNCIONARIO 160.00|DEPOSITO 145.00"));
        QCOMPARE(f->dbgrdCaixa->model()->rowCount(), 4);
        // Column 5 holds the running balance, here the one after the first entry.
        QCOMPARE(f->dbgrdCaixa->model()->index(0, 5).data().toString(), qel::fmt::formatCurrency(m(150)));
        QCOMPARE(f->dbgrdPagamento->model()->rowCount(), 2);
        // The per-form rows come as DEFEITO, then DINHEIRO. Other tests rely on row 1 being cash.
        QCOMPARE(f->dbgrdPagamento->model()->index(1, 0).data().toString(), QStringLiteral("DINHEIRO"));
    }

    // A full day is displayed first, so empty boxes afterwards prove that they were cleared and
    // not just never filled. Printing with no date must not reach the viewer.
    void dataVaziaNadaFaz()
    {
        auto f = janela();
        f->btnExibir->click();
        f->dtedtData->setDate(QDate());
        f->btnExibir->click();
        QCOMPARE(f->edtSaldoAnterior->text(), QString());
        QCOMPARE(f->edtSaldoAtual->text(), QString());
        const int antes = m_vezes;
        f->btnImprimir->click();
        QCOMPARE(m_vezes, antes);
    }

    // After a full day, an empty one shows no totals of the other day and its
    // current balance is the previous one.
    void diaVazioDepoisDeCheio()
    {
        auto f = janela();
        f->btnExibir->click();
        // Three days later there are no entries, but the previous balance now takes in all of the
        // earlier ones: 50 + 130 − 35 = 145. The credit box is expected to be blank rather than to
        // show a zero.
        f->dtedtData->setDate(kDia.addDays(3));
        f->btnExibir->click();
        QCOMPARE(f->dbgrdPagamento->model()->rowCount(), 0);
        QCOMPARE(f->dbgrdCaixa->model()->rowCount(), 0);
        QCOMPARE(f->edtSaldoAnterior->text(), qel::fmt::formatCurrency(m(145)));
        QCOMPARE(f->edtCredito->text(), QString());
        QCOMPARE(f->edtSaldoAtual->text(), qel::fmt::formatCurrency(m(145)));
    }

    // The filter narrows the rows but not the previous balance. The opening 50 was posted to
    // 01.001, and it still counts when 02.001 is shown: 50 − 20 = 30.
    void filtroDeConta()
    {
        auto f = janela();
        f->cmbedtCodigoConta->setText(QStringLiteral("02.001"));
        f->btnExibir->click();
        QCOMPARE(linhas(f->caixa()), QStringLiteral("VALE FUNCIONARIO 30.00"));
        QCOMPARE(f->edtSaldoAnterior->text(), qel::fmt::formatCurrency(m(50)));
        QCOMPARE(f->edtSaldoAtual->text(), qel::fmt::formatCurrency(m(30)));
        QCOMPARE(f->dbgrdPagamento->model()->rowCount(), 2); // every account
        // Emptying the code turns the filter off at the next display.
        f->cmbedtCodigoConta->clear();
        f->btnExibir->click();
        QCOMPARE(f->caixa().linhas.size(), std::size_t(4));
    }

    void contaDesconhecida()
    {
        auto f = janela();
        // Must exist before the look-up, so that the message is recorded and answered instead of
        // waiting for a user.
        qel::msg::ScriptedAnswers caixas;
        f->cmbedtCodigoConta->setFocus();
        f->cmbedtCodigoConta->setText(QStringLiteral("09.999"));
        QVERIFY(!f->conta->consultar());
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Plano de Contas não encontrado! Informe corretamente.")});
        f->cmbedtCodigoConta->setText(QStringLiteral("01.000"));
        QVERIFY(f->conta->consultar()); // a master account is looked up too
    }

    // Balances are worked out in the order of entry and travel with their rows. By ascending
    // credit the order becomes 0, 0, 30, 100, and the two zeros keep their earlier order.
    // Recomputing after the sort would give VALE FUNCIONARIO 30.00 instead of 160.00.
    void ordenarNaoMudaSaldos()
    {
        auto f = janela();
        f->btnExibir->click();
        f->dbgrdCaixa->horizontalHeader()->sectionClicked(3); // "Crédito"
        QCOMPARE(linhas(f->caixa()), QStringLiteral("VALE FUNCIONARIO 160.00|DEPOSITO 145.00|"
                                                   "DEVOLUCAO DEFEITO 180.00|VENDAS DO DIA 150.00"));
    }

    // Typed over in memory only: Brazilian money, negatives refused.
    void formasEditaveisEmMemoria_data()
    {
        // The dot separates thousands and the comma decimals. A refused text must leave the
        // fixture's cash credit of 100 in place, which is why both refused rows expect that
        // number.
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<double>("credito");
        QTest::newRow("1.234,50") << "1.234,50" << 1234.5;
        QTest::newRow("negativo recusado") << "-5,00" << 100.0;
        QTest::newRow("texto recusado") << "abc" << 100.0;
    }
    void formasEditaveisEmMemoria()
    {
        QFETCH(QString, digitado);
        QFETCH(double, credito);
        auto f = janela();
        f->btnExibir->click();
        QAbstractItemModel *modelo = f->dbgrdPagamento->model();
        // Row 1 is cash and column 1 its credit.
        modelo->setData(modelo->index(1, 1), digitado);
        QCOMPARE(f->caixa().formas.at(1).credito, m(credito));
        // The sum in the table is still 100 + 30, which shows that the edit stayed in the form.
        QCOMPARE(scalar(db(), "SELECT SUM(CREDITO) FROM CAIXA WHERE DATA = ?", {kDia}).toDouble(), 130.0);
    }

    // ---- the printed day

    void imprimir_data()
    {
        QTest::addColumn<bool>("agrupado");
        QTest::newRow("simples") << false;
        QTest::newRow("por plano de contas") << true;
    }
    // The screen is filtered to one account, where the balance would read 30, yet both layouts
    // must print 145, the balance over every account. Each layout has its own expected file.
    void imprimir()
    {
        QFETCH(bool, agrupado);
        auto f = janela();
        f->cmbedtCodigoConta->setText(QStringLiteral("02.001")); // the printout lists every account
        f->btnExibir->click();
        f->chkbxAgrupar->setChecked(agrupado);
        f->btnImprimir->click();
        golden::comparar(m_impresso, agrupado ? QStringLiteral("finance/expected/caixa-dia-agrupado.txt")
                                              : QStringLiteral("finance/expected/caixa-dia.txt"));
        QVERIFY(m_impresso.contains(QLatin1String("Saldo Atual : R$ 145,00")));
        QVERIFY(m_impresso.contains(QLatin1String("Saldo Anterior : R$ 50,00")));
        // Looks at the rendered pages, as the text dump cannot show how things are placed on
        // paper.
        const QStringList falhas = testkit::falhasDeLayout(m_paginas, agrupado ? "caixa-agrupado" : "caixa");
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    // A day without rows still prints, its balance the previous one.
    void imprimirDiaVazio()
    {
        // The display button is not clicked here: printing has to load the day by itself.
        auto f = janela(kDia.addDays(3));
        const int antes = m_vezes;
        f->btnImprimir->click();
        QCOMPARE(m_vezes, antes + 1);
        QVERIFY(m_impresso.contains(QLatin1String("Saldo Anterior : R$ 145,00")));
        QVERIFY(m_impresso.contains(QLatin1String("Saldo Atual : R$ 145,00")));
        QVERIFY(!m_impresso.contains(QLatin1String("VENDAS DO DIA")));
    }

    // The two blocks are printed side by side, so their lines must pair up: DEFEITO with 30 and 0,
    // DINHEIRO with 100 and 35, the sum of both debits. Blanks are part of the comparison,
    // trailing ones included, so these strings must not be trimmed or realigned.
    void blocosDeLargura()
    {
        fb::Transaction tx(db());
        const CaixaDia c = CaixaDia::ler(tx, kDia);
        // The day is still read after the transaction ends, so CaixaDia has to hold its own data.
        tx.commit();
        QCOMPARE(TfrmReportControleCaixa::blocoFormas(c),
                 QStringLiteral("Forma de Pagamento                    \n"
                                "--------------------------------------------------\n"
                                "DEFEITO                       \n"
                                "DINHEIRO                      "));
        QCOMPARE(TfrmReportControleCaixa::blocoValores(c),
                 QStringLiteral("Crédito         Débito\n"
                                "-----------------------\n"
                                "           R$ 30,00  R$ 0,00\n"
                                "         R$ 100,00  R$ 35,00"));
    }

    // The date changed since the last display: the day in the box is shown
    // first, so the printout is one day.
    void outraDataExibeAntes()
    {
        // The day before is really displayed first, with its balance of 50, so the 145 checked
        // later can come only from a reload made by the print button.
        auto f = janela(kDia.addDays(-1));
        f->btnExibir->click();
        f->dtedtData->setDate(kDia);
        f->btnImprimir->click();
        QCOMPARE(f->caixa().dia, kDia);
        QCOMPARE(f->edtSaldoAtual->text(), qel::fmt::formatCurrency(m(145)));
        QVERIFY(m_impresso.contains(QLatin1String("VENDAS DO DIA")));
    }

    // ---- the daily closing report

    // As for the printed day: the day in the box is shown before the preview.
    void fluxoOutraDataExibeAntes()
    {
        auto f = janela(kDia.addDays(-1));
        f->btnExibir->click();
        f->dtedtData->setDate(kDia);
        // Must exist before the click. No handler is registered for the preview, so the driver
        // counts it as unexpected, and the check below wants exactly one such window.
        testkit::FormDriver driver; // the preview, closed as it opens
        f->btnFluxoCaixa->click();
        QCOMPARE(f->caixa().dia, kDia);
        QCOMPARE(driver.inesperados().size(), 1);
    }

    // Checks the lists behind the report, then its text, then the effect of an edit in the grid.
    // Sales are grouped and ordered by name: JOAO 25, MARIA 70 + 100 = 170, where the 70 is the
    // second payment of a sale whose first was a defect return.
    void fechamento()
    {
        auto f = janela();
        f->btnExibir->click();
        financeiro::DadosFluxoCaixa dados;
        auto relatorio = financeiro::prepararFluxoCaixa(db(), f->caixa(), dados);
        QCOMPARE(dados.vendas.rowCount(), 2);
        QCOMPARE(dados.vendas.value(0, 0).toString(), QStringLiteral("JOAO"));
        QCOMPARE(dados.vendas.value(0, 1).toDouble(), 25.0);
        QCOMPARE(dados.vendas.value(1, 0).toString(), QStringLiteral("MARIA"));
        QCOMPARE(dados.vendas.value(1, 1).toDouble(), 170.0);
        QCOMPARE(dados.despesas.rowCount(), 1);
        QCOMPARE(dados.despesas.value(0, 0).toString(), QStringLiteral("VALE FUNCIONARIO"));
        QCOMPARE(dados.trocaDefeito.value(0, 0).toDouble(), 30.0);
        QCOMPARE(dados.formas.rowCount(), 2);
        QCOMPARE(dados.cabecalho.rowCount(), 4);
        // Has to come before the text is taken, or the printing time would differ from the
        // expected file.
        relatorio->setPrintedAt(kImpresso);
        golden::comparar(relatorio->textDump(), QStringLiteral("finance/expected/fechamento-caixa.txt"));
        // 20 + 130 − 35 − 30 − 195
        QVERIFY2(relatorio->textDump().contains(QStringLiteral("Diferença : -110,00")), qPrintable(relatorio->textDump()));
        // What is typed over in the per-form grid is what the report prints.
        QAbstractItemModel *formas = f->dbgrdPagamento->model();
        // Cash goes from 100 to 200, so the credits become 230 and the difference 20 + 230 − 35 −
        // 30 − 195 = −10. The second report is prepared from the form's day in memory, into a
        // fresh set of lists.
        QVERIFY(formas->setData(formas->index(1, 1), QStringLiteral("200,00")));
        financeiro::DadosFluxoCaixa digitados;
        auto outro = financeiro::prepararFluxoCaixa(db(), f->caixa(), digitados);
        QCOMPARE(digitados.formas.value(1, 1).toDouble(), 200.0);
        QVERIFY(outro->textDump().contains(QStringLiteral("Diferença : -10,00")));
    }

    // The form is closed from inside the handler, so the title is taken there and compared after
    // the command returns; cumprido() confirms that the handler ran at all.
    void menuAbreMovimento()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), financeiro::registrarFinanceiro);
        principal->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<TfrmControleCaixa>([&](TfrmControleCaixa &f) {
            titulo = f.windowTitle();
            f.btnFechar->click();
        });
        principal->executarComando(QStringLiteral("financeiro.caixa.fluxoCaixa"));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Movimento de Caixa"));
    }
};

QTEST_MAIN(TestControleCaixa)
#include "tst_controle_caixa.moc"
