/*
 * Merges a period's sales and purchases into lines of quantities and last prices, and prints them
 * grouped by supplier. lerVendas() and lerCompras() differ in their SQL and share ler(), which
 * turns both results into the same item type. Imprimir() feeds the two lists to MovimentacaoRules,
 * copies the resulting lines into the in-memory data set m_cliente and shows the report from
 * there. The field names in kVazio, in the copying loop and in layout() have to agree.
 */
#include "reports/untReportMovimentacaoFornecedor.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Statement.h"
#include "platform/report/Elementos.h"
#include "platform/widgets/Messages.h"
#include "reports/FiltrosVenda.h"
#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

#include <QWidget>

using namespace qel::report;
using relatorios::Coluna;
using relatorios::ConsultaRelatorio;

namespace {

constexpr double kLargura = 190;

// Supplies the columns of the in-memory data set, not its data: the condition on a null ID_PRODUTO
// is there to select nothing. The aliases borrow a type from an existing column, so QTD_COMPRA and
// QTD_VENDA are typed like PRECO_CUSTO, and FORNECEDOR is text as wide as DESCRICAO_PRODUTO.
const QString kVazio = QStringLiteral(
    "Select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA, PRECO_CUSTO, PRECO_CUSTO AS QTD_COMPRA, PRECO_CUSTO AS "
    "QTD_VENDA, DESCRICAO_PRODUTO AS FORNECEDOR, CODIGO_FOR from PRODUTO where ID_PRODUTO is null");

// The query comes by value, so the conditions are added to a copy of its own. Its SQL must call
// the product table P and return the columns read below under those exact names, with the price as
// VALOR_UNITARIO.
QList<relatorios::ItemMovimento> ler(fb::Connection &conexao, ConsultaRelatorio consulta, const QString &data,
                                     const QDate &inicial, const QDate &final_, const QString &fornecedor,
                                     const QString &tipo, const QString &ordem)
{
    // Filters on the supplier registered on the product, for sales and purchases alike. Blank text
    // leaves the suppliers unrestricted.
    if (!AllTrim(fornecedor).isEmpty())
        consulta.condicao(QStringLiteral("P.CODIGO_FOR = :FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                          relatorios::codigoInteiro(fornecedor));
    relatorios::filtrarTipoItem(consulta, tipo);
    // The date column is a parameter because sales are dated by V.DATA and stock documents by
    // E.DATA.
    consulta.periodo(data, QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), inicial, final_);
    consulta.ordenar(ordem);
    QList<relatorios::ItemMovimento> itens;
    // Runs for the rows in query order and appends to the list, so the caller's sort order is the
    // order in which the items reach MovimentacaoRules.
    relatorios::lerLinhas(conexao, consulta, [&](const fb::ResultSet &linha) {
        relatorios::ItemMovimento item;
        item.produto = linha.value(QStringLiteral("ID_PRODUTO")).toString();
        item.descricao = linha.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        item.fornecedor = linha.value(QStringLiteral("NOME_FOR")).toString();
        item.codigoFornecedor = linha.value(QStringLiteral("CODIGO_FOR")).toLongLong();
        item.quantidade = relatorios::dinheiro(linha, QStringLiteral("QUANTIDADE"));
        item.preco = relatorios::dinheiro(linha, QStringLiteral("VALOR_UNITARIO"));
        itens.append(item);
    });
    return itens;
}

Report layout()
{
    Report r;
    r.title = QStringLiteral("Relatório de Movimentação por Fornecedor");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    const QString quantidade = QStringLiteral("#,0.000");
    // The widths add up to exactly 190, the full line. The footers below refer to columns by
    // position, 4 for the purchased and 5 for the sold quantity, so moving a column means changing
    // those numbers too.
    const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 22},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 60},
        relatorios::moeda(QStringLiteral("Último Pr. Compra"), QStringLiteral("[PRECO_CUSTO]"), 27),
        relatorios::moeda(QStringLiteral("Último Pr. Venda"), QStringLiteral("[PRECO_VENDA]"), 27),
        {QStringLiteral("Qtd. de Compra"), QStringLiteral("[QTD_COMPRA]"), 27, quantidade, true},
        {QStringLiteral("Qtd. de Venda"), QStringLiteral("[QTD_VENDA]"), 27, quantidade, true},
    };
    // A new group starts when the supplier's code changes, while the heading shows the name.
    Band &grupo = relatorios::grupo(r, QStringLiteral("[CODIGO_FOR]"), QStringLiteral("Fornecedor : [FORNECEDOR]"),
                                    kLargura);
    // Makes room for the column titles, which sit from 8 to 13 inside the group header, and for
    // the rule at 13.5.
    grupo.height = 14;
    double x = 0;
    // Draws the titles in the group header so that they repeat with the supplier. x is the running
    // left edge: 0 for the code, 22 for the description, 82 for the first price and 163 for the
    // last column, which ends at 190.
    for (const Coluna &coluna : colunas) {
        Element cabeca = texto(x, 8, coluna.largura, 5, coluna.titulo, 7).bold();
        if (coluna.direita)
            cabeca.alignRight();
        grupo.add(cabeca);
        x += coluna.largura;
    }
    grupo.add(Element::line(0, 13.5, kLargura, 13.5));
    // Takes the same column list as the titles, which keeps values and headings aligned.
    relatorios::linhaDetalhe(r, colunas);
    r.addBand(BandKind::GroupFooter, 7)
        .add(negrito(0, 1, 80, 5, QStringLiteral("Quant. Itens : [ItensGrupo]")))
        .add(relatorios::sobColuna(colunas, 4, 1, QStringLiteral("[CompraGrupo]")))
        .add(relatorios::sobColuna(colunas, 5, 1, QStringLiteral("[VendaGrupo]")));
    // Counts rows, so it gives the number of product lines under the supplier. Group reset starts
    // the three figures again for the next supplier.
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("CompraGrupo"), AggregateFunction::Sum, QStringLiteral("QTD_COMPRA"),
                   AggregateReset::Group);
    r.addAggregate(QStringLiteral("VendaGrupo"), AggregateFunction::Sum, QStringLiteral("QTD_VENDA"),
                   AggregateReset::Group);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(negrito(0, 2, 80, 5, QStringLiteral("Total de Itens : [TotalItens]")))
        .add(relatorios::rotuloAntes(colunas, 4, 2, QStringLiteral("Total Geral :")))
        .add(relatorios::sobColuna(colunas, 4, 2, QStringLiteral("[Compra]")))
        .add(relatorios::sobColuna(colunas, 5, 2, QStringLiteral("[Venda]")));
    // Without a reset argument these run over the whole report and feed the summary band.
    r.addAggregate(QStringLiteral("TotalItens"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("Compra"), AggregateFunction::Sum, QStringLiteral("QTD_COMPRA"));
    r.addAggregate(QStringLiteral("Venda"), AggregateFunction::Sum, QStringLiteral("QTD_VENDA"));
    return r;
}

