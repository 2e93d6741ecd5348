/*
 * Prints two product reports: each product's share of the period's sales or purchases, and the
 * cost of the quantities sold. For the shares, montar() reads the period's totals, feeds the
 * single items to EstatisticaRules and writes the resulting lines into m_cliente, which the
 * preview then reads. The cost report needs no such step, as one grouped query fills m_custo with
 * finished rows. Both start by reading the typed dates and stop with a warning when there is
 * nothing to print.
 */
#include "reports/untReportTotalEstatistico.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/report/Elementos.h"
#include "platform/widgets/Messages.h"
#include "reports/EstatisticaRules.h"
#include "reports/FiltrosVenda.h"
#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

#include <QWidget>

using namespace qel::report;
using relatorios::Coluna;
using relatorios::ConsultaRelatorio;

namespace {

constexpr double kLargura = 190; // A4 portrait less 10 mm each side

// Gives the in-memory table its columns without any rows, as no product has a null key. Fields
// that PRODUTO lacks borrow a column of a fitting type: the supplier name stands on
// DESCRICAO_PRODUTO and both percentages on PRECO_CUSTO. The names must stay the same as those in
// mapaLinha().
const QString kVazio = QStringLiteral(
    "Select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA, PRECO_CUSTO, DESCRICAO_RESUMIDA AS GRUPO, "
    "DESCRICAO_PRODUTO AS FORNECEDOR, CODIGO_FOR, ESTOQUE_FISICO AS QUANTIDADE, PRECO_CUSTO AS PORCENTAGEM_REAL, "
    "PRECO_CUSTO AS PORCENTAGEM_QUANT from PRODUTO where ID_PRODUTO is null");

// Adds the filters on the product itself; blank ones add nothing. The conditions use the alias P,
// so the query passed in must name PRODUTO that way. With produtoEGrupo false only the supplier is
// applied, which consultaTotais() needs. Supplier and group are bound as integers, the product
// code as trimmed text.
void filtrosDoProduto(ConsultaRelatorio &consulta, const TfrmReportTotalEstatistico::Filtros &f, bool produtoEGrupo)
{
    if (!AllTrim(f.fornecedor).isEmpty())
        consulta.condicao(QStringLiteral("P.CODIGO_FOR = :FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                          relatorios::codigoInteiro(f.fornecedor));
    if (produtoEGrupo && !AllTrim(f.produto).isEmpty())
        consulta.condicao(QStringLiteral("P.ID_PRODUTO = :PRODUTO"), QStringLiteral("PRODUTO"), AllTrim(f.produto));
    if (produtoEGrupo && !AllTrim(f.grupo).isEmpty())
        consulta.condicao(QStringLiteral("P.COD_GRUPO = :GRUPO"), QStringLiteral("GRUPO"),
                          relatorios::codigoInteiro(f.grupo));
}

Report layoutEstatistico(bool compras)
{
    Report r;
    r.title = QStringLiteral("Relatório Estatístico de Produtos");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // Completes both percentage titles, giving for example "% de Venda (Qtd.)" or "% de Compra
    // (Qtd.)".
    const QString sufixo = compras ? QStringLiteral("Compra") : QStringLiteral("Venda");
    const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 24},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 50},
        {QStringLiteral("Grupo"), QStringLiteral("[GRUPO]"), 30},
        relatorios::moeda(QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 20),
        relatorios::moeda(QStringLiteral("Pr. Venda"), QStringLiteral("[PRECO_VENDA]"), 20),
        {QStringLiteral("% de %1 (Qtd.)").arg(sufixo), QStringLiteral("[PORCENTAGEM_QUANT]"), 23,
         QStringLiteral("#,0.000%"), true},
        {QStringLiteral("% de %1 (Real)").arg(sufixo), QStringLiteral("[PORCENTAGEM_REAL]"), 23,
         QStringLiteral("#,0.000%"), true},
    };
    // Each supplier's rows under their own heads.
    Band &grupo = relatorios::grupo(r, QStringLiteral("[CODIGO_FOR]"), QStringLiteral("Fornecedor : [FORNECEDOR]"),
                                    kLargura);
    // Makes room for the column heads inside the group band: the supplier's name on top, the heads
    // from 8 to 13 mm and the rule at 13.5.
    grupo.height = 14;
    double x = 0;
    // Places each head where the previous column ends: 0, 24, 74, 104, 124, 144 and 167, the last
    // ending at 190. Changed widths move the heads by themselves, but their sum should stay at
    // kLargura.
    for (const Coluna &coluna : colunas) {
        Element cabeca = texto(x, 8, coluna.largura, 5, coluna.titulo, 7).bold();
        if (coluna.direita)
            cabeca.alignRight();
        grupo.add(cabeca);
        x += coluna.largura;
    }
    grupo.add(Element::line(0, 13.5, kLargura, 13.5));
    // Adds only the detail line, since the heads are already in the group band.
    relatorios::linhaDetalhe(r, colunas);
    r.addBand(BandKind::GroupFooter, 7).add(negrito(0, 1, 80, 5, QStringLiteral("Quant. Itens : [ItensGrupo]")));
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(negrito(0, 2, 80, 5, QStringLiteral("Total de Itens : [TotalItens]")));
    r.addAggregate(QStringLiteral("TotalItens"), AggregateFunction::Count, {});
    return r;
}

