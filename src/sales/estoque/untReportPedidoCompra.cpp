/*
 * Prints one purchase order split by supplier. The page layout is built once, when the object is
 * created, and reused for each order; printing turns the order's number into a query parameter and
 * passes the query, the dataset and the layout to the shared preview routine. Layout and query
 * depend on each other: the bracketed names must match the query's columns or the declared sums,
 * and the grouping relies on the query's sort order.
 */
#include "sales/estoque/untReportPedidoCompra.h"

#include "data/untDados.h"
#include "kit/documento/ConsultasEstoque.h"
#include "kit/impressao/FonteRelatorio.h"

#include <QWidget>

using namespace qel::report;

namespace {

// A4 is 210 mm wide, so 210 - 10 - 10 = 190. The six columns below fill it exactly: 30 + 30 + 70 +
// 18 + 20 + 22.
constexpr double kLargura = 190; // A4 portrait less 10 mm each side
const QString kValor = QStringLiteral("#,0.00");

Report layout()
{
    Report r;
    r.title = QStringLiteral("PEDIDO DE COMPRA");
    r.page.paper = PaperSize::A4;
    r.page.marginLeft = r.page.marginRight = r.page.marginTop = r.page.marginBottom = 10;

    // Each supplier's part starts a page of its own.
    Band &grupo = r.addBand(BandKind::GroupHeader, 34, QStringLiteral("Fornecedor"));
    // A new group starts when this value changes from one row to the next, so the rows must arrive
    // sorted by supplier name; unsorted, one supplier would be split over several pages. Suppliers
    // with the same name share one group.
    grupo.groupKey = QStringLiteral("[NOME_FORNECEDOR]");
    grupo.newPageBefore = true;
    grupo.add(Element::textAt(0, 0, 95, 5, QStringLiteral("Nº Pedido : [ID_PEDIDO]")))
        .add(Element::textAt(95, 0, 95, 5, QStringLiteral("Data Emissão : [DATA_EMISSAO]")).alignRight())
        .add(Element::textAt(0, 7, kLargura, 9, QStringLiteral("Pedido de Compra"))
                 .bold()
                 .size(14)
                 .alignCenter()
                 .middle()
                 .framed())
        .add(Element::textAt(0, 19, kLargura, 5, QStringLiteral("Emitido por : [RAZAO]")))
        .add(Element::textAt(0, 26, kLargura, 5, QStringLiteral("Para : [NOME_FORNECEDOR]")));
    Band &cabecas = r.addBand(BandKind::Child, 7, QStringLiteral("Colunas"));
    // Ties the column headings to the group header by its name, so this text must equal the one
    // given to that band.
    cabecas.parent = QStringLiteral("Fornecedor");
    cabecas.add(Element::textAt(0, 1, 30, 5, QStringLiteral("Código")).bold())
        .add(Element::textAt(30, 1, 30, 5, QStringLiteral("Cód. Fornec.")).bold())
        .add(Element::textAt(60, 1, 70, 5, QStringLiteral("Descrição do Produto")).bold())
        .add(Element::textAt(130, 1, 18, 5, QStringLiteral("Quant.")).bold().alignRight())
        .add(Element::textAt(148, 1, 20, 5, QStringLiteral("Pr. Custo")).bold().alignRight())
        .add(Element::textAt(168, 1, 22, 5, QStringLiteral("Val. Total")).bold().alignRight())
        .add(Element::line(0, 6.5, kLargura, 6.5));
    // Offsets and widths repeat those of the headings above; change both together or the columns
    // no longer line up.
    r.addBand(BandKind::Detail, 5)
        .add(Element::textAt(0, 0, 30, 5, QStringLiteral("[ID_PRODUTO]")))
        .add(Element::textAt(30, 0, 30, 5, QStringLiteral("[CODIGO_EXTERNO]")))
        .add(Element::textAt(60, 0, 70, 5, QStringLiteral("[DESCRICAO_PRODUTO]")))
        .add(Element::textAt(130, 0, 18, 5, QStringLiteral("[QUANTIDADE]")).alignRight())
        .add(Element::textAt(148, 0, 20, 5, QStringLiteral("[PRECO_UNITARIO]")).format(kValor).alignRight())
        .add(Element::textAt(168, 0, 22, 5, QStringLiteral("[TOTAL]")).format(kValor).alignRight());
    r.addBand(BandKind::GroupFooter, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(100, 2, 30, 5, QStringLiteral("Total  :")).bold())
        .add(Element::textAt(130, 2, 18, 5, QStringLiteral("[QuantidadeFornecedor]")).bold().alignRight())
        .add(Element::textAt(168, 2, 22, 5, QStringLiteral("[TotalFornecedor]")).format(kValor).bold().alignRight());
    // Both sums start again with each supplier.
    r.addAggregate(QStringLiteral("QuantidadeFornecedor"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"),
                   AggregateReset::Group, 0);
    // The name is what the footer's bracketed text refers to. With rows of 2 x 10.00 and 3 x 5.00
    // for one supplier, the footer shows quantity 5 and total 35.00.
    r.addAggregate(QStringLiteral("TotalFornecedor"), AggregateFunction::Sum, QStringLiteral("TOTAL"),
                   AggregateReset::Group, 0);
    return r;
}

} // namespace

// The report has a dataset of its own on the shared connection, so printing does not replace the
// rows of another form's dataset.
TfrmReportPedidoCompra::TfrmReportPedidoCompra(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_relatorio(layout())
{
}

TfrmReportPedidoCompra::~TfrmReportPedidoCompra() = default;

bool TfrmReportPedidoCompra::ImprimePedido(const QString &numero)
{
    // Text that is not a whole number ends here with false, before any query runs. The number is
    // then bound as a parameter and not pasted into the SQL. The inner join means that items print
    // only when their order's header row exists.
    const std::optional<int> pedido = documento::numeroInteiro(numero);
    if (!pedido)
        return false;
    // The company's name read apart: a shop without its company row still
    // prints its orders.
    return relatorios::mostrarConsulta(*m_cliente, QStringLiteral(
        "select I.ID_PEDIDO, P.DATA_EMISSAO, I.ID_PRODUTO, I.CODIGO_EXTERNO, I.DESCRICAO_PRODUTO, I.QUANTIDADE, "
        "I.PRECO_UNITARIO, I.QUANTIDADE * I.PRECO_UNITARIO as TOTAL, I.ID_FORNECEDOR, I.NOME_FORNECEDOR, "
        "(select first 1 D.RAZAO from DADOSEMPRESA D) as RAZAO "
        "from ITEM_PEDIDO I join PEDIDO P on P.ID_PEDIDO = I.ID_PEDIDO "
        "where I.ID_PEDIDO = :PEDIDO order by I.NOME_FORNECEDOR, I.DESCRICAO_PRODUTO"),
        {{QStringLiteral("PEDIDO"), *pedido}}, m_relatorio, m_parent, {.seVazio = {}, .empresa = false});
}
