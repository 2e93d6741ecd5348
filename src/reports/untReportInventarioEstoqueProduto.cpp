/*
 * Totals per product what entered and left stock, and the difference. The query joins three
 * grouped selects (sales, stock entries, stock exits), so a product can bring up to three rows.
 * Imprimir reads them all into memory and adds the difference to each row. The report then sums
 * the rows of a product in a group and prints only the group's footer as the product's line. The
 * select's column order is shared by the ORDER BY numbers and by the reading code, so it must not
 * change in one place alone.
 */
#include "reports/untReportInventarioEstoqueProduto.h"

#include "data/untDados.h"
#include "platform/report/DataSource.h"
#include "platform/widgets/Messages.h"
#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // The quantity fields are aggregates (P_ for the product), not columns of the rows, because a
    // line stands for several rows.
    const QList<Coluna> colunas = {
        {QStringLiteral("Descrição do Produto"), QStringLiteral("[DESCRICAO_PRODUTO]"), 62},
        {QStringLiteral("Grupo"), QStringLiteral("[DESCRICAO]"), 36},
        {QStringLiteral("Unidade"), QStringLiteral("[COD_UNIDADE]"), 16},
        {QStringLiteral("Qtd. Entrada"), QStringLiteral("[P_ENTRADA]"), 24, QStringLiteral("#,0.000"), true},
        {QStringLiteral("Qtd. Saída"), QStringLiteral("[P_SAIDA]"), 24, QStringLiteral("#,0.000"), true},
        {QStringLiteral("Estoque Atual"), QStringLiteral("[P_ESTOQUE]"), 27, QStringLiteral("#,0.000"), true}};
    Report r;
    r.title = QStringLiteral("Inventário de Estoque de Produtos");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]"), QStringLiteral("[Ordem]")});
    // Each product is its group's footer line; a product whose rows are
    // apart in the order prints once per run of rows.
    relatorios::adicionarColunas(r, colunas);
    // adicionarColunas is used for the column heads it adds; its detail band comes last in the
    // list and is dropped, so no other band may be added between the two calls.
    r.bands.removeLast(); // the detail row prints nothing
    // The header has no height and only carries the key. Sorted by entries, a product with rows of
    // 0 and 10 is split by another product's 5 and prints two lines; the grand totals stay the
    // same.
    r.addBand(BandKind::GroupHeader, 0, QStringLiteral("Produto")).groupKey = QStringLiteral("[ID_PRODUTO]");
    // An empty detail band still stands for the rows that the aggregates add up.
    r.addBand(BandKind::Detail, 0);
    // The reference points into the report's bands, so it is used up before the next addBand.
    Band &produto = r.addBand(BandKind::GroupFooter, 5);
    for (int i = 0; i < colunas.size(); ++i) {
        Element e = relatorios::sobColuna(colunas, i, 0, colunas.at(i).campo);
        // These are ordinary lines, so the bold of a total is switched off.
        e.font.bold = false;
        produto.add(e);
    }
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::sobColuna(colunas, 3, 2, QStringLiteral("[G_ENTRADA]")))
        .add(relatorios::sobColuna(colunas, 4, 2, QStringLiteral("[G_SAIDA]")))
        .add(relatorios::sobColuna(colunas, 5, 2, QStringLiteral("[G_ESTOQUE]")));
    // P_ sums restart at each product, G_ sums run over the whole report. Rows of 0/3 (sales),
    // 10/0 (entries) and 0/2 (exits) give P_ENTRADA 10, P_SAIDA 5 and P_ESTOQUE 5.
    for (const char *campo : {"ENTRADA", "SAIDA", "ESTOQUE"}) {
        r.addAggregate(QStringLiteral("P_") + QLatin1String(campo), AggregateFunction::Sum, QLatin1String(campo),
                       AggregateReset::Group);
        r.addAggregate(QStringLiteral("G_") + QLatin1String(campo), AggregateFunction::Sum, QLatin1String(campo));
    }
    return r;
}

} // namespace

