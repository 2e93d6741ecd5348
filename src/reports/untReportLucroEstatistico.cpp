/*
 * Prints two profit reports. The comparison reads the sale items of two months, lets
 * LucroMensalRules add them up per product, writes the resulting lines into an in-memory dataset
 * and prints them by supplier. The other report takes cost, price and margin per product straight
 * from one query. Both build a fresh layout for each print, set its heading variables and then
 * move it into mostrarFonte. Filters for supplier, product and group are shared.
 */
#include "reports/untReportLucroEstatistico.h"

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

constexpr double kRetrato = 190;  // A4 portrait less 10 mm each side
constexpr double kPaisagem = 277; // A4 landscape

// Gives the working dataset its columns and no rows, as long as no product has a null ID_PRODUTO.
// The aliases borrow a type: the amounts and quantities take that of PRECO_CUSTO, and FORNECEDOR
// that of DESCRICAO_PRODUTO. A new field written in ImprimirComparativo needs an alias here as
// well.
const QString kVazio = QStringLiteral(
    "Select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_CUSTO AS MEDIA_VENDA, PRECO_CUSTO AS MEDIA_CUSTO, PRECO_CUSTO AS "
    "QTD_VENDA_ANTERIOR, PRECO_CUSTO AS QTD_VENDA_ATUAL, PRECO_CUSTO AS TOTAL_VENDA_ANTERIOR, PRECO_CUSTO AS "
    "TOTAL_VENDA_ATUAL, PRECO_CUSTO AS LUCRO_ANTERIOR, PRECO_CUSTO AS LUCRO_ATUAL, DESCRICAO_PRODUTO AS FORNECEDOR, "
    "CODIGO_FOR from PRODUTO where ID_PRODUTO is null");

// Adds a condition for each filter that is not blank. The base query must name PRODUTO as P, which
// both callers do. The product code is compared as text, while supplier and group go through
// codigoInteiro.
void filtrosDoProduto(ConsultaRelatorio &consulta, const QString &fornecedor, const QString &produto,
                      const QString &grupo)
{
    if (!AllTrim(fornecedor).isEmpty())
        consulta.condicao(QStringLiteral("P.CODIGO_FOR = :FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                          relatorios::codigoInteiro(fornecedor));
    if (!AllTrim(produto).isEmpty())
        consulta.condicao(QStringLiteral("P.ID_PRODUTO = :PRODUTO"), QStringLiteral("PRODUTO"), AllTrim(produto));
    if (!AllTrim(grupo).isEmpty())
        consulta.condicao(QStringLiteral("P.COD_GRUPO = :GRUPO"), QStringLiteral("GRUPO"),
                          relatorios::codigoInteiro(grupo));
}

// Builds the landscape table with one group per supplier. The column list drives headings, detail
// row and totals alike, which keeps them aligned.
Report layoutComparativo()
{
    Report r;
    r.title = QStringLiteral("Relatório Lucro Estatístico");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kPaisagem, {QStringLiteral("[Periodo]")});
    // The widths fill kPaisagem exactly: 22 + 75 + 2 × 20 + 2 × 22 + 4 × 24 = 277. Positions in
    // this list also matter, since the totals below refer to columns by index.
    const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 22},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 75},
        relatorios::moeda(QStringLiteral("Pr. de Custo"), QStringLiteral("[MEDIA_CUSTO]"), 20),
        relatorios::moeda(QStringLiteral("Média de Venda"), QStringLiteral("[MEDIA_VENDA]"), 20),
        {QStringLiteral("Qtd. V. Mês Ant."), QStringLiteral("[QTD_VENDA_ANTERIOR]"), 22, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Qtd. V. Mês Atual"), QStringLiteral("[QTD_VENDA_ATUAL]"), 22, QStringLiteral("#,0.00"), true},
        relatorios::moeda(QStringLiteral("Tot. Venda Mês Ant."), QStringLiteral("[TOTAL_VENDA_ANTERIOR]"), 24),
        relatorios::moeda(QStringLiteral("Tot. Venda Mês Atual"), QStringLiteral("[TOTAL_VENDA_ATUAL]"), 24),
        relatorios::moeda(QStringLiteral("Lucro obtido Mês Ant."), QStringLiteral("[LUCRO_ANTERIOR]"), 24),
        relatorios::moeda(QStringLiteral("Lucro obtido Mês Atual"), QStringLiteral("[LUCRO_ATUAL]"), 24),
    };
    // Breaks on the supplier's code and shows the name, so two suppliers with the same name are
    // not taken for one at the break itself.
    Band &grupo = relatorios::grupo(r, QStringLiteral("[CODIGO_FOR]"), QStringLiteral("Fornecedor : [FORNECEDOR]"),
                                    kPaisagem);
    // Room for the supplier's line, headings from 7 to 16 and the rule at 16.5. The column
    // headings are part of the group band, not of the page header.
    grupo.height = 17;
    double x = 0;
    // x adds up the widths as it goes, putting the headings at 0, 22, 97, 117 and so on; the last
    // starts at 253 and ends at 277.
    for (const Coluna &coluna : colunas) {
        Element cabeca = texto(x, 7, coluna.largura, 9, coluna.titulo, 7).bold().wrap(false);
        if (coluna.direita)
            cabeca.alignRight();
        grupo.add(cabeca);
        x += coluna.largura;
    }
    grupo.add(Element::line(0, 16.5, kPaisagem, 16.5));
    relatorios::linhaDetalhe(r, colunas);
    // Indexes count from zero: 8 is LUCRO_ANTERIOR and 9 is LUCRO_ATUAL. Inserting a column before
    // them means raising these numbers here and in the summary.
    r.addBand(BandKind::GroupFooter, 7)
        .add(negrito(0, 1, 80, 5, QStringLiteral("Quant. Itens : [ItensGrupo]")))
        .add(relatorios::sobColuna(colunas, 8, 1, QStringLiteral("[LucroAnteriorGrupo]")))
        .add(relatorios::sobColuna(colunas, 9, 1, QStringLiteral("[LucroAtualGrupo]")));
    // The names must equal those in brackets in the footer. Group reset restarts them for the next
    // supplier; the totals declared further down have no such argument and run over the whole
    // report.
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("LucroAnteriorGrupo"), AggregateFunction::Sum, QStringLiteral("LUCRO_ANTERIOR"),
                   AggregateReset::Group);
    r.addAggregate(QStringLiteral("LucroAtualGrupo"), AggregateFunction::Sum, QStringLiteral("LUCRO_ATUAL"),
                   AggregateReset::Group);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kPaisagem, 1))
        .add(negrito(0, 2, 80, 5, QStringLiteral("Total de Itens : [TotalItens]")))
        .add(relatorios::rotuloAntes(colunas, 8, 2, QStringLiteral("Total Geral :")))
        .add(relatorios::sobColuna(colunas, 8, 2, QStringLiteral("[LucroAnterior]")))
        .add(relatorios::sobColuna(colunas, 9, 2, QStringLiteral("[LucroAtual]")));
    r.addAggregate(QStringLiteral("TotalItens"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("LucroAnterior"), AggregateFunction::Sum, QStringLiteral("LUCRO_ANTERIOR"));
    r.addAggregate(QStringLiteral("LucroAtual"), AggregateFunction::Sum, QStringLiteral("LUCRO_ATUAL"));
    return r;
}

