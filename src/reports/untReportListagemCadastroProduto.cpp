/*
 * Prints product lists through two forms that share one base query, the status filter and the
 * total's caption. The first form can group by product group and keeps a ready layout for each mix
 * of grouping and detail; the second adds a supplier filter and has a single table. In both, a
 * static consulta builds the SQL and Imprimir passes it with a layout to mostrarConsulta. Grouping
 * has to be chosen alike for query and layout, because the sort order is what brings a group's
 * rows together.
 */
#include "reports/untReportListagemCadastroProduto.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"
#include "reports/Listagens.h"

#include <QWidget>

using namespace qel::report;
using listagens::campo;
using listagens::kLinha;

namespace {

// These are inner joins, so a product without a matching group or supplier is not listed.
// DESCRICAO is the group's text and DESCRICAO_PRODUTO the product's. The text already holds a
// where clause, and the constructor calls that take it leave out the second argument.
const QString kBase = QStringLiteral("Select P.*, F.NOME_FOR, G.DESCRICAO from PRODUTO P, GRUPO G, FORNECEDOR F "
                                     "where P.COD_GRUPO = G.COD_GRUPO and P.CODIGO_FOR = F.CODIGO_FOR ");
const QString kTotal = QStringLiteral("Total de Produtos Listados :");
const QString kReal = QStringLiteral("R$ #,0.00");

// Turns a typed code into an int parameter: " 7 " gives 7. For "7x" or an overflowing number it
// returns an empty QVariant, so the comparison matches no row and the filter is not dropped.
QVariant inteiro(const QString &texto)
{
    bool numero = false;
    const int valor = texto.trimmed().toInt(&numero);
    return numero ? QVariant(valor) : QVariant();
}

// Adds the status condition for both forms: "1" binds S, "2" binds N, and other values leave the
// query as it was.
void ativo(relatorios::ConsultaRelatorio &consulta, const QString &indice)
{
    if (indice == u"1" || indice == u"2")
        consulta.condicao(QStringLiteral("P.ATIVO = :ATIVO"), QStringLiteral("ATIVO"),
                          indice == u"1" ? QStringLiteral("S") : QStringLiteral("N"));
}

// Builds the block layout, with y moving down one kLinha per row. The fields are the same with and
// without grouping; agrupado just adds the group on top.
Report completo(bool agrupado)
{
    Report r = listagens::blocos(QStringLiteral("Listagem Geral de Produtos"));
    Band &b = listagens::bloco(r);
    double y = 1;
    campo(b, 0, y, 15, QStringLiteral("Código :"), 40, QStringLiteral("[ID_PRODUTO]"));
    campo(b, 60, y, 20, QStringLiteral("Descrição :"), 110, QStringLiteral("[DESCRICAO_PRODUTO]"));
    y += kLinha;
    campo(b, 0, y, 20, QStringLiteral("Embalagem :"), 40, QStringLiteral("[EMBALAGEM]"));
    campo(b, 70, y, 17, QStringLiteral("Unidade :"), 20, QStringLiteral("[COD_UNIDADE]"));
    y += kLinha;
    // One value can mix several fields with fixed text: group 3 named Tapetes prints as "3 -
    // Tapetes".
    campo(b, 0, y, 15, QStringLiteral("Grupo :"), 75, QStringLiteral("[COD_GRUPO] - [DESCRICAO]"));
    campo(b, 95, y, 20, QStringLiteral("Fornecedor"), 75, QStringLiteral("[CODIGO_FOR] - [NOME_FOR]"));
    y += kLinha;
    campo(b, 0, y, 27, QStringLiteral("Preço de Custo"), 30, QStringLiteral("[PRECO_CUSTO]"), kReal);
    campo(b, 62, y, 27, QStringLiteral("Preço de Venda"), 30, QStringLiteral("[PRECO_VENDA]"), kReal);
    campo(b, 124, y, 25, QStringLiteral("Desc. Máximo"), 30, QStringLiteral("[DESCONTO_MAXIMO]"), kReal);
    y += kLinha;
    // Stock shows three decimals, so a quantity of 2.5 keeps the digits 2 500 around the decimal
    // mark.
    campo(b, 0, y, 15, QStringLiteral("Estoque :"), 30, QStringLiteral("[ESTOQUE_CONTABIL]"), QStringLiteral("#,0.000"));
    campo(b, 62, y, 22, QStringLiteral("Est. Físico :"), 30, QStringLiteral("[ESTOQUE_FISICO]"), QStringLiteral("#,0.000"));
    y += kLinha;
    campo(b, 0, y, 30, QStringLiteral("Gera Comprovante"), 15, QStringLiteral("[GERA_COMPROVANTE]"));
    campo(b, 50, y, 35, QStringLiteral("Liberado para venda"), 15, QStringLiteral("[ATIVO]"));
    campo(b, 105, y, 15, QStringLiteral("Lavável"), 15, QStringLiteral("[LAVAVEL]"));
    y += kLinha + 1.5;
    b.add(Element::line(0, y, listagens::kLargura, y, 0.3));
    b.height = y + 1.5;
    // Breaks on the group's code but prints its description. This is done last, on a report whose
    // block is finished.
    if (agrupado)
        listagens::agruparPor(r, QStringLiteral("[COD_GRUPO]"), QStringLiteral("Grupo : [DESCRICAO]"));
    return r;
}

// Builds the table layout in two variants, since a grouped list names the group in its heading and
// can use that column for something else.
Report simplificado(bool agrupado)
{
    using listagens::Coluna;
    const QString titulo = QStringLiteral("Listagem de Produtos");
    if (!agrupado)
        return listagens::colunas(titulo,
                                  {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 25},
                                   {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 70},
                                   {QStringLiteral("Grupo"), QStringLiteral("[DESCRICAO]"), 35},
                                   {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 10},
                                   {QStringLiteral("Preço de Custo"), QStringLiteral("[PRECO_CUSTO]"), 25, kReal, true},
                                   {QStringLiteral("Preço de Venda"), QStringLiteral("[PRECO_VENDA]"), 25, kReal, true}},
                                  kTotal);
    // Fornecedor takes the place of Grupo here. It needs 39 instead of 35, and the two price
    // columns give up 2 each, so the widths still add up to 190: 25 + 70 + 39 + 10 + 23 + 23.
    Report r = listagens::colunas(titulo,
                                  {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 25},
                                   {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 70},
                                   {QStringLiteral("Fornecedor"), QStringLiteral("[NOME_FOR]"), 39},
                                   {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 10},
                                   {QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 23, kReal, true},
                                   {QStringLiteral("Pr. Venda"), QStringLiteral("[PRECO_VENDA]"), 23, kReal, true}},
                                  kTotal);
    listagens::agruparPor(r, QStringLiteral("[COD_GRUPO]"), QStringLiteral("Grupo : [DESCRICAO]"));
    return r;
}

} // namespace