// An absent value leaves the field as append() created it, so it is not written as a zero. That
// keeps "no price known" apart from a price of 0.00.
void gravar(ds::ClientDataSet &linhas, const QString &campo, const std::optional<qel::Money> &valor)
{
    if (valor)
        linhas.fieldByName(campo).setValue(*valor);
}

} // namespace

// The data set is built on the connection in Dados, so Dados must exist before this object is
// created.
TfrmReportMovimentacaoFornecedor::TfrmReportMovimentacaoFornecedor(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
}

TfrmReportMovimentacaoFornecedor::~TfrmReportMovimentacaoFornecedor() = default;

QList<relatorios::ItemMovimento> TfrmReportMovimentacaoFornecedor::lerVendas(fb::Connection &conexao,
                                                                            const QDate &inicial, const QDate &final_,
                                                                            const QString &fornecedor,
                                                                            const QString &tipo)
{
    // The inner joins leave out items whose product has no matching supplier. The price is the one
    // charged on the sale item, not the product's current price.
    return ler(conexao,
               ConsultaRelatorio(QStringLiteral(
                   "Select V.DATA, I.QUANTIDADE, I.VALOR_UNITARIO, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, F.NOME_FOR, "
                   "F.CODIGO_FOR from VENDA V, ITEM_VENDA I, PRODUTO P, FORNECEDOR F where V.ID_CONTROLE = "
                   "I.ID_CONTROLE and I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = F.CODIGO_FOR")),
               QStringLiteral("V.DATA"), inicial, final_, fornecedor, tipo,
               QStringLiteral("V.DATA, P.ID_PRODUTO, V.ID_CONTROLE"));
}

