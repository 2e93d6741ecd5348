// The title lists over the shop database: the query by status and period
// (and the button's state), the footer totals, the overdue rows in red, the
// current title kept after the editor, "Cancelar Baixa" with what it removes
// and keeps, the payables' supplier left joined, the menu's wiring, and the
// sale whose instalment was settled at the desk.

#include "app/MenuCommands.h"
#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "finance/ControleTitulos.h"
#include "finance/Financeiro.h"
#include "finance/untLancamentoContaPagar.h"
#include "finance/untLancamentoContaReceber.h"
#include "kit/search/GradePesquisa.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QAbstractButton>
#include <QtTest>

using financeiro::ControleTitulos;
using financeiro::TfrmControleContaPagar;
using financeiro::TfrmControleContaReceber;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Read once, before the tests start. Rows dated from it and the window's own idea of today agree
// as long as the run stays within one day.
const QDate kHoje = QDate::currentDate();

// The listed titles' descriptions, in the grid's order.
QStringList listados(const ControleTitulos &lista)
{
    // Goes through the grid's rows as they stand, so a comparison with this list checks the filter
    // and the sort order at once.
    QStringList d;
    const search::SearchGrid &l = lista.grade().linhas();
    // The column is found by field name, so the tests don't depend on where the query puts
    // DESCRICAO.
    const int campo = l.fieldIndex(QStringLiteral("DESCRICAO"));
    for (int i = 0; i < l.rowCount(); ++i)
        d << l.value(i, campo).toString();
    return d;
}

} // namespace

// All tests share one shop database, opened once in initTestCase(). init() puts the three title
// tables back to a known state before each test, so a test may delete or change rows there without
// restoring them. Windows are opened per test by abrir(), after the rows they should list have
// been inserted.
class TestControleTitulos : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Usable only between initTestCase() and cleanupTestCase(), because m_loja is null outside
    // them.
    fb::Connection &db() { return m_loja->conexao(); }

    // Inserts one title in either table and returns its NR_DUPLICATA, which later statements use
    // to reach that row. The amounts are written as given, with no check that restante and pago
    // add up to valor. An invalid date is stored as NULL, which is how a title without a due date
    // is made.
    int titulo(const char *tabela, const char *descricao, const QDate &vencimento, const char *status, double valor,
               double restante, double pago)
    {
        // The two tables differ in the column that holds the other party: CODIGO_CLI for
        // receivables, CODIGO_FOR for payables.
        const bool receber = QLatin1String(tabela) == QLatin1String("CONTA_RECEBER");
        // Table and column names can't be bound as parameters, so they go in through arg(), while
        // the values are bound. The party is always code 7, the row initTestCase() creates in
        // CLIENTE and FORNECEDOR. The payment is bound twice, once for VALOR_PAGO and once for
        // TOTAL_PAGO.
        return shopsql::insertReturning(db(),
                                        QStringLiteral("INSERT INTO %1 (%2, DESCRICAO, DATA_VENCIMENTO, STATUS, VALOR, "
                                                       "VALOR_RESTANTE, VALOR_PAGO, TOTAL_PAGO) VALUES (7, ?, ?, ?, ?, ?, "
                                                       "?, ?) RETURNING NR_DUPLICATA")
                                            .arg(QLatin1String(tabela),
                                                 receber ? QStringLiteral("CODIGO_CLI") : QStringLiteral("CODIGO_FOR")),
                                        {QString::fromLatin1(descricao), vencimento.isValid() ? QVariant(vencimento) : QVariant(),
                                         QString::fromLatin1(status), valor, restante, pago, pago})
            .toInt();
    }

    // Opens the receivables list unless another list type is named, as in
    // abrir<TfrmControleContaPagar>(). Rows must be in the database before the call: rodape()
    // reads the totals straight after it, with no click in between.
    template <class Lista = TfrmControleContaReceber>
    std::unique_ptr<Lista> abrir()
    {
        auto lista = std::make_unique<Lista>();
        // The window is shown and made active so that clicks and focus act on it as they would for
        // a user.
        lista->show();
        QApplication::setActiveWindow(lista.get());
        return lista;
    }