relatorios::Selecao TfrmReportInventarioEstoqueProduto::consulta(const QDate &inicial, const QDate &final_,
                                                                const QString &produto, const QString &grupo,
                                                                int ordem, const QString &tipo)
{
    // One text serves entries and exits: %1 and %2 decide which column gets the quantity, %3 the
    // movement type. SUM(...) * 0 fills the other column with a zero that is numeric like the sum,
    // keeping the union's columns alike.
    const QString estoque = QStringLiteral(
        "Select I.ID_PRODUTO, %1 AS ENTRADA, %2 AS SAIDA, P.DESCRICAO_PRODUTO, P.COD_UNIDADE, G.DESCRICAO from "
        "ITEM_ESTOQUE_PRODUTO I, PRODUTO P, ESTOQUE_PRODUTO E, GRUPO G where E.ID_ESTOQUE = I.ID_ESTOQUE and "
        "I.ID_PRODUTO = P.ID_PRODUTO and P.COD_GRUPO = G.COD_GRUPO and E.TIPO_ESTOQUE = '%3' ");
    const QStringList bases = {
        QStringLiteral("Select I.ID_PRODUTO, SUM(I.QUANTIDADE) * 0 AS ENTRADA, SUM(I.QUANTIDADE) AS SAIDA, "
                       "P.DESCRICAO_PRODUTO, P.COD_UNIDADE, G.DESCRICAO from ITEM_VENDA I, PRODUTO P, VENDA V, GRUPO G "
                       "where V.ID_CONTROLE = I.ID_CONTROLE and I.ID_PRODUTO = P.ID_PRODUTO  and P.COD_GRUPO = "
                       "G.COD_GRUPO "),
        estoque.arg(QStringLiteral("SUM(I.QUANTIDADE)"), QStringLiteral("SUM(I.QUANTIDADE) * 0"), QStringLiteral("E")),
        estoque.arg(QStringLiteral("SUM(I.QUANTIDADE) * 0"), QStringLiteral("SUM(I.QUANTIDADE)"), QStringLiteral("S"))};
    // Parallel to bases: sales are dated by the sale, the other two by the stock movement.
    const QStringList datas = {QStringLiteral("V.DATA"), QStringLiteral("E.DATA"), QStringLiteral("E.DATA")};
    QStringList partes;
    QList<QPair<QString, QVariant>> parametros;
    for (int i = 0; i < bases.size(); ++i) {
        // A fresh query per select. The conditions go in before agrupar, since WHERE has to
        // precede GROUP BY.
        relatorios::ConsultaRelatorio parte(bases.at(i));
        parte.periodo(datas.at(i), QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), inicial, final_);
        if (!AllTrim(produto).isEmpty())
            parte.condicao(QStringLiteral("I.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
        if (!AllTrim(grupo).isEmpty())
            parte.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"),
                           relatorios::codigoInteiro(grupo));
        relatorios::filtrarTipoItem(parte, tipo);
        parte.agrupar(QStringLiteral("I.ID_PRODUTO, P.DESCRICAO_PRODUTO, G.DESCRICAO, P.COD_UNIDADE"));
        partes << parte.sql();
        // Each pass overwrites the list, so a condition added to one select only would leave its
        // parameter out or pass one too many.
        parametros = parte.parametros(); // the same names and values in every part
    }
    // The radio's column, then the code: rows of equal value come out in one
    // order every time.
    static const char *const kOrdem[] = {"4, 1", "6, 4, 1", "2, 1", "3, 1"};
    // UNION ALL: a sale and a stock exit of equal sums are two rows, not one.
    return {partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ")
                + QLatin1String(kOrdem[ordem >= 0 && ordem < 4 ? ordem : 0]),
            parametros};
}

void TfrmReportInventarioEstoqueProduto::Imprimir(const QString &DataIni, const QString &DataFim,
                                                  const QString &Produto, const QString &Grupo, int Ordem,
                                                  const QString &TextoOrdem, const QString &Tipo)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    RowSet linhas;
    // The first six names follow the select's columns; ESTOQUE is added here. appendRow below
    // fills them in this same order.
    linhas.setFields({QStringLiteral("ID_PRODUTO"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"),
                      QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("COD_UNIDADE"), QStringLiteral("DESCRICAO"),
                      QStringLiteral("ESTOQUE")});
    relatorios::lerLinhas(Dados->Conexao, consulta(inicial, final_, Produto, Grupo, Ordem, Tipo),
                          [&](const fb::ResultSet &l) {
                              // Columns are read by position, and a null quantity becomes 0.
                              const double entrada = l.value(1).toDouble(), saida = l.value(2).toDouble();
                              linhas.appendRow({l.value(0), entrada, saida, l.value(3), l.value(4), l.value(5),
                                                entrada - saida});
                          });
    // Checked before the layout is built, so an empty result gives the warning and no preview.
    if (linhas.rowCount() == 0) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNosDados), m_parent);
        return;
    }
    Report r = layout();
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    r.variables.insert(QStringLiteral("Ordem"), QStringLiteral("Ordenado por : ") + TextoOrdem);
    relatorios::mostrarFonte(linhas, std::move(r), m_parent);
}