// Builds the portrait table, whose widths add up to kRetrato: 25 + 70 + 12 + 3 × 20 + 23 = 190.
// The caller must supply the variables Grupo and Fornecedor for the heading.
Report layoutPorProduto()
{
    Report r;
    r.title = QStringLiteral("Relatório de Lucro de Produtos");
    relatorios::cabecalhoPadrao(r, kRetrato, {QStringLiteral("[Grupo]"), QStringLiteral("[Fornecedor]")});
    const QList<Coluna> colunas{
        {QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 25},
        {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 70},
        {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 12},
        {QStringLiteral("Preço Custo"), QStringLiteral("[PRECO_CUSTO]"), 20, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Preço Venda"), QStringLiteral("[PRECO_VENDA]"), 20, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Lucro %"), QStringLiteral("[PERCENTUAL]"), 20, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Lucro"), QStringLiteral("[LUCRO_REAL]"), 23, QStringLiteral("#,0.00"), true},
    };
    relatorios::adicionarColunas(r, colunas);
    // Centres the unit, the third column. This relies on adicionarColunas leaving the row of
    // values as the last band, in column order, so it has to come before another band is added.
    r.bands.last().elements[2].align = Align::Center;
    return r;
}

// Writes a value if there is one; otherwise the field stays as append() left it. A month without a
// figure is thus kept apart from a figure of zero.
void gravar(ds::ClientDataSet &linhas, const QString &campo, const std::optional<qel::Money> &valor)
{
    if (valor)
        linhas.fieldByName(campo).setValue(*valor);
}

} // namespace