// The nesting order matters: the outer index is grouping and the inner one is detail, with false
// first in both. layout() relies on it, so swapping two entries would print the wrong form without
// an error.
TfrmReportListagemCadastroProduto::TfrmReportListagemCadastroProduto(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_layouts{{simplificado(false), completo(false)}, {simplificado(true), completo(true)}}
{
}

TfrmReportListagemCadastroProduto::~TfrmReportListagemCadastroProduto() = default;

relatorios::ConsultaRelatorio TfrmReportListagemCadastroProduto::consulta(const QString &produto, const QString &grupo,
                                                                         bool agrupar, const QString &ordem,
                                                                         const QString &ativoIndice)
{
    relatorios::ConsultaRelatorio consulta(kBase);
    // The product code is bound as text, unlike the group's, so leading zeros such as in "0012"
    // survive.
    if (!produto.trimmed().isEmpty())
        consulta.condicao(QStringLiteral("P.ID_PRODUTO = :PRODUTO"), QStringLiteral("PRODUTO"), produto.trimmed());
    if (!grupo.trimmed().isEmpty())
        consulta.condicao(QStringLiteral("G.COD_GRUPO = :GRUPO"), QStringLiteral("GRUPO"), inteiro(grupo));
    ativo(consulta, ativoIndice);
    const QString coluna = ordem == u"0" ? QStringLiteral("P.ID_PRODUTO") : QStringLiteral("P.DESCRICAO_PRODUTO");
    // With grouping and ordem "0" the result is "G.DESCRICAO, P.ID_PRODUTO". Without the leading
    // group column, rows of one group would lie scattered and its heading would repeat.
    consulta.ordenar(agrupar ? QStringLiteral("G.DESCRICAO, ") + coluna : coluna);
    return consulta;
}

// Maps the two flags to the array: grouped and short is m_layouts[1][0]. The returned reference
// lives as long as the form.
const Report &TfrmReportListagemCadastroProduto::layout(bool agrupar, bool completo) const
{
    return m_layouts[agrupar ? 1 : 0][completo ? 1 : 0];
}

void TfrmReportListagemCadastroProduto::Imprimir(const QString &Produto, const QString &Grupo, const QString &Agrupar,
                                                 const QString &Layout, const QString &Ordem, const QString &Ativo)
{
    // "0" means yes here, as an index and not as a truth value. The result goes to both consulta
    // and layout so that the two agree.
    const bool agrupar = Agrupar == u"0";
    relatorios::mostrarConsulta(*m_cliente, consulta(Produto, Grupo, agrupar, Ordem, Ativo),
                                layout(agrupar, Layout == u"0"), m_parent,
                                {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::SemDados)});
}