QList<relatorios::ItemMovimento> TfrmReportMovimentacaoFornecedor::lerCompras(fb::Connection &conexao,
                                                                             const QDate &inicial, const QDate &final_,
                                                                             const QString &fornecedor,
                                                                             const QString &tipo)
{
    // COALESCE makes a null price count as zero, so both fall back to the product's cost: an item
    // at 0 for a product costing 12.50 is read as 12.50, and an item at 11.00 stays at 11.00. The
    // supplier comes from the product, so the one on the stock document plays no part.
    return ler(conexao,
               ConsultaRelatorio(QStringLiteral(
                   "Select E.DATA, I.QUANTIDADE, CASE WHEN COALESCE(I.PRECO_UNITARIO, 0) = 0 THEN P.PRECO_CUSTO "
                   "ELSE I.PRECO_UNITARIO END AS VALOR_UNITARIO, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, F.NOME_FOR, "
                   "F.CODIGO_FOR from ESTOQUE_PRODUTO E, ITEM_ESTOQUE_PRODUTO I, PRODUTO P, FORNECEDOR F where "
                   "E.ID_ESTOQUE = I.ID_ESTOQUE and I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = F.CODIGO_FOR")),
               QStringLiteral("E.DATA"), inicial, final_, fornecedor, tipo,
               QStringLiteral("E.DATA, P.ID_PRODUTO, E.ID_ESTOQUE"));
}

void TfrmReportMovimentacaoFornecedor::Imprimir(const QString &DataInicial, const QString &DataFinal,
                                                const QString &Fornecedor, const QString &Tipo)
{
    QDate inicial, final_;
    if (!relatorios::lerDatas(DataInicial, DataFinal, &inicial, &final_, m_parent))
        return;
    // Collects both lists before anything is written, because a printed line can need figures from
    // sales and purchases together.
    relatorios::MovimentacaoRules regras;
    for (const relatorios::ItemMovimento &item : lerVendas(Dados->Conexao, inicial, final_, Fornecedor, Tipo))
        regras.venda(item);
    for (const relatorios::ItemMovimento &item : lerCompras(Dados->Conexao, inicial, final_, Fornecedor, Tipo))
        regras.compra(item);
    // Checked before the data set is touched, so an empty period leaves the rows of an earlier run
    // in place.
    if (regras.linhas().isEmpty()) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNoPeriodo), m_parent);
        return;
    }
    ds::ClientDataSet &linhas = *m_cliente;
    // The sort fields put the supplier first, which brings a supplier's products together for the
    // group band, and then order them by description.
    relatorios::abrirVazio(linhas, kVazio, QStringLiteral("FORNECEDOR;DESCRICAO_PRODUTO"));
    for (const relatorios::LinhaMovimento &l : regras.linhas()) {
        linhas.append();
        linhas.fieldByName(QStringLiteral("ID_PRODUTO")).setValue(l.produto);
        linhas.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).setValue(l.descricao);
        // These four go through gravar() because their value may be missing; the code, texts and
        // supplier are set directly.
        gravar(linhas, QStringLiteral("PRECO_VENDA"), l.precoVenda);
        gravar(linhas, QStringLiteral("PRECO_CUSTO"), l.precoCompra);
        gravar(linhas, QStringLiteral("QTD_VENDA"), l.qtdVenda);
        gravar(linhas, QStringLiteral("QTD_COMPRA"), l.qtdCompra);
        linhas.fieldByName(QStringLiteral("FORNECEDOR")).setValue(l.fornecedor);
        linhas.fieldByName(QStringLiteral("CODIGO_FOR")).setValue(l.codigoFornecedor);
        linhas.post();
    }
    Report relatorio = layout();
    relatorio.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataInicial, DataFinal));
    // The rows are already in memory, so the report reads from the data set and not from a query.
    relatorios::mostrarFonte(relatorios::FonteDataSet(linhas), std::move(relatorio), m_parent);
}