// Each report has its own dataset, so printing one does not replace the rows of the other. Dados
// must already exist.
TfrmReportLucroEstatistico::TfrmReportLucroEstatistico(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_produtos(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
}

TfrmReportLucroEstatistico::~TfrmReportLucroEstatistico() = default;

// Reads one month's sale items, one ItemMes per item row. Nothing is summed here: a product sold
// in three rows comes back three times, and the caller accumulates them.
QList<relatorios::ItemMes> TfrmReportLucroEstatistico::lerMes(fb::Connection &conexao, const QString &fornecedor,
                                                              const QString &produto, const QString &grupo,
                                                              const QString &tipo, int mes, int ano)
{
    // %1 receives the SQL expression for the item's net value. The arg call has to come before
    // conditions are added, while the text is still a plain string.
    ConsultaRelatorio consulta(
        QStringLiteral("Select I.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_CUSTO, F.CODIGO_FOR, F.NOME_FOR, "
                       "I.QUANTIDADE, %1 AS TOTAL_UNITARIO from VENDA V, ITEM_VENDA I, PRODUTO P, FORNECEDOR F "
                       "where V.ID_CONTROLE = I.ID_CONTROLE and I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = "
                       "F.CODIGO_FOR")
            .arg(relatorios::valorLiquidoItem()));
    filtrosDoProduto(consulta, fornecedor, produto, grupo);
    relatorios::filtrarTipoItem(consulta, tipo);
    // Month and year are both needed; with the month alone, March of one year would be mixed with
    // March of the others.
    consulta.condicao(QStringLiteral("EXTRACT(MONTH FROM V.DATA) = :pMes"), QStringLiteral("pMes"), mes);
    consulta.condicao(QStringLiteral("EXTRACT(YEAR FROM V.DATA) = :pAno"), QStringLiteral("pAno"), ano);
    QList<relatorios::ItemMes> itens;
    // The lambda copies the values of a row into its own item, so the list no longer depends on
    // the result set once reading ends.
    relatorios::lerLinhas(conexao, consulta, [&](const fb::ResultSet &linha) {
        relatorios::ItemMes item;
        item.produto = linha.value(QStringLiteral("ID_PRODUTO")).toString();
        item.descricao = linha.value(QStringLiteral("DESCRICAO_PRODUTO")).toString();
        item.fornecedor = linha.value(QStringLiteral("NOME_FOR")).toString();
        item.codigoFornecedor = linha.value(QStringLiteral("CODIGO_FOR")).toLongLong();
        item.precoCusto = relatorios::dinheiro(linha, QStringLiteral("PRECO_CUSTO"));
        item.quantidade = relatorios::dinheiro(linha, QStringLiteral("QUANTIDADE"));
        item.totalLiquido = relatorios::dinheiro(linha, QStringLiteral("TOTAL_UNITARIO"));
        itens.append(item);
    });
    return itens;
}

// Compares two months chosen by the user. The desired month plays the part of Anterior, whether or
// not it comes right before the current one.
void TfrmReportLucroEstatistico::ImprimirComparativo(const QString &MesAtual, const QString &AnoAtual,
                                                     const QString &MesDesejado, const QString &AnoDesejado,
                                                     const QString &Fornecedor, const QString &Produto,
                                                     const QString &Grupo, const QString &Tipo)
{
    // A year the database cannot compare is said before any query.
    if (!relatorios::LucroMensalRules::anoValido(AnoAtual) || !relatorios::LucroMensalRules::anoValido(AnoDesejado)) {
        qel::msg::warning(QStringLiteral("Informe o ano corretamente! Tecle <ENTER>."), m_parent);
        return;
    }
    // Both months go into the same object, tagged by Mes, so that a product's figures from the two
    // meet in one line.
    relatorios::LucroMensalRules regras;
    for (const relatorios::ItemMes &item :
         lerMes(Dados->Conexao, Fornecedor, Produto, Grupo, Tipo, MesDesejado.toInt(), AnoDesejado.toInt()))
        regras.acumular(relatorios::Mes::Anterior, item);
    for (const relatorios::ItemMes &item :
         lerMes(Dados->Conexao, Fornecedor, Produto, Grupo, Tipo, MesAtual.toInt(), AnoAtual.toInt()))
        regras.acumular(relatorios::Mes::Atual, item);
    // Checked after both readings, because a month without sales is acceptable while the other has
    // some.
    if (regras.linhas().isEmpty()) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNoPeriodo), m_parent);
        return;
    }
    ds::ClientDataSet &linhas = *m_cliente;
    // The index puts the supplier first, which brings the rows of a supplier together for the
    // layout's group, then sorts by product description.
    relatorios::abrirVazio(linhas, kVazio, QStringLiteral("FORNECEDOR;DESCRICAO_PRODUTO"));
    for (const relatorios::LinhaLucro &l : regras.linhas()) {
        linhas.append();
        linhas.fieldByName(QStringLiteral("ID_PRODUTO")).setValue(l.produto);
        linhas.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).setValue(l.descricao);
        linhas.fieldByName(QStringLiteral("MEDIA_CUSTO")).setValue(l.mediaCusto);
        linhas.fieldByName(QStringLiteral("MEDIA_VENDA")).setValue(l.mediaVenda());
        // The monthly figures are optional and go through gravar; the averages above are written
        // directly.
        gravar(linhas, QStringLiteral("QTD_VENDA_ANTERIOR"), l.anterior.quantidade);
        gravar(linhas, QStringLiteral("QTD_VENDA_ATUAL"), l.atual.quantidade);
        gravar(linhas, QStringLiteral("TOTAL_VENDA_ANTERIOR"), l.anterior.total);
        gravar(linhas, QStringLiteral("TOTAL_VENDA_ATUAL"), l.atual.total);
        gravar(linhas, QStringLiteral("LUCRO_ANTERIOR"), l.anterior.lucro);
        gravar(linhas, QStringLiteral("LUCRO_ATUAL"), l.atual.lucro);
        linhas.fieldByName(QStringLiteral("FORNECEDOR")).setValue(l.fornecedor);
        linhas.fieldByName(QStringLiteral("CODIGO_FOR")).setValue(l.codigoFornecedor);
        linhas.post();
    }
    // Built anew for this print because Periodo is stored in the report itself. The variable must
    // be set before the report is moved away below.
    Report relatorio = layoutComparativo();
    relatorio.variables.insert(QStringLiteral("Periodo"),
                               relatorios::LucroMensalRules::periodo(MesAtual, AnoAtual, MesDesejado, AnoDesejado));
    relatorios::mostrarFonte(relatorios::FonteDataSet(linhas), std::move(relatorio), m_parent);
}