// Seven columns share the width: 22 + 60 + 10 + 28 + 30 + 20 + 20 = 190. The prices use a plain
// number format without the currency sign in kReal.
TfrmReportListagemProdutoResumido::TfrmReportListagemProdutoResumido(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
    , m_relatorio(listagens::colunas(
          QStringLiteral("Listagem de Produtos"),
          {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 22},
           {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PRODUTO]"), 60},
           {QStringLiteral("Unid."), QStringLiteral("[COD_UNIDADE]"), 10},
           {QStringLiteral("Grupo"), QStringLiteral("[DESCRICAO]"), 28},
           {QStringLiteral("Fornecedor"), QStringLiteral("[NOME_FOR]"), 30},
           {QStringLiteral("Pr. Custo"), QStringLiteral("[PRECO_CUSTO]"), 20, QStringLiteral("#,0.00"), true},
           {QStringLiteral("Pr. Venda"), QStringLiteral("[PRECO_VENDA]"), 20, QStringLiteral("#,0.00"), true}},
          kTotal))
{
}

TfrmReportListagemProdutoResumido::~TfrmReportListagemProdutoResumido() = default;

// The arguments begin with the supplier, whereas the other form's consulta begins with the
// product; as both are texts, the compiler would not notice a mix-up. Filters that are given apply
// together.
relatorios::ConsultaRelatorio TfrmReportListagemProdutoResumido::consulta(const QString &fornecedor,
                                                                         const QString &grupo, const QString &ordem,
                                                                         const QString &ativoIndice)
{
    relatorios::ConsultaRelatorio consulta(kBase);
    if (!grupo.trimmed().isEmpty())
        consulta.condicao(QStringLiteral("G.COD_GRUPO = :GRUPO"), QStringLiteral("GRUPO"), inteiro(grupo));
    if (!fornecedor.trimmed().isEmpty())
        consulta.condicao(QStringLiteral("F.CODIGO_FOR = :FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                          inteiro(fornecedor));
    ativo(consulta, ativoIndice);
    // No group column leads the sort, as this layout has no groups.
    consulta.ordenar(ordem == u"0" ? QStringLiteral("P.ID_PRODUTO") : QStringLiteral("P.DESCRICAO_PRODUTO"));
    return consulta;
}

// Uses the single prepared layout, so the arguments affect just which rows appear and their order.
void TfrmReportListagemProdutoResumido::Imprimir(const QString &Fornecedor, const QString &Grupo, const QString &Ordem,
                                                 const QString &Ativo)
{
    relatorios::mostrarConsulta(*m_cliente, consulta(Fornecedor, Grupo, Ordem, Ativo), m_relatorio, m_parent,
                                {.seVazio = relatorios::textoVazio(relatorios::MensagemVazio::SemDados)});
}