// The header prints three variables, [Grupo], [Fornecedor] and [Periodo], which
// ImprimirCustoEstoque has to set before the preview.
Report layoutCusto()
{
    Report r;
    r.title = QStringLiteral("Relatório de Custo de Produtos");
    relatorios::cabecalhoPadrao(r, kLargura,
                                {QStringLiteral("[Grupo]"), QStringLiteral("[Fornecedor]"), QStringLiteral("[Periodo]")});
    const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 25},
        {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 75},
        {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 12},
        {QStringLiteral("Preço Custo"), QStringLiteral("[PRECO_CUSTO]"), 25, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Quantidade"), QStringLiteral("[ESTOQUE_CONTABIL]"), 25, {}, true},
        {QStringLiteral("Total Custo"), QStringLiteral("[TOTAL_ESTOQUE]"), 28, QStringLiteral("#,0.00"), true},
    };
    relatorios::adicionarColunas(r, colunas);
    // Centres the unit. This reaches the band added last, so it must directly follow
    // adicionarColunas, and index 2 must follow the unit column if the list is reordered.
    r.bands.last().elements[2].align = Align::Center;
    // The values end at 150 + 40 = 190 mm, the right edge of the cost column above. The cost
    // carries its format inside the brackets, while the quantity is printed without one.
    r.addBand(BandKind::Summary, 14)
        .add(Element::line(0, 1, kLargura, 1))
        .add(negrito(100, 2, 50, 5, QStringLiteral("Quantidade : ")).alignRight())
        .add(negrito(150, 2, 40, 5, QStringLiteral("[SomaQuantidade]")).alignRight())
        .add(negrito(100, 8, 50, 5, QStringLiteral("Valor Total Custo : ")).alignRight())
        .add(negrito(150, 8, 40, 5, QStringLiteral("[SomaCusto|#,0.00]")).alignRight());
    r.addAggregate(QStringLiteral("SomaQuantidade"), AggregateFunction::Sum, QStringLiteral("ESTOQUE_CONTABIL"));
    r.addAggregate(QStringLiteral("SomaCusto"), AggregateFunction::Sum, QStringLiteral("TOTAL_ESTOQUE"));
    return r;
}

// A product's line as the report's in-memory table keeps it.
const ds::ColumnMap<relatorios::LinhaEstatistica> &mapaLinha()
{
    using L = relatorios::LinhaEstatistica;
    // Built on first use and then shared. Each name must exist in kVazio, because montar() writes
    // through this map into the table opened with it.
    static const auto mapa = ds::ColumnMap<L>()
        .column(QStringLiteral("ID_PRODUTO"), &L::produto)
        .column(QStringLiteral("DESCRICAO_PRODUTO"), &L::descricao)
        .column(QStringLiteral("PRECO_VENDA"), &L::precoVenda)
        .column(QStringLiteral("PRECO_CUSTO"), &L::precoCusto)
        .column(QStringLiteral("GRUPO"), &L::grupo)
        .column(QStringLiteral("FORNECEDOR"), &L::fornecedor)
        .column(QStringLiteral("CODIGO_FOR"), &L::codigoFornecedor)
        .column(QStringLiteral("QUANTIDADE"), &L::quantidade)
        .column(QStringLiteral("PORCENTAGEM_REAL"), &L::porcentagemReal)
        .column(QStringLiteral("PORCENTAGEM_QUANT"), &L::porcentagemQuant);
    return mapa;
}

} // namespace