private slots:
    // Runs once. MATCHING on the code makes each statement an update if party 7 is already there,
    // so the names are the same either way.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        run(db(), "UPDATE OR INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (7, 'DISTRIBUIDORA SUL') "
                  "MATCHING (CODIGO_FOR)");
    }
    // The database goes while the application object still exists, not when the test object is
    // destroyed.
    void cleanupTestCase() { m_loja.reset(); }

    // Qt Test calls this before each test function and again before each data row. Receivables
    // start with one title per status, while payables and CAIXA start empty.
    void init()
    {
        for (const char *tabela : {"CONTA_RECEBER", "CONTA_PAGAR", "CAIXA"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
        // N is open, P is partly paid and S is paid. The due dates rise in insertion order, and
        // one title lies outside March so that a March period has something to leave out.
        titulo("CONTA_RECEBER", "ABERTO MARCO", QDate(2024, 3, 5), "N", 100, 100, 0);
        titulo("CONTA_RECEBER", "PARCIAL MARCO", QDate(2024, 3, 20), "P", 100, 60, 40);
        titulo("CONTA_RECEBER", "PAGO ABRIL", QDate(2024, 4, 2), "S", 50, 0, 50);
    }

    // status × period × the button's state.
    void consulta_data()
    {
        // The status column is the id of the button in rdgrpExibe: 0 all, 1 open, 2 paid, 3
        // partial.
        QTest::addColumn<int>("status");
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("periodoAtivo"); // a period already applied before this query
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QString>("botao");
        // In due-date order, the list's order when it opens: 5 March, 20 March, 2 April.
        const QStringList todas{"ABERTO MARCO", "PARCIAL MARCO", "PAGO ABRIL"};
        QTest::newRow("Todas") << 0 << QDate() << QDate() << false << todas << "Filtrar";
        QTest::newRow("Em Aberto") << 1 << QDate() << QDate() << false << QStringList{"ABERTO MARCO"} << "Filtrar";
        QTest::newRow("Pago") << 2 << QDate() << QDate() << false << QStringList{"PAGO ABRIL"} << "Filtrar";
        QTest::newRow("Parcial") << 3 << QDate() << QDate() << false << QStringList{"PARCIAL MARCO"} << "Filtrar";
        QTest::newRow("março") << 0 << QDate(2024, 3, 1) << QDate(2024, 3, 31) << false
                               << QStringList{"ABERTO MARCO", "PARCIAL MARCO"} << "Remover Filtro";
        // The limits fall exactly on the two due dates, 5 and 20 March. A strict comparison at
        // either end would lose a title.
        QTest::newRow("março, extremos incluídos") << 0 << QDate(2024, 3, 5) << QDate(2024, 3, 20) << false
                                                   << QStringList{"ABERTO MARCO", "PARCIAL MARCO"} << "Remover Filtro";
        // One date doesn't make a period: all three titles stay listed, the button still offers
        // "Filtrar", and the date that was typed is cleared.
        QTest::newRow("uma data só") << 0 << QDate(2024, 3, 1) << QDate() << false << todas << "Filtrar";
        // PAGO ABRIL is due on 2 April, outside the active March period. It can be listed only if
        // choosing a status drops the period, which is also why the button goes back to "Filtrar".
        QTest::newRow("período ativo, depois Pago") << 2 << QDate(2024, 3, 1) << QDate(2024, 3, 31) << true
                                                    << QStringList{"PAGO ABRIL"} << "Filtrar";
    }
    // Each data row is run through the controls. Dates are typed first, then one click, on a
    // status or on the filter button, causes the query being checked.
    void consulta()
    {
        QFETCH(int, status);
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(bool, periodoAtivo);
        QFETCH(QStringList, esperado);
        QFETCH(QString, botao);
        auto lista = abrir();
        lista->dtedtDataInicial->setDate(inicio);
        lista->dtedtDataFinal->setDate(fim);
        if (periodoAtivo) {
            // This click applies the period. The text is checked here so that a period that never
            // took effect can't pass for one the status click removed.
            lista->btbtnFiltro->click();
            QCOMPARE(lista->btbtnFiltro->text(), QStringLiteral("Remover Filtro"));
        }
        // A row tests one trigger. Rows with a status, or with a period already active, click the
        // status button. The others click the filter button, which for "Todas" means filtering
        // with both dates empty.
        if (status != 0 || periodoAtivo)
            lista->rdgrpExibe->button(status)->click();
        else
            lista->btbtnFiltro->click();
        QCOMPARE(listados(*lista), esperado);
        QCOMPARE(lista->btbtnFiltro->text(), botao);
        if (botao == QLatin1String("Filtrar")) {
            // No period: both dates cleared.
            QVERIFY(!lista->dtedtDataInicial->date().isValid());
            QVERIFY(!lista->dtedtDataFinal->date().isValid());
        }
    }

    // Starts from the order by due date, so both the change of order and the change of group title
    // come from the click.
    void ordemPeloTituloDaColuna()
    {
        // A title click sorts by its column, names it in the search group,
        // and the sort stays through later requeries.
        auto lista = abrir();
        QCOMPARE(lista->grpbxPesquisa->title(), QStringLiteral("Pesquisar por (Data Venc.)"));
        // Titles are counted from 0, so 1 is the second column.
        lista->dbgrdDados->clickTitle(1); // "Descrição"
        QCOMPARE(lista->grpbxPesquisa->title(), QStringLiteral("Pesquisar por (Descrição)"));
        // By description PAGO comes before PARCIAL, since G sorts before R. By due date PARCIAL
        // MARCO would be second, so the two orders can't be confused.
        QCOMPARE(listados(*lista), (QStringList{"ABERTO MARCO", "PAGO ABRIL", "PARCIAL MARCO"}));
        lista->rdgrpExibe->button(0)->click();
        QCOMPARE(listados(*lista), (QStringList{"ABERTO MARCO", "PAGO ABRIL", "PARCIAL MARCO"}));
        // Typing locates in the selected column.
        lista->edtTextoPesquisa->setText(QStringLiteral("PAR"));
        // Three letters are needed: "PA" would also fit PAGO ABRIL, which comes earlier in this
        // order.
        QCOMPARE(lista->grade().valor(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("PARCIAL MARCO"));
    }

    // Totals are taken over the listed rows: 100 + 100 = 200 in value, 0 + 40 = 40 paid and 100 +
    // 60 = 160 remaining. Only B has a payment and it is partial, so the partial total is 40 as
    // well.
    void rodape()
    {
        // Removes the rows from init(), whose amounts would otherwise enter the totals.
        run(db(), "DELETE FROM CONTA_RECEBER");
        titulo("CONTA_RECEBER", "A", QDate(2024, 3, 5), "N", 100, 100, 0);
        titulo("CONTA_RECEBER", "B", QDate(2024, 3, 6), "P", 100, 60, 40);
        auto lista = abrir();
        QCOMPARE(lista->crrncedtTotalPagar->value(), Money::fromWhole(200));
        QCOMPARE(lista->crrncedtTotalPago->value(), Money::fromWhole(40));
        QCOMPARE(lista->crrncedtTotalRestante->value(), Money::fromWhole(160));
        QCOMPARE(lista->crrncedtTotalParcial->value(), Money::fromWhole(40));
    }

    // A title is red when its due date is before today and it isn't fully paid. Each row changes
    // one of these conditions.
    void linhasVermelhas_data()
    {
        QTest::addColumn<int>("dias"); // due date from today; 999: none
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("vermelha");
        QTest::newRow("ontem, aberto") << -1 << "N" << true;
        // A partial payment doesn't stop a title from being overdue.
        QTest::newRow("ontem, parcial") << -1 << "P" << true;
        QTest::newRow("ontem, pago") << -1 << "S" << false;
        // The due date itself still counts as on time.
        QTest::newRow("hoje, aberto") << 0 << "N" << false;
        // 999 isn't used as a number of days. linhasVermelhas() turns it into an invalid date,
        // which titulo() stores as NULL.
        QTest::newRow("sem vencimento") << 999 << "N" << false;
    }
    void linhasVermelhas()
    {
        QFETCH(int, dias);
        QFETCH(QString, status);
        QFETCH(bool, vermelha);
        run(db(), "DELETE FROM CONTA_RECEBER");
        // The text behind qPrintable() lives until the end of this statement, long enough for
        // titulo() to copy it.
        titulo("CONTA_RECEBER", "T", dias == 999 ? QDate() : kHoje.addDays(dias), qPrintable(status), 10, 10, 0);
        auto lista = abrir();
        // Row 0 is the title just inserted, the only one in the table.
        const QModelIndex celula = lista->dbgrdDados->model()->index(0, 1);
        const QVariant cor = celula.data(Qt::ForegroundRole);
        // A row that isn't overdue may give no colour at all or a different one. Both count as not
        // red.
        QCOMPARE(cor.isValid() && cor.value<QColor>() == QColor(Qt::red), vermelha);
    }

    // Closes the editor without saving and expects the same title to be current, though the list
    // may have been queried again meanwhile.
    void tituloAtualDepoisDoEditor()
    {
        auto lista = abrir();
        // The second row is chosen on purpose. From the first row, a list that jumped back to the
        // top would look right.
        lista->grade().definirLinhaAtual(1);
        const QString atual = lista->tituloAtual();
        testkit::FormDriver driver;
        // The handler is set before the click that opens the editor, so it is ready when the
        // window appears. It also closes the window, which lets the click handler finish.
        driver.quando<financeiro::TfrmLancamentoContaReceber>([](financeiro::TfrmLancamentoContaReceber &e) {
            QCOMPARE(e.windowTitle(), QStringLiteral("Contas a Receber [Alterar]"));
            e.btbtnFechar->click();
        });
        lista->btbtnAlterar->click();
        // The title comparison sits inside the handler, so without this check the test would pass
        // even if no editor had opened.
        QVERIFY(driver.cumprido());
        QCOMPARE(lista->tituloAtual(), atual);
    }

    // With no current title, neither button has anything to work on. No handler is registered, so
    // any window that opened would be an unexpected one.
    void listaVaziaNaoAbreEditor()
    {
        run(db(), "DELETE FROM CONTA_RECEBER");
        auto lista = abrir();
        testkit::FormDriver driver;
        lista->btbtnBaixar->click();
        lista->btbtnCancelaBaixa->click();
        QVERIFY(driver.inesperados().isEmpty());
    }

    void cancelarBaixa()
    {
        // A settled instalment of sale 57's plan: the reopen removes its
        // settlement row and the plan's credit of that instalment, nothing
        // else of the sale; the period stays.
        run(db(), "DELETE FROM CONTA_RECEBER");
        // n is due one day before OUTRA, so it is the first row of the list and the one selected
        // below.
        const int n = titulo("CONTA_RECEBER", "PARCELA", QDate(2024, 3, 10), "S", 100, 0, 100);
        titulo("CONTA_RECEBER", "OUTRA", QDate(2024, 3, 11), "N", 50, 50, 0);
        run(db(), "UPDATE CONTA_RECEBER SET NUMERO_PEDIDO = 57, PARCELA = 1, DIAS = 0 WHERE NR_DUPLICATA = ?", {n});
        // Used here only for the descriptions that tie CAIXA rows to sale 57. Building them
        // through the class keeps the test rows in step with its wording.
        const data::MovimentoFinanceiro venda(data::MovimentoFinanceiro::Origem::Venda, 57);
        // The settlement row, tied to the title by ID_CONTA_RECEBER.
        run(db(), "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, ID_CONTA_RECEBER, CREDITO, AUTOMATICO) VALUES "
                  "(1, 1, ?, 100, 'N')",
                  {n});
        // The plan's credit carries no title id. It is found through the sale number and the
        // description for instalment 1.
        run(db(), "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO) "
                  "VALUES (1, 1, 57, ?, 100, 'S')",
                  {venda.descricaoCaixa(1)});
        // Same sale, but with the description that names no instalment, so it must survive. Its
        // amount of 30 tells it apart from the two rows of 100.
        run(db(), "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO) "
                  "VALUES (1, 1, 57, ?, 30, 'S')",
                  {venda.descricaoCaixa()});
        auto lista = abrir();
        lista->dtedtDataInicial->setDate(QDate(2024, 3, 1));
        lista->dtedtDataFinal->setDate(QDate(2024, 3, 31));
        lista->btbtnFiltro->click();
        lista->grade().definirLinhaAtual(0);
        QCOMPARE(lista->tituloAtual(), QString::number(n));
        {
            // No answer is queued, so the question gets No. The block ends this object before the
            // next one is created for the Yes run.
            qel::msg::ScriptedAnswers caixas; // No: nothing
            lista->btbtnCancelaBaixa->click();
            QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Tem certeza que deseja cancelar a Baixa?")});
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 3);
        }
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        lista->btbtnCancelaBaixa->click();
        // The title is open again with its full value remaining: S with 0 left becomes N with 100
        // left.
        QCOMPARE(scalar(db(), "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS INTEGER) FROM CONTA_RECEBER WHERE "
                              "NR_DUPLICATA = ?",
                              {n})
                     .toString(),
                 QStringLiteral("N 100"));
        // LIST joins the credits of all rows left, so "30" alone shows that both rows of 100 are
        // gone and the third remains.
        QCOMPARE(scalar(db(), "SELECT LIST(CAST(CREDITO AS INTEGER)) FROM CAIXA").toString(), QStringLiteral("30"));
        QCOMPARE(lista->btbtnFiltro->text(), QStringLiteral("Remover Filtro"));
        QCOMPARE(lista->tituloAtual(), QString::number(n));
        // An open title: nothing asked.
        caixas.clear();
        lista->btbtnCancelaBaixa->click();
        QVERIFY(caixas.texts().isEmpty());
    }

    // Follows one title through settling and cancelling, and checks after each step how many
    // instalments count as received and whether the sale's money rows may be removed.
    void vendaComParcelaBaixadaNoBalcao()
    {
        // A sale whose plan title was settled at the desk counts as received
        // until the settlement is cancelled.
        run(db(), "DELETE FROM CONTA_RECEBER");
        const int n = titulo("CONTA_RECEBER", "VENDA 58", QDate(2024, 3, 10), "N", 100, 100, 0);
        // The dates agree with each other: 9 February 2024 plus 30 days is 10 March, the due date
        // given above.
        run(db(), "UPDATE CONTA_RECEBER SET NUMERO_PEDIDO = 58, PARCELA = 1, DIAS = 30, DATA_LANCAMENTO = '2024-02-09' "
                  "WHERE NR_DUPLICATA = ?",
                  {n});
        const data::MovimentoFinanceiro venda(data::MovimentoFinanceiro::Origem::Venda, 58);
        // Counts in a new transaction each time, so it sees what the windows have committed since
        // the last call.
        auto quitados = [&] {
            fb::Transaction tx(db());
            const int q = venda.quitados(tx);
            tx.commit();
            return q;
        };
        QCOMPARE(quitados(), 0);
        {
            // The editor is driven directly, without the list. PrepararOperacao() loads the title
            // for settling and must succeed before the window is used.
            auto editor = std::make_unique<financeiro::TfrmLancamentoContaReceber>();
            QVERIFY(editor->PrepararOperacao(QStringLiteral("Baixar"), QString::number(n)));
            editor->show();
            // Paid on the due date, so there are no days of delay.
            editor->dtedtDataPagamento->setDate(QDate(2024, 3, 10));
            editor->CalcularJuros();
            qel::msg::ScriptedAnswers caixas;
            editor->btbtnIncluir->click();
        }
        QCOMPARE(quitados(), 1);
        // Re-closing or deleting the sale removes its money rows first: refused.
        auto excluir = [&]() -> QString {
            fb::Transaction tx(db());
            try {
                venda.excluir(tx);
            } catch (const data::RecusaGravacao &r) {
                tx.rollback();
                return r.texto();
            }
            tx.rollback();
            return QString();
        };
        QCOMPARE(excluir(), QStringLiteral("Esta venda possui parcelas recebidas! Tecle <ENTER>."));
        auto lista = abrir();
        lista->grade().definirLinhaAtual(0);
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        lista->btbtnCancelaBaixa->click();
        // Cancelling takes the count from 1 back to 0, and the removal that was refused above is
        // now accepted.
        QCOMPARE(quitados(), 0);
        QCOMPARE(excluir(), QString());
    }

    // The payables list must show a title even when its supplier isn't registered, and must be
    // able to reopen it.
    void aPagarComFornecedorAusente()
    {
        const int n = titulo("CONTA_PAGAR", "SEM FORNECEDOR", kHoje.addDays(-1), "S", 10, 0, 10);
        // No supplier 999 is created here. With an inner join the title would vanish from the
        // list.
        run(db(), "UPDATE CONTA_PAGAR SET CODIGO_FOR = 999 WHERE NR_DUPLICATA = ?", {n});
        // A payable's settlement is a debit tied by ID_CONTA_PAGAR, where a receivable's is a
        // credit tied by ID_CONTA_RECEBER.
        run(db(), "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, ID_CONTA_PAGAR, DEBITO, AUTOMATICO) VALUES "
                  "(1, 1, ?, 10, 'N')",
                  {n});
        auto lista = abrir<TfrmControleContaPagar>();
        QCOMPARE(listados(*lista), QStringList{"SEM FORNECEDOR"});
        QCOMPARE(lista->grpbxPesquisa->title(), QStringLiteral("Pesquisar por (Data de Venc.)"));
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        // No row is selected first: the list holds one title, which is current from the start.
        lista->btbtnCancelaBaixa->click();
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_PAGAR WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("N"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }

    // The same checks run for both menu commands. Only the window type and its title differ.
    void menuAbreAsListasEAtualizaAsLuzes_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::newRow("a receber") << QString::fromLatin1(app::kCmdContasReceber);
        QTest::newRow("a pagar") << QString::fromLatin1(app::kCmdContasPagar);
    }
    void menuAbreAsListasEAtualizaAsLuzes()
    {
        QFETCH(QString, comando);
        run(db(), "DELETE FROM CONTA_RECEBER");
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        janela->AplicarAcesso(QString(150, 'S'));
        // Sets the starting point: with both title tables empty, both lights report that nothing
        // is due.
        janela->AtualizarAvisos();
        QVERIFY(janela->receberEmDia());
        QVERIFY(janela->pagarEmDia());
        testkit::FormDriver driver;
        QString titulo;
        // Written against the common base so that one handler serves both lists. The new titles
        // are inserted while the list is open, so only a refresh made after the command began can
        // notice them.
        auto fechar = [&](ControleTitulos &lista) {
            titulo = lista.windowTitle();
            // Entered meanwhile: an overdue title of each side.
            titulo_(lista.lado());
            lista.btbtnFechar->click();
        };
        if (comando == QLatin1String(app::kCmdContasReceber))
            driver.quando<TfrmControleContaReceber>([&](TfrmControleContaReceber &l) { fechar(l); });
        else
            driver.quando<TfrmControleContaPagar>([&](TfrmControleContaPagar &l) { fechar(l); });
        janela->executarComando(comando);
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, comando == QLatin1String(app::kCmdContasReceber) ? QStringLiteral("Controle de Contas a Receber")
                                                                          : QStringLiteral("Controle de Contas a Pagar"));
        // AtualizarAvisos() isn't called again here, so the change comes from running the command.
        // Both lights change whichever list was opened.
        QVERIFY(!janela->receberEmDia());
        QVERIFY(!janela->pagarEmDia());
    }

private:
    // The side is ignored and both tables get a title. Due today is enough to change the lights,
    // although linhasVermelhas() shows that such a title isn't painted red.
    void titulo_(financeiro::Lado)
    {
        titulo("CONTA_RECEBER", "VENCIDA", kHoje, "N", 10, 10, 0);
        titulo("CONTA_PAGAR", "VENCIDA", kHoje, "N", 10, 10, 0);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it, as
// the next line does.
QTEST_MAIN(TestControleTitulos)
#include "tst_controle_titulos.moc"