// Lists the current cost and sale price per product. It reads no sales, so there is no period to
// choose.
void TfrmReportLucroEstatistico::ImprimirPorProduto(const QString &Fornecedor, const QString &Produto,
                                                    const QString &Grupo)
{
    // The percentage is the markup on cost: a cost of 10 and a price of 15 give 15 / 10 * 100 -
    // 100 = 50, with LUCRO_REAL 5. A zero, negative or null cost goes to ELSE and shows 100, which
    // also avoids dividing by zero.
    ConsultaRelatorio consulta(QStringLiteral(
        "Select F.NOME_FOR, P.ID_PRODUTO, P.DESCRICAO_PRODUTO, P.PRECO_VENDA, P.COD_UNIDADE, P.PRECO_CUSTO, "
        "G.DESCRICAO, P.PRECO_VENDA - P.PRECO_CUSTO AS LUCRO_REAL, CASE WHEN P.PRECO_CUSTO > 0 THEN P.PRECO_VENDA / "
        "P.PRECO_CUSTO * 100 - 100 ELSE 100 END AS PERCENTUAL from FORNECEDOR F, GRUPO G, PRODUTO P where "
        "P.CODIGO_FOR = F.CODIGO_FOR and P.COD_GRUPO = G.COD_GRUPO"));
    filtrosDoProduto(consulta, Fornecedor, Produto, Grupo);
    consulta.ordenar(QStringLiteral("P.DESCRICAO_PRODUTO"));
    ds::ClientDataSet &produtos = *m_produtos;
    // A false result leads to the warning and ends the print, so the code below can count on a
    // current row.
    if (!relatorios::abrirConsulta(produtos, consulta, QStringLiteral("DESCRICAO_PRODUTO"))) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNoPeriodo), m_parent);
        return;
    }
    Report relatorio = layoutPorProduto();
    // The name appears in the heading just when that filter was given. All rows then share the
    // same supplier, so the current row's name stands for the list; without a filter the variable
    // is set to an empty text.
    relatorio.variables.insert(QStringLiteral("Fornecedor"),
                               AllTrim(Fornecedor).isEmpty()
                                   ? QString()
                                   : QStringLiteral("Fornecedor : ") + produtos.fieldByName(QStringLiteral("NOME_FOR")).asString());
    // Works the same way for the group; DESCRICAO is the group's text in this query.
    relatorio.variables.insert(QStringLiteral("Grupo"),
                               AllTrim(Grupo).isEmpty()
                                   ? QString()
                                   : QStringLiteral("Grupo : ") + produtos.fieldByName(QStringLiteral("DESCRICAO")).asString());
    relatorios::mostrarFonte(relatorios::FonteDataSet(produtos), std::move(relatorio), m_parent);
}