// Each report has its own dataset, so printing one does not replace the rows of the other. Dados
// and its connection must exist before this object is created.
TfrmReportTotalEstatistico::TfrmReportTotalEstatistico(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_custo(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
}

TfrmReportTotalEstatistico::~TfrmReportTotalEstatistico() = default;

// Sums the quantity and value against which the products' shares are measured. The chosen product
// and group are left out on purpose: if the product has 5 of the 200 units in the period, the
// total must stay 200, or its share would always come out as the whole.
ConsultaRelatorio TfrmReportTotalEstatistico::consultaTotais(const Filtros &f)
{
    const bool vendas = f.tipoLancamento == 0;
    // Both variants return the same two names, so montar() reads them without knowing which ran.
    // Sales sum the item totals as recorded; purchases value the quantity at the product's own
    // PRECO_CUSTO.
    ConsultaRelatorio consulta(
        vendas ? QStringLiteral("Select SUM(I.QUANTIDADE) AS QUANTIDADE, SUM(I.TOTAL_UNITARIO) AS TOTAL_UNITARIO "
                                "from VENDA V, ITEM_VENDA I, PRODUTO P where V.ID_CONTROLE = I.ID_CONTROLE and "
                                "I.ID_PRODUTO = P.ID_PRODUTO")
               : QStringLiteral("Select SUM(I.QUANTIDADE) AS QUANTIDADE, SUM(P.PRECO_CUSTO * I.QUANTIDADE) AS "
                                "TOTAL_UNITARIO from ESTOQUE_PRODUTO E, ITEM_ESTOQUE_PRODUTO I, PRODUTO P where "
                                "E.ID_ESTOQUE = I.ID_ESTOQUE and I.ID_PRODUTO = P.ID_PRODUTO"));
    // A product's shares are of the whole period (of the chosen supplier).
    filtrosDoProduto(consulta, f, false);
    // Item type and period are filtered exactly as in consultaDetalhe(). A filter added to only
    // one of them would measure items against a total of different items.
    relatorios::filtrarTipoItem(consulta, f.tipo);
    consulta.periodo(vendas ? QStringLiteral("V.DATA") : QStringLiteral("E.DATA"), QStringLiteral("pDataInicial"),
                     QStringLiteral("pDataFinal"), f.inicial, f.final_);
    return consulta;
}

// Returns single items, not sums; adding them up per product is left to EstatisticaRules. The
// joins to FORNECEDOR and GRUPO supply the names to print and leave out items whose product has no
// matching supplier or group.
ConsultaRelatorio TfrmReportTotalEstatistico::consultaDetalhe(const Filtros &f)
{
    const bool vendas = f.tipoLancamento == 0;
    // PRECO_VENDA differs between the variants: for sales it is the item's TOTAL_UNITARIO, for
    // purchases the product's own sale price. montar() relies on this when it chooses the item's
    // value.
    ConsultaRelatorio consulta(
        vendas ? QStringLiteral("Select P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_CUSTO, F.CODIGO_FOR, F.NOME_FOR, "
                                "G.DESCRICAO, I.QUANTIDADE, I.TOTAL_UNITARIO AS PRECO_VENDA from VENDA V, ITEM_VENDA "
                                "I, PRODUTO P, FORNECEDOR F, GRUPO G where V.ID_CONTROLE = I.ID_CONTROLE and "
                                "I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = F.CODIGO_FOR and P.COD_GRUPO = "
                                "G.COD_GRUPO")
               : QStringLiteral("Select P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_VENDA, P.PRECO_CUSTO, "
                                "F.CODIGO_FOR, F.NOME_FOR, G.DESCRICAO, I.QUANTIDADE, I.PRECO_UNITARIO from "
                                "ESTOQUE_PRODUTO E, ITEM_ESTOQUE_PRODUTO I, PRODUTO P, FORNECEDOR F, GRUPO G where "
                                "E.ID_ESTOQUE = I.ID_ESTOQUE and I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = "
                                "F.CODIGO_FOR and P.COD_GRUPO = G.COD_GRUPO"));
    filtrosDoProduto(consulta, f, true);
    relatorios::filtrarTipoItem(consulta, f.tipo);
    consulta.periodo(vendas ? QStringLiteral("V.DATA") : QStringLiteral("E.DATA"), QStringLiteral("pDataInicial"),
                     QStringLiteral("pDataFinal"), f.inicial, f.final_);
    // The document's key settles two items of one day: the later one is the last.
    consulta.ordenar(vendas ? QStringLiteral("V.DATA, V.ID_CONTROLE") : QStringLiteral("E.DATA, E.ID_ESTOQUE"));
    return consulta;
}

// Fills m_cliente with one record per computed line and returns false when there are none. It has
// to run before the preview, which reads only that dataset.
bool TfrmReportTotalEstatistico::montar(const Filtros &f)
{
    using relatorios::dinheiro;
    // Reopening the table empty drops the lines of an earlier run. The supplier comes first in the
    // field list because the layout groups by supplier, while the items are read in date order.
    relatorios::abrirVazio(*m_cliente, kVazio, QStringLiteral("FORNECEDOR;DESCRICAO_PRODUTO"));
    qel::Money totalQuantidade, totalValor;
    // A sum without GROUP BY returns one row even when no item matches, so an empty period is
    // noticed later, by the absence of lines.
    relatorios::lerLinhas(Dados->Conexao, consultaTotais(f), [&](const fb::ResultSet &linha) {
        totalQuantidade = dinheiro(linha, QStringLiteral("QUANTIDADE"));
        totalValor = dinheiro(linha, QStringLiteral("TOTAL_UNITARIO"));
    });
    const bool vendas = f.tipoLancamento == 0;
    // The rules take the totals at construction, so the totals query has to be read first.
    relatorios::EstatisticaRules regras(totalQuantidade, totalValor);
    relatorios::lerLinhas(Dados->Conexao, consultaDetalhe(f), [&](const fb::ResultSet &linha) {
        relatorios::ItemEstatistica item;
        item.produto = linha.value(QStringLiteral("ID_PRODUTO")).toString();
        item.descricao = linha.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        item.grupo = linha.value(QStringLiteral("DESCRICAO")).toString();
        item.fornecedor = linha.value(QStringLiteral("NOME_FOR")).toString();
        item.codigoFornecedor = linha.value(QStringLiteral("CODIGO_FOR")).toLongLong();
        // For sales this holds the whole item's amount, not a unit price, which is why it can
        // serve directly as the value below. A purchase needs the multiplication instead: cost
        // 2.50 and quantity 4 give 10.00.
        item.precoVenda = dinheiro(linha, QStringLiteral("PRECO_VENDA"));
        item.precoCusto = dinheiro(linha, QStringLiteral("PRECO_CUSTO"));
        item.quantidade = dinheiro(linha, QStringLiteral("QUANTIDADE"));
        // A stock entry's value is the one the period's total sums: cost × quantity.
        item.valor = vendas ? item.precoVenda : qel::Money::product(item.precoCusto, item.quantidade);
        // Items must be passed on in the query's order, because the rules depend on which one
        // comes last.
        regras.acumular(item);
    });
    ds::ClientDataSet &linhas = *m_cliente;
    // The lines are written only after the last item is in, when the sums are complete. Each one
    // needs its own append and post around the mapped write.
    for (const relatorios::LinhaEstatistica &l : regras.linhas()) {
        linhas.append();
        mapaLinha().write(l, linhas);
        linhas.post();
    }
    return !regras.linhas().isEmpty();
}

void TfrmReportTotalEstatistico::ImprimirEstatistico(const QString &DataInicial, const QString &DataFinal,
                                                     const QString &Fornecedor, const QString &Produto,
                                                     const QString &Grupo, const QString &Tipo, int TipoLancamento)
{
    // The values are assigned by position, so they follow the field order of Filtros. The first
    // two are the dates, left blank until lerDatas fills them from the typed texts.
    Filtros f{{}, {}, Fornecedor, Produto, Grupo, Tipo, TipoLancamento};
    if (!relatorios::lerDatas(DataInicial, DataFinal, &f.inicial, &f.final_, m_parent))
        return;
    // The layout is built only once there are lines to show; otherwise the user gets the message
    // and no preview.
    if (!montar(f)) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNoPeriodo), m_parent);
        return;
    }
    const bool compras = TipoLancamento != 0;
    Report relatorio = layoutEstatistico(compras);
    // The header states the period and whether the figures refer to purchases or sales, using the
    // same test on TipoLancamento that chose the queries.
    relatorio.variables.insert(QStringLiteral("Periodo"),
                               relatorios::textoPeriodo(DataInicial, DataFinal)
                                   + (compras ? QStringLiteral("   - Ref. as Compras")
                                              : QStringLiteral("   - Ref. as Vendas")));
    relatorios::mostrarFonte(relatorios::FonteDataSet(*m_cliente), std::move(relatorio), m_parent);
}

