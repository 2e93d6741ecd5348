// The sales reports: the status rule and the other shared filters, each
// report's query from its parameters, and its layouts rendered whole from a
// small shop database.

#include "CapturaRelatorio.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/FiltrosVenda.h"
#include "reports/untRelatorioOrcamento.h"
#include "reports/untRelatorioOrcamentoCliente.h"
#include "reports/untRelatorioOrcamentoFuncionario.h"
#include "reports/untRelatorioOrcamentoPeriodo.h"
#include "reports/untRelatorioOrcamentoProduto.h"
#include "reports/untRelatorioRankProduto.h"
#include "reports/untRelatorioVendaVendedor.h"
#include "reports/untReportOrcamentoCliente.h"
#include "reports/untReportOrcamentoFuncionario.h"
#include "reports/untReportOrcamentoPeriodo.h"
#include "reports/untReportOrcamentoProduto.h"
#include "reports/untReportOrcamentoVendedor.h"
#include "reports/untReportRankProduto.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace relatorios;
using shopsql::run;

namespace {

// Renders bound parameters as "name=value" pairs in the order they were bound, so a comparison
// also pins the binding order. Dates are written dd/MM/yyyy. A time gets the prefix "hora ", which
// tells a real QTime apart from the same text bound as a string: "hora 08:00" against "08:00".
QString parametrosTexto(const QList<QPair<QString, QVariant>> &parametros)
{
    QStringList texto;
    for (const auto &[nome, valor] : parametros) {
        QString v = valor.toString();
        if (valor.typeId() == QMetaType::QDate)
            v = valor.toDate().toString("dd/MM/yyyy");
        else if (valor.typeId() == QMetaType::QTime)
            v = "hora " + valor.toTime().toString("HH:mm");
        texto << nome + "=" + v;
    }
    return texto.join(", ");
}

// Works on any form with the two date fields of these names. The dates go in as raw text, so a
// test can also hand over an empty or impossible date and see how the form reacts.
template <class Form>
void periodo(Form &form, const QString &inicial, const QString &final_)
{
    form.dtedtDataInicial->setText(inicial);
    form.dtedtDataFinal->setText(final_);
}

// Checks the captured pages for layout faults and lists them all in one message. A failing
// QVERIFY2 returns only from this helper: the test is marked as failed, but the calling function
// carries on with its next line.
void semFalhas(const CapturaRelatorio &captura, const QString &nome)
{
    const QStringList falhas = testkit::falhasDeLayout(captura.paginas, nome);
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

// The same period that the form tests type as 01/03/2024 to 31/03/2024, for the tests that build a
// query directly.
const QDate kIni(2024, 3, 1), kFim(2024, 3, 31);

} // namespace

// All tests read one shop database, filled once before the first of them. The scenarios are kept
// apart by date: March 2024 for sales and quotes, January 2022 for the product without a supplier,
// June 2023 for the rank. A new row dated in one of these periods can change the expected texts of
// several reports.
class TestRelatoriosVendas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

private slots:
    // Runs once, before any test. The numbers below are chosen for the expectations further down,
    // so an amount, date or status changed here has to be followed through to the literal checks
    // and the files in reports/expected.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('CASA', 'CASA DAS FERRAMENTAS LTDA')");
        run(db, "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO, COMISSAO_FUNCIONARIO) VALUES (1, 'CARLOS VENDEDOR', 10)");
        run(db, "INSERT INTO USUARIO (ID_USUARIO, NOME, COMISSAO) VALUES (31, 'ANA', 5)");
        run(db, "INSERT INTO USUARIO (ID_USUARIO, NOME, COMISSAO) VALUES (32, 'BETO', 2)");
        // Customer 7 is tied to salesman 1 and customer 8 to nobody. The commission test depends
        // on that difference to see MARIA SOUZA left out.
        run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, ID_FUNCIONARIO) VALUES (7, 'JOÃO DA SILVA', 'S', 1)");
        run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (8, 'MARIA SOUZA', 'S')");
        run(db, "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO) VALUES (2, 'CHEQUE')");
        run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (10, 'AÇO FORTE LTDA')");
        run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (20, 'TINTAS BRASIL')");
        run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
        run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'TINTAS')");
        const char *produto = "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, CODIGO_FOR, PRECO_CUSTO) "
                              "VALUES (?, ?, ?, ?, ?)";
        // The cost of 20 comes back in the product report: two hammers sold give a total cost of
        // 40,00.
        run(db, produto, {"0001", "MARTELO", 1, 10, 20.0});
        run(db, produto, {"0002", "TINTA BRANCA", 2, 20, 30.0});
        run(db, produto, {"0003", "PREGO", 1, 10, 1.0});
        run(db, produto, {"0004", "ARRUELA", 1, 10, 0.5});
        // The quote inside the code would end a string literal if the code were pasted into SQL
        // text. Both this insert and the report filters have to bind it.
        run(db, produto, {"O'B", "PRODUTO COM ASPA", 1, 10, 2.0});
        const char *venda = "INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, HORA, DESCONTO, "
                            "TOTAL_VENDA, STATUS, DATA_FINALIZADO, NOTA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // 60 + 40 with a discount of 10 and a total of 90.
        run(db, venda, {1, 7, 31, 1, QDate(2024, 3, 5), QTime(10, 0), 10.0, 90.0, "FINALIZADO",
                        QDateTime(QDate(2024, 3, 5), QTime(10, 30)), "OBS 1"});
        // A zero-total open sale, with no discount at all.
        run(db, venda, {2, 8, 32, 2, QDate(2024, 3, 10), QTime(15, 0), QVariant(), 0.0, "ABERTO", QVariant(), QVariant()});
        // Recorded in February, finished in March.
        run(db, venda, {3, 7, 31, 1, QDate(2024, 2, 28), QTime(9, 0), 0.0, 50.0, "FINALIZADO",
                        QDateTime(QDate(2024, 3, 2), QTime(8, 0)), QVariant()});
        // A quote kept as a sale, told apart by its STATUS. The rows of the ORCAMENTO table
        // further down are separate and feed a different report.
        run(db, venda, {4, 8, 32, 1, QDate(2024, 3, 12), QTime(18, 0), 0.0, 30.0, "ORÇAMENTO", QVariant(), QVariant()});
        // A sale without items.
        run(db, venda, {5, 7, 31, 2, QDate(2024, 3, 20), QTime(11, 0), 0.0, 15.0, "ABERTO", QVariant(), "SEM ITENS"});
        const char *item = "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                           "DESCONTO_UNITARIO, ACRESCIMO_UNITARIO, TOTAL_UNITARIO, TIPO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // Sale 1 has items of 60 and 40, which add up to its total of 90 plus its discount of 10.
        // That lets the discount be shared out by each item's weight: 6 falls on the hammer and 4
        // on the paint.
        run(db, item, {1, "0001", "MARTELO", 1.0, 60.0, 0.0, 0.0, 60.0, "N"});
        run(db, item, {1, "0002", "TINTA BRANCA", 2.0, 20.0, 0.0, 0.0, 40.0, "N"});
        // Quantity zero on purpose: an average price taken as total divided by quantity would
        // divide by zero here.
        run(db, item, {2, "0004", "ARRUELA", 0.0, 0.0, 0.0, 0.0, 0.0, "N"});
        // A second hammer sale at 50 instead of 60. It gives the product report an average of 55
        // and the rank two rows for the same product.
        run(db, item, {3, "0001", "MARTELO", 1.0, 50.0, 0.0, 0.0, 50.0, "N"});
        // The one service item ('S') of the shop; the other items are 'N'. A filter on normal
        // items drops it.
        run(db, item, {4, "0003", "PREGO", 3.0, 10.0, 0.0, 0.0, 30.0, "S"});
        run(db, item, {4, "O'B", "PRODUTO COM ASPA", 1.0, 0.0, 0.0, 0.0, 0.0, "N"});

        // Stand-alone quotes: one with two items, one without items, one in April.
        const char *orcamento = "INSERT INTO ORCAMENTO (ID_ORCAMENTO, DATA_ORCAMENTO, NOME_CLIENTE, TOTAL_ORCAMENTO, "
                                "DESCONTO_ORCAMENTO) VALUES (?, ?, ?, ?, ?)";
        run(db, orcamento, {1, QDate(2024, 3, 5), "JOSÉ PEREIRA", 150.0, 0.0});
        // Has a discount but no items. It counts in the net value of a period that prints, yet
        // cannot make a report by itself.
        run(db, orcamento, {2, QDate(2024, 3, 6), "ANA PAULA", 80.0, 5.0});
        // Lies outside March, and its 999 would stand out at once in a total that let it in.
        run(db, orcamento, {3, QDate(2024, 4, 10), "FORA DO PERÍODO", 999.0, 0.0});
        const char *itemOrc = "INSERT INTO ITEM_ORCAMENTO (ID_ORCAMENTO, DESCRICAO_PROD, QUANTIDADE, DESC_MEDIDA, "
                              "VALOR_UNITARIO, TOTAL_UNITARIO) VALUES (?, ?, ?, ?, ?, ?)";
        run(db, itemOrc, {1, "PORTÃO DE FERRO", 1.0, "2,00 x 1,00", 100.0, 100.0});
        run(db, itemOrc, {1, "GRADE DE JANELA", 2.0, QVariant(), 25.0, 50.0});
        run(db, itemOrc, {3, "CORRIMÃO", 1.0, QVariant(), 999.0, 999.0});

        // January 2022: a product without a supplier (the product form requires one).
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO) VALUES ('SEMF', 'SEM FORNECEDOR', 1)");
        // The only sale of January 2022, so a report that loses its single item has nothing left
        // to print.
        run(db, venda, {101, 7, 31, 1, QDate(2022, 1, 10), QTime(9, 0), 0.0, 5.0, "ABERTO", QVariant(), QVariant()});
        run(db, item, {101, "SEMF", "SEM FORNECEDOR", 1.0, 5.0, 0.0, 0.0, 5.0, "N"});

        // Rank: three groups of 40 products, all in one sale of June 2023.
        for (int g = 0; g < 3; ++g)
            run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (?, ?)", {11 + g, QStringLiteral("GRUPO %1").arg(QChar('A' + g))});
        run(db, venda, {100, 8, 32, 1, QDate(2023, 6, 15), QTime(9, 0), 0.0, 0.0, "FINALIZADO", QVariant(), QVariant()});
        // Integer division puts 1 to 40 in group 11, 41 to 80 in group 12 and 81 to 120 in group
        // 13. The quantity equals i, so within a group the best seller has the highest code, the
        // reverse of code order. A rank that forgot to sort by quantity would therefore show.
        for (int i = 1; i <= 120; ++i) {
            // Padded to three digits, so 7 becomes R007 and the codes sort as text in the same
            // order as their numbers.
            const QString codigo = QStringLiteral("R%1").arg(i, 3, 10, QChar('0'));
            run(db, produto, {codigo, QStringLiteral("RANK %1").arg(i), 11 + (i - 1) / 40, 10, 1.0});
            run(db, item, {100, codigo, QStringLiteral("RANK %1").arg(i), double(i), 2.0, 0.0, 0.0, 2.0 * i, "N"});
        }
    }

    // ---------------------------------------------------------------- shared filters

    void statusRule_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parametros");
        QTest::addColumn<QString>("sufixo");
        const QString p = "pDataIni=01/03/2024, pDataFim=31/03/2024";
        QTest::newRow("all") << 0 << "x where V.DATA between :pDataIni and :pDataFim" << p << "";
        // The status parameter is bound before the dates. The title says ABERTA where the stored
        // value is ABERTO, so the two texts cannot be swapped for each other.
        QTest::newRow("open") << 1 << "x where V.STATUS = :STATUS and V.DATA between :pDataIni and :pDataFim"
                              << "STATUS=ABERTO, " + p << " - Status : ABERTA";
        // The finishing moment carries a time. Without the cast, a sale finished at 10:30 on 31/03
        // would lie after the plain date 31/03 and fall out of the period.
        QTest::newRow("finished: the day it was finished")
            << 2 << "x where V.STATUS = :STATUS and CAST(V.DATA_FINALIZADO AS DATE) between :pDataIni and :pDataFim"
            << "STATUS=FINALIZADO, " + p << " - Status : FINALIZADA";
        // Filters like the other states but adds nothing to the title.
        QTest::newRow("quote") << 3 << "x where V.STATUS = :STATUS and V.DATA between :pDataIni and :pDataFim"
                               << "STATUS=ORÇAMENTO, " + p << "";
    }
    void statusRule()
    {
        QFETCH(int, status);
        QFETCH(QString, sql);
        QFETCH(QString, parametros);
        QFETCH(QString, sufixo);
        // The false says that the base text has no condition yet, so the first filter opens with
        // "where" and the following ones with "and". The item type test passes true and gets "and"
        // straight away.
        ConsultaRelatorio c("x", false);
        filtrarStatus(c, status, kIni, kFim);
        QCOMPARE(c.sql(), sql);
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
        QCOMPARE(sufixoStatus(status), sufixo);
    }

    void hourWindow_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("condicao");
        QTest::addColumn<QString>("mensagem");
        // "  :  " is the text of an hour field left blank: the mask keeps its colon, so a blank
        // field is not an empty string.
        QTest::newRow("both blank") << "  :  " << "  :  " << true << "" << "";
        QTest::newRow("only one filled: no window") << "08:00" << "  :  " << true << "" << "";
        // The expected text joins the condition and its parameters with a bar, so one column
        // covers both.
        QTest::newRow("both") << "08:00" << "12:30" << true
                              << " where V.HORA between :pHoraIni and :pHoraFim|pHoraIni=hora 08:00, pHoraFim=hora 12:30"
                              << "";
        // The message quotes the text as typed. The window must then add no condition, even though
        // the test still hands it to the filter.
        QTest::newRow("invalid hour") << "25:00" << "12:30" << false << "" << "'25:00' não é uma hora válida.";
    }
    void hourWindow()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(bool, ok);
        QFETCH(QString, condicao);
        QFETCH(QString, mensagem);
        const JanelaHoras horas = lerHoras(inicial, final_);
        QCOMPARE(horas.ok, ok);
        QCOMPARE(horas.mensagem, mensagem);
        ConsultaRelatorio c("", false);
        filtrarHoras(c, horas);
        // With nothing bound the result counts as empty; otherwise the SQL and the parameters are
        // compared together.
        QCOMPARE(c.parametros().isEmpty() ? QString() : c.sql() + "|" + parametrosTexto(c.parametros()), condicao);
    }

    void itemType_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::newRow("0: normal") << "0" << "N";
        QTest::newRow("1: services") << "1" << "S";
        // An empty expected value stands for no condition at all, which is not the same as a
        // condition on an empty type.
        QTest::newRow("2: every item") << "2" << "";
        // Clearing the field does not mean every item. It filters on 'E', as does a value outside
        // 0 to 2, and no item in this shop has that type.
        QTest::newRow("emptied") << "" << "E";
        QTest::newRow("anything else") << "7" << "E";
    }
    void itemType()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, valor);
        ConsultaRelatorio c("", true);
        filtrarTipoItem(c, tipo);
        QCOMPARE(c.sql(), valor.isEmpty() ? QString() : QStringLiteral(" and I.TIPO = :TIPO"));
        QCOMPARE(parametrosTexto(c.parametros()), valor.isEmpty() ? QString() : "TIPO=" + valor);
    }

    void netItemValue_data()
    {
        QTest::addColumn<QVariant>("desconto");
        QTest::addColumn<double>("totalVenda");
        QTest::addColumn<double>("totalItem");
        QTest::addColumn<double>("liquido");
        // The item bears its share of the sale's discount: 60 out of 90 + 10 = 100 takes 6 of the
        // 10, leaving 54. The next row is the other item of the same sale, and the two nets add up
        // to the 90 charged.
        QTest::newRow("60 of 100, discount 10") << QVariant(10.0) << 90.0 << 60.0 << 54.0;
        QTest::newRow("40 of 100, discount 10") << QVariant(10.0) << 90.0 << 40.0 << 36.0;
        // Total plus discount is 0 here, so a share worked out by plain division would have a zero
        // divisor. The result has to be 0, not an error or NULL.
        QTest::newRow("zero-total sale") << QVariant(0.0) << 0.0 << 0.0 << 0.0;
        // In SQL, arithmetic with NULL gives NULL, so a sale stored without a discount would lose
        // its net value unless the NULL is turned into 0.
        QTest::newRow("NULL discount counts 0") << QVariant() << 50.0 << 50.0 << 50.0;
    }
    void netItemValue()
    {
        QFETCH(QVariant, desconto);
        QFETCH(double, totalVenda);
        QFETCH(double, totalItem);
        QFETCH(double, liquido);
        // Runs the SQL expression in the database itself. The expression names its columns through
        // the aliases V and I, so two one-row subqueries on RDB$DATABASE play the sale and the
        // item. The casts give each parameter a type, which Firebird cannot work out for a bare
        // marker in a select list. The values follow the order of the markers: discount, sale
        // total, item total.
        const QVariant valor = shopsql::scalar(
            m_loja->conexao(),
            "select " + valorLiquidoItem() + " from (select cast(? as double precision) as DESCONTO, cast(? as double "
            "precision) as TOTAL_VENDA from RDB$DATABASE) V, (select cast(? as double precision) as TOTAL_UNITARIO "
            "from RDB$DATABASE) I",
            {desconto, totalVenda, totalItem});
        // Must come before the comparison: a NULL converts to 0.0 and would pass as the right
        // answer for the zero-total sale.
        QVERIFY(!valor.isNull());
        QCOMPARE(valor.toDouble(), liquido);
    }

    // ---------------------------------------------------------------- sales of a period

    void salesByPeriodQuery_data()
    {
        QTest::addColumn<QStringList>("codigos"); // group, product, customer, supplier
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("parametros");
        const QString p = "pDataIni=01/03/2024, pDataFim=31/03/2024";
        QTest::newRow("by sale, no codes") << QStringList{"", "", "", ""} << 0
                                           << "V.DATA between :pDataIni and :pDataFim order by V.ID_CONTROLE, I.DESCRICAO_PROD"
                                           << p;
        // All four codes at once fix the order of conditions and parameters: group, product,
        // customer, supplier, and the period last. Grouping by supplier puts its name ahead of the
        // sale number in the sort, so the rows of one supplier stay together.
        QTest::newRow("every code, by supplier")
            << QStringList{"1", "0001", "7", "10"} << 2
            << "P.COD_GRUPO = :COD_GRUPO and P.ID_PRODUTO = :ID_PRODUTO and C.CODIGO_CLI = :CODIGO_CLI and P.CODIGO_FOR = "
               ":CODIGO_FOR and V.DATA between :pDataIni and :pDataFim order by FORN.NOME_FOR, V.ID_CONTROLE, I.DESCRICAO_PROD"
            << "COD_GRUPO=1, ID_PRODUTO=0001, CODIGO_CLI=7, CODIGO_FOR=10, " + p;
        QTest::newRow("by customer") << QStringList{"", "", "", ""} << 1
                                     << "order by C.NOME_CLI, V.ID_CONTROLE, I.DESCRICAO_PROD" << p;
        QTest::newRow("by group") << QStringList{"", "", "", ""} << 3
                                  << "order by G.DESCRICAO, V.ID_CONTROLE, I.DESCRICAO_PROD" << p;
    }
    void salesByPeriodQuery()
    {
        QFETCH(QStringList, codigos);
        QFETCH(int, agrupar);
        QFETCH(QString, fim);
        QFETCH(QString, parametros);
        const ConsultaRelatorio c = TfrmReportOrcamentoPeriodo::consulta(kIni, kFim, codigos[0], codigos[1], codigos[2],
                                                                         codigos[3], agrupar, 0);
        // Only the tail is compared, from the filters to the sort. The select list and joins can
        // change without touching the rows above; on failure the whole SQL is printed.
        QVERIFY2(c.sql().endsWith(fim), qPrintable(c.sql()));
        // Built from the same function that netItemValue runs in the database, so the arithmetic
        // proved there is the arithmetic this report uses.
        QVERIFY(c.sql().contains(valorLiquidoItem() + " AS TOTAL_LIQUIDO"));
        // Company data stays out of the sales query, where a join to it could make the number of
        // rows depend on that table.
        QVERIFY(!c.sql().contains("DADOSEMPRESA"));
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void salesByPeriod_data()
    {
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("by sale") << 0 << 0 << "vendas_periodo.txt";
        QTest::newRow("by customer") << 1 << 0 << "vendas_periodo_cliente.txt";
        QTest::newRow("by supplier") << 2 << 0 << "vendas_periodo_fornecedor.txt";
        QTest::newRow("by group") << 3 << 0 << "vendas_periodo_grupo.txt";
        // The February sale finished in March is in; the sale date decides otherwise.
        QTest::newRow("finished") << 0 << 2 << "vendas_periodo_finalizada.txt";
    }
    // Drives the report as a user would, from the form's fields to the printed text. The capture
    // is created before the click and is never handed to the form; it picks up the print by
    // itself.
    void salesByPeriod()
    {
        QFETCH(int, agrupar);
        QFETCH(int, status);
        QFETCH(QString, esperado);
        CapturaRelatorio captura;
        TfrmRelatorioOrcamentoPeriodo form;
        periodo(form, "01/03/2024", "31/03/2024");
        // The button ids are the same numbers that the query takes for grouping and status.
        // QButtonGroup returns a null pointer for an id it does not have, so removing or
        // renumbering an option would crash here instead of failing a check.
        form.rdgrpAgrupar->button(agrupar)->setChecked(true);
        form.rdgrpStatus->button(status)->setChecked(true);
        form.btbtnImprimir->click();
        // Checked first, because QCOMPARE leaves the test on failure and the stored text is then
        // not compared with a report that did not print.
        QCOMPARE(captura.vezes, 1);
        golden::comparar(captura.texto, "reports/expected/" + esperado);
        // Cuts ".txt" off the file name to get the name used for the layout check.
        semFalhas(captura, esperado.chopped(4));
    }

    void salesByPeriodCodes_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("vezes");
        QTest::newRow("group not found") << "grupo" << "9" << "Grupo não encontrado! Verifique." << 0;
        QTest::newRow("product with a quote, bound") << "produto" << "O'B" << "" << 1;
        // A lone quote in an unknown code must end in the ordinary "not found" message, not in an
        // SQL error.
        QTest::newRow("product not found") << "produto" << "X'" << "Produto não encontrado! Informe corretamente." << 0;
        // Supplier 20 has TINTA BRANCA in sale 1, so the report prints, and the hammer of supplier
        // 10 from the same sale stays out.
        QTest::newRow("supplier without sales")
            << "fornecedor" << "20" << "" << 1;
    }
    void salesByPeriodCodes()
    {
        QFETCH(QString, campo);
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        QFETCH(int, vezes);
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioOrcamentoPeriodo form;
        form.show();
        periodo(form, "01/03/2024", "31/03/2024");
        // A field other than "grupo" or "produto" means the supplier here, so a new row for
        // another field needs its own branch.
        CampoCodigo &c = campo == "grupo"     ? *form.cmbedtCodigoGrupo
                         : campo == "produto" ? *form.cmbedtCodigoProduto
                                              : *form.cmbedtCodigoFornecedor;
        c.codigo->setText(codigo);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, vezes);
        // Compares the whole list of messages, so an extra box fails the test as much as an absent
        // one. A report that prints must raise none.
        QCOMPARE(caixas.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        // The typed code stays in the field after a failed search, so the user can correct it.
        QCOMPARE(c.codigo->text(), codigo);
        if (vezes && campo == "produto")
            QVERIFY(captura.texto.contains("PRODUTO COM ASPA") && !captura.texto.contains("MARTELO"));
        if (vezes && campo == "fornecedor")
            QVERIFY(captura.texto.contains("TINTA BRANCA") && !captura.texto.contains("MARTELO"));
    }

    void productWithoutSupplierDropsOut()
    {
        // Kept as the shop always had it: the sales of a period join the supplier.
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmReportOrcamentoPeriodo periodoVendas;
        // Empty codes, grouping 0 and status 0 set no filter beyond the dates. The report comes
        // out empty through the supplier join alone.
        periodoVendas.Imprimir("01/01/2022", "31/01/2022", "", "", "", "", 0, 0);
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), QStringList{"Não existem vendas sobre os parametros informados! Tecle <ENTER>."});
        TfrmReportOrcamentoProduto porProduto;
        porProduto.Imprimir("01/01/2022", "31/01/2022", "", "  :  ", "  :  ", 0);
        // Still 1 and not 2: the first report printed nothing, so this is the only print the
        // capture has counted.
        QCOMPARE(captura.vezes, 1);
        QVERIFY(captura.texto.contains("SEM FORNECEDOR"));
    }

    void salesByPeriodBadPeriod_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("mensagem");
        // The three rows stop at different points: a date left out, a date that does not exist,
        // and a valid period whose query finds nothing. Each has its own message, and none may
        // print.
        QTest::newRow("empty") << "01/03/2024" << "" << "Informe o período corretamente! Tecle <ENTER>";
        QTest::newRow("invalid") << "01/03/2024" << "32/03/2024" << "'32/03/2024' não é uma data válida.";
        QTest::newRow("no sales") << "01/01/2023" << "31/01/2023"
                                  << "Não existem vendas sobre os parametros informados! Tecle <ENTER>.";
    }
    void salesByPeriodBadPeriod()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, mensagem);
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioOrcamentoPeriodo form;
        periodo(form, inicial, final_);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), QStringList{mensagem});
    }

    // ---------------------------------------------------------------- per user, per salesman

    void salesByUserQuery_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("horaIni");
        QTest::addColumn<QString>("horaFim");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("parametros");
        const QString p = "pDataIni=01/03/2024, pDataFim=31/03/2024";
        // The two spaces before "and" are real: the base text ends in a space and the filter
        // brings its own. The comparison is literal, so tidying either side breaks this row.
        QTest::newRow("all") << "" << "  :  " << "  :  " << 0
                             << "V.CODIGO_CLI = C.CODIGO_CLI  and V.DATA between :pDataIni and :pDataFim order by U.NOME, V.DATA"
                             << p;
        QTest::newRow("one hour only: no window")
            << "31" << "08:00" << "  :  " << 0
            << "and V.ID_USUARIO = :ID_USUARIO and V.DATA between :pDataIni and :pDataFim order by U.NOME, V.DATA"
            << "ID_USUARIO=31, " + p;
        // The hours come before the status and the date, in both the SQL and the bound values. The
        // finishing day replaces the sale date, but the window still looks at the hour of the
        // sale.
        QTest::newRow("hours and finished")
            << "" << "08:00" << "12:00" << 2
            << "and V.HORA between :pHoraIni and :pHoraFim and V.STATUS = :STATUS and CAST(V.DATA_FINALIZADO AS DATE) "
               "between :pDataIni and :pDataFim order by U.NOME, V.DATA"
            << "pHoraIni=hora 08:00, pHoraFim=hora 12:00, STATUS=FINALIZADO, " + p;
    }
    void salesByUserQuery()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, horaIni);
        QFETCH(QString, horaFim);
        QFETCH(int, status);
        QFETCH(QString, fim);
        QFETCH(QString, parametros);
        const auto c = TfrmReportOrcamentoFuncionario::consulta(kIni, kFim, usuario, horaIni, horaFim, status);
        // The result can be empty, so it is tested before anything is read through it.
        QVERIFY(c);
        QVERIFY2(c->sql().endsWith(fim), qPrintable(c->sql()));
        QCOMPARE(parametrosTexto(c->parametros()), parametros);
    }

    void salesByUser()
    {
        CapturaRelatorio captura;
        TfrmRelatorioOrcamentoFuncionario form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        golden::comparar(captura.texto, "reports/expected/vendas_usuario.txt");
        semFalhas(captura, "vendas_usuario");

        // A morning window on every day of the period: only the sale at 10:00, not the one at 11:00.
        form.mskedtHoraInicial->setText("08:00");
        form.mskedtHoraFinal->setText("10:30");
        form.btbtnImprimir->click();
        // The counter adds up over both clicks, while the text holds the latest print only. That
        // is why BETO, whose sales are at 15:00 and 18:00, can be checked as absent below.
        QCOMPARE(captura.vezes, 2);
        QVERIFY(captura.texto.contains("Período 01/03/2024 08:00 até 31/03/2024 10:30"));
        QVERIFY2(captura.texto.contains("Qtd. Itens : 1") && !captura.texto.contains("BETO"), qPrintable(captura.texto));
    }

    void salesByUserInvalidHour()
    {
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioOrcamentoFuncionario form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.mskedtHoraInicial->setText("25:00");
        form.mskedtHoraFinal->setText("12:00");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), QStringList{"'25:00' não é uma hora válida."});
    }

    void commission()
    {
        // Only the customer with a salesman counts, whatever the sale's status.
        CapturaRelatorio captura;
        TfrmRelatorioVendaVendedor form;
        // Starts in February to take in sale 3, recorded on 28/02. Customer 7 then has finished
        // and open sales side by side.
        periodo(form, "01/02/2024", "31/03/2024");
        form.cmbedtCodigoFuncionario->codigo->setText("1");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // Only the code was typed; the name next to it has to be looked up by the time the report
        // prints.
        QCOMPARE(form.cmbedtCodigoFuncionario->descricao->text(), QStringLiteral("CARLOS VENDEDOR"));
        QVERIFY(!captura.texto.contains("MARIA SOUZA"));
        golden::comparar(captura.texto, "reports/expected/comissao_vendedor.txt");
        semFalhas(captura, "comissao_vendedor");
        const ConsultaRelatorio c = TfrmReportOrcamentoVendedor::consulta(kIni, kFim, "1");
        // Looks for the word in the entire SQL, so even selecting a column with STATUS in its name
        // would fail here.
        QVERIFY(!c.sql().contains("STATUS"));
    }

    void commissionSalesmanNotFound()
    {
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioVendaVendedor form;
        form.show();
        // Qt reports a focus widget only while one of the application's windows is active. Without
        // this wait the last comparison could fail although the form had set the focus.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        periodo(form, "01/03/2024", "31/03/2024");
        form.cmbedtCodigoFuncionario->codigo->setText("5");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), QStringList{"Vendedor não encontrado! Informe corretamente."});
        // After the message the cursor goes back to the code field that has to be corrected.
        QCOMPARE(QApplication::focusWidget(), form.cmbedtCodigoFuncionario->codigo);
    }

    // ---------------------------------------------------------------- per customer, per product

    void salesByCustomerQuery()
    {
        const ConsultaRelatorio c = TfrmReportOrcamentoCliente::consulta(kIni, kFim, "2", "8", 1, 1);
        // Joining the items repeats a sale once per item: sale 1 would appear twice. DISTINCT
        // folds the repeats back into one line.
        QVERIFY(c.sql().startsWith("Select DISTINCT "));
        QVERIFY2(c.sql().endsWith("V.COD_PAGAMENTO = F.COD_PAGAMENTO  and F.COD_PAGAMENTO = :COD_PAGAMENTO and C.CODIGO_CLI "
                                  "= :CODIGO_CLI and V.STATUS = :STATUS and V.DATA between :pDataIni and :pDataFim order "
                                  "by C.NOME_CLI, V.DATA"),
                 qPrintable(c.sql()));
        QCOMPARE(parametrosTexto(c.parametros()),
                 QStringLiteral("COD_PAGAMENTO=2, CODIGO_CLI=8, STATUS=ABERTO, pDataIni=01/03/2024, pDataFim=31/03/2024"));
        // Grouping 0 sorts by the payment form instead of the customer, and empty codes leave both
        // code filters out.
        QVERIFY(TfrmReportOrcamentoCliente::consulta(kIni, kFim, "", "", 0, 0).sql().endsWith(" order by F.DESCRICAO, V.DATA"));
    }

    void salesByCustomer_data()
    {
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("by payment form") << 0 << "vendas_cliente_pagamento.txt";
        QTest::newRow("by customer") << 1 << "vendas_cliente.txt";
    }
    void salesByCustomer()
    {
        // One line per sale, and a sale without items is not there.
        QFETCH(int, agrupar);
        QFETCH(QString, esperado);
        CapturaRelatorio captura;
        TfrmRelatorioOrcamentoCliente form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.rdgrpAgrupar->button(agrupar)->setChecked(true);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // "SEM ITENS" is the note stored on sale 5, the one March sale that has no items.
        QVERIFY(!captura.texto.contains("SEM ITENS"));
        golden::comparar(captura.texto, "reports/expected/" + esperado);
        semFalhas(captura, esperado.chopped(4));
    }

    void salesByProduct()
    {
        CapturaRelatorio captura;
        TfrmRelatorioOrcamentoProduto form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // ARRUELA sold 0 in all: its average price prints 0 instead of failing the report.
        QVERIFY(captura.texto.contains("0004 | ARRUELA | 0,000 | 0,50 | 0,00 | 0,00 | 0,00"));
        golden::comparar(captura.texto, "reports/expected/vendas_produto.txt");
        semFalhas(captura, "vendas_produto");
    }

    void salesByProductFinished()
    {
        // The finishing day alone decides: the February sale finished in March counts.
        const auto c = TfrmReportOrcamentoProduto::consulta(kIni, kFim, "0001", "  :  ", "  :  ", 2);
        QVERIFY(c);
        // The finishing date condition reads "AS DATE) between", so this text appears only if the
        // sale date is filtered as well. That would throw out sale 3, recorded on 28/02 and
        // finished on 02/03.
        QVERIFY(!c->sql().contains("V.DATA between"));
        CapturaRelatorio captura;
        TfrmRelatorioOrcamentoProduto form;
        periodo(form, "01/03/2024", "31/03/2024");
        form.cmbedtCodigoProduto->codigo->setText("0001");
        form.rdgrpStatus->button(2)->setChecked(true);
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // Sales 1 and 3 sold one hammer each, at 60 and 50: quantity 2, unit cost 20, total cost
        // 40, average price 55, total 110. The 60 goes in whole; the discount of sale 1 is not
        // shared out in this report.
        QVERIFY2(captura.texto.contains("0001 | MARTELO | 2,000 | 20,00 | 40,00 | 55,00 | 110,00"), qPrintable(captura.texto));
        QVERIFY(captura.texto.contains(" - Status : FINALIZADA"));
    }

    // ---------------------------------------------------------------- quotes, rank

    void quotes()
    {
        CapturaRelatorio captura;
        TfrmRelatorioOrcamento form;
        form.show();
        // On opening, both dates are today's. The test checks that before it overwrites them with
        // the period of the shop data.
        QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
        QCOMPARE(form.dtedtDataFinal->date(), QDate::currentDate());
        periodo(form, "01/03/2024", "31/03/2024");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        // The item texts print; the net value is every quote of the period, the one without items too.
        QVERIFY(captura.texto.contains("PORTÃO DE FERRO"));
        // 150 + 80 = 230. The stored totals are added as they stand, so the discount of 5 on the
        // second quote is not taken off again.
        QVERIFY2(captura.texto.contains("Valor Líquido : | R$ 230,00"), qPrintable(captura.texto));
        golden::comparar(captura.texto, "reports/expected/orcamentos.txt");
        semFalhas(captura, "orcamentos");
    }

    void quotesNone()
    {
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioOrcamento form;
        form.show();
        // A report needs at least one item line. Quote 2 alone gives none, so the message appears
        // although the period does contain a quote.
        periodo(form, "06/03/2024", "06/03/2024"); // only the quote without items
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 0);
        QCOMPARE(caixas.texts(), QStringList{"Não existem Orçamentos sobre os parametros informados! Tecle <ENTER>."});
    }

    void rankQuery_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<bool>("comPeriodo");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QString>("parametros");
        // Unit price is part of the grouping, so a product sold at two prices takes two rows. The
        // group name sorts ahead of the quantity, and ROWS cuts the list after that sort. The
        // limit is bound last, after any filters.
        const QString ordem = " group by G.DESCRICAO, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, I.VALOR_UNITARIO order by "
                              "G.DESCRICAO, QUANT DESC ROWS 1 TO :LINHAS";
        QTest::newRow("no period, normal items") << "" << "0" << false << "P.COD_GRUPO = G.COD_GRUPO  and I.TIPO = :TIPO" + ordem
                                                 << "TIPO=N, LINHAS=50";
        QTest::newRow("group, all items, period")
            << "11" << "2" << true << "and P.COD_GRUPO = :COD_GRUPO and V.DATA between :pDataIni and :pDataFim" + ordem
            << "COD_GRUPO=11, pDataIni=01/03/2024, pDataFim=31/03/2024, LINHAS=50";
    }
    void rankQuery()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, tipo);
        QFETCH(bool, comPeriodo);
        QFETCH(QString, fim);
        QFETCH(QString, parametros);
        // The period is optional as a pair: either both dates reach the query or neither does.
        const auto p = comPeriodo ? std::optional{std::pair{kIni, kFim}} : std::nullopt;
        const ConsultaRelatorio c = TfrmReportRankProduto::consulta(grupo, tipo, p, 50);
        QVERIFY2(c.sql().endsWith(fim), qPrintable(c.sql()));
        QCOMPARE(parametrosTexto(c.parametros()), parametros);
    }

    void rankLimitIsTheWholeList()
    {
        // 50 rows over three groups of 40: the first group whole, 10 of the second, none of the third.
        CapturaRelatorio captura;
        TfrmRelatorioRankProduto form;
        // The form starts with 50 rows and type 0, normal items. The test leaves both alone, so
        // the counts below rest on these defaults.
        QCOMPARE(form.crrncedtQuantidade->value().toDouble(), 50.0);
        QCOMPARE(form.edtTipo->text(), QStringLiteral("0"));
        periodo(form, "01/06/2023", "30/06/2023");
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, 1);
        QCOMPARE(captura.texto.count("Total Item : 40"), 1);
        QCOMPARE(captura.texto.count("Total Item : 10"), 1);
        // R120 has the highest quantity of all and still does not print: the list is filled group
        // by group, and A and B use up the 50 rows. The rank is not the 50 best sellers of the
        // shop.
        QVERIFY(!captura.texto.contains("GRUPO C"));
        QVERIFY(captura.texto.contains("Quant.: 50"));
        // By quantity, highest first: R040 heads group A, R080 group B.
        QVERIFY(captura.texto.indexOf("R040 |") < captura.texto.indexOf("R001 |"));
        golden::comparar(captura.texto, "reports/expected/rank_produtos.txt");
        semFalhas(captura, "rank_produtos");
    }

    void rankEdges_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<int>("vezes");
        QTest::newRow("type emptied: 'E' items, none") << "" << 50 << "30/06/2023" << 0;
        // A limit of zero rows is treated like an empty result, with the same message and no
        // print.
        QTest::newRow("quantity below 1") << "0" << 0 << "30/06/2023" << 0;
        // With the final date blank the first date is ignored too, so sales of every year come in.
        // The limit of 500 is well above the number of rows and cuts nothing.
        QTest::newRow("one date only: no period") << "2" << 500 << "" << 1;
    }
    void rankEdges()
    {
        QFETCH(QString, tipo);
        QFETCH(int, linhas);
        QFETCH(QString, final_);
        QFETCH(int, vezes);
        CapturaRelatorio captura;
        qel::msg::ScriptedAnswers caixas;
        TfrmRelatorioRankProduto form;
        periodo(form, "01/06/2023", final_);
        form.edtTipo->setText(tipo);
        form.crrncedtQuantidade->setValue(double(linhas));
        form.btbtnImprimir->click();
        QCOMPARE(captura.vezes, vezes);
        QCOMPARE(caixas.texts(), vezes ? QStringList()
                                       : QStringList{"Não existem itens sobre os parametros informados! Tecle <ENTER>."});
        if (vezes) {
            // Every date, and one row per unit price: MARTELO sold at 60 and at 50.
            QVERIFY(captura.texto.contains("Quant.: 127"));
            // The bars on both sides match the complete cell, so a longer description containing
            // the word would not count.
            QCOMPARE(captura.texto.count("| MARTELO |"), 2);
        }
    }

    // Releases the shop database as soon as the last test has run, while the application object
    // still exists.
    void cleanupTestCase() { m_loja.reset(); }
};

// Supplies the main function and the application object that the forms need. The class has
// Q_OBJECT inside a .cpp file, so its generated moc code has to be included after it, at the end.
QTEST_MAIN(TestRelatoriosVendas)
#include "tst_relatorios_vendas.moc"