void TfrmReportTotalEstatistico::ImprimirCustoEstoque(const QString &DataInicial, const QString &DataFinal,
                                                      const QString &Fornecedor, const QString &Produto,
                                                      const QString &Grupo)
{
    // Type and entry kind are not given because nothing here reads them: the query always works on
    // sales, and filtrosDoProduto() uses only supplier, product and group.
    Filtros f{{}, {}, Fornecedor, Produto, Grupo};
    if (!relatorios::lerDatas(DataInicial, DataFinal, &f.inicial, &f.final_, m_parent))
        return;
    // ESTOQUE_CONTABIL is here an alias for the quantity sold in the period, not the stock held in
    // PRODUTO. The total uses the product's own cost: 12 units sold at a cost of 2.50 give 30.00.
    ConsultaRelatorio consulta(QStringLiteral(
        "Select P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.COD_UNIDADE, P.PRECO_CUSTO, SUM(I.QUANTIDADE) AS "
        "ESTOQUE_CONTABIL, SUM(I.QUANTIDADE) * P.PRECO_CUSTO AS TOTAL_ESTOQUE, G.DESCRICAO, F.NOME_FOR from PRODUTO "
        "P, FORNECEDOR F, GRUPO G, VENDA V, ITEM_VENDA I where P.CODIGO_FOR = F.CODIGO_FOR and P.COD_GRUPO = "
        "G.COD_GRUPO and V.ID_CONTROLE = I.ID_CONTROLE and I.ID_PRODUTO = P.ID_PRODUTO"));
    filtrosDoProduto(consulta, f, true);
    consulta.periodo(QStringLiteral("V.DATA"), QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), f.inicial,
                     f.final_);
    // PRECO_CUSTO is used outside the SUM, so it has to be grouped as well. The group and supplier
    // names are listed because the headings read them from the result.
    consulta.agrupar(QStringLiteral("P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.COD_UNIDADE, G.DESCRICAO, F.NOME_FOR, "
                                    "P.PRECO_CUSTO"));
    consulta.ordenar(QStringLiteral("P.DESCRICAO_PRODUTO"));
    ds::ClientDataSet &custo = *m_custo;
    // The check comes before the headings, which take names from the current row and need at least
    // one.
    if (!relatorios::abrirConsulta(custo, consulta, QStringLiteral("DESCRICAO_PRODUTO"))) {
        qel::msg::warning(QStringLiteral("Nada encontrado nos paramêtros informados! Tecle <ENTER>."), m_parent);
        return;
    }
    Report relatorio = layoutCusto();
    // Reading the name from a single row is enough, since the filter gives every row the same
    // supplier. Without that filter the rows may mix suppliers, so the heading stays empty. The
    // group below works the same way.
    relatorio.variables.insert(QStringLiteral("Fornecedor"),
                               AllTrim(Fornecedor).isEmpty()
                                   ? QString()
                                   : QStringLiteral("Fornecedor : ") + custo.fieldByName(QStringLiteral("NOME_FOR")).asString());
    relatorio.variables.insert(QStringLiteral("Grupo"),
                               AllTrim(Grupo).isEmpty()
                                   ? QString()
                                   : QStringLiteral("Grupo : ") + custo.fieldByName(QStringLiteral("DESCRICAO")).asString());
    relatorio.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataInicial, DataFinal));
    relatorios::mostrarFonte(relatorios::FonteDataSet(custo), std::move(relatorio), m_parent);
}
