/*
 * Prints the items of the sales in a period, grouped by sale, customer, supplier or product group.
 * One number from 0 to 3 selects the grouping and steers both halves: layout picks columns and
 * group heading from it, consulta picks the sort order. Imprimir brings that number into range
 * once and passes the same value to both, so that headings and row order agree. Quantities and
 * item totals are summed per group and for the report, while the net total appears only in the
 * summary.
 */
#include "reports/untReportOrcamentoPeriodo.h"

#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

// Shorthand for the numeric columns: it sets a number format and turns on the last flag, both of
// which the text columns leave at their defaults.
Coluna numero(const QString &titulo, const QString &campo, double largura, const QString &formato)
{
    return {titulo, campo, largura, formato, true};
}

// Expects agrupar from 0 to 3 and does not check it; the grouped branch uses it directly as an
// array index.
Report layout(int agrupar)
{
    const Coluna quant = numero(QStringLiteral("Quant."), QStringLiteral("[QUANTIDADE]"), 18, QStringLiteral("#,0.000"));
    const Coluna unit = numero(QStringLiteral("Pr. Unit."), QStringLiteral("[VALOR_UNITARIO]"), 18, QStringLiteral("#,0.00"));
    const Coluna desc = numero(QStringLiteral("Desc.%"), QStringLiteral("[DESCONTO_UNITARIO]"), 14, QStringLiteral("#,0.00"));
    const Coluna acresc = numero(QStringLiteral("Acresc.%"), QStringLiteral("[ACRESCIMO_UNITARIO]"), 18, QStringLiteral("#,0.00"));
    const Coluna total = numero(QStringLiteral("Total Item"), QStringLiteral("[TOTAL_UNITARIO]"), 20, QStringLiteral("#,0.00"));
    const Coluna grupo{QStringLiteral("Grupo"), QStringLiteral("[DESCRICAO]"), 26};
    QList<Coluna> colunas;
    Report r;
    r.title = QStringLiteral("Relatório de Orçamentos por Período");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    QString itens = QStringLiteral("Qtd. Itens : [ItensGrupo]");
    if (agrupar == 0) {
        // One table per sale: sale number, date and customer are in the group heading, so the
        // columns hold item data alone. The widths 22 + 54 + 26 + 18 + 18 + 14 + 18 + 20 fill the
        // 190 of kLargura.
        colunas = {{QStringLiteral("Código"), QStringLiteral("[ID_PRODUTO]"), 22},
                   {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PROD]"), 54}, grupo, quant, unit, desc, acresc,
                   total};
        // The heading has a second line that starts at 6.5 and is 5 high, ending at 11.5, which is
        // why the band height is set to 12.
        relatorios::grupo(r, QStringLiteral("[ID_CONTROLE]"),
                          QStringLiteral("Nº Orç.: [ID_CONTROLE]    Data : [DATA]    Cliente : [NOME_CLI]"), kLargura)
            .add(Element::textAt(0, 6.5, kLargura, 5,
                                 QStringLiteral("Forma Pag. : [FORMA_PAGAMENTO]    Desc.: [DESCONTO|#,0.00]    "
                                                "Valor Total : [TOTAL_VENDA|#,0.00]    Obs.: [NOTA]")))
            .height = 12;
        itens = QStringLiteral("Quant. Itens : [ItensGrupo]");
    } else {
        // Slot 0 is a placeholder that keeps the index equal to agrupar; it is not read, because 0
        // takes the branch above. Both arrays must stay in step, as the key of one is printed
        // beside the name from the other.
        static const char *const kChave[] = {nullptr, "[CODIGO_CLI]", "[CODIGO_FOR]", "[COD_GRUPO]"};
        static const char *const kNome[] = {nullptr, "Cliente : [NOME_CLI]", "Fornecedor : [NOME_FOR]",
                                            "Grupo [DESCRICAO]"};
        const QString chave = QLatin1String(kChave[agrupar]);
        relatorios::grupo(r, chave, QStringLiteral("Código : ") + chave + QStringLiteral("    ") + QString::fromUtf8(kNome[agrupar]),
                          kLargura);
        const Coluna quantidade = numero(QStringLiteral("Quantidade"), QStringLiteral("[QUANTIDADE]"), 22, QStringLiteral("#,0.000"));
        // Sale number and date become columns here, since one group can span many sales. For
        // grouping 3 the product group is already in the heading, so its column of 26 is dropped
        // and the description grows from 38 to 64. Either way the widths add up to 190.
        colunas = {{QStringLiteral("Nº Orç."), QStringLiteral("[ID_CONTROLE]"), 14},
                   {QStringLiteral("Data "), QStringLiteral("[DATA]"), 20},
                   {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO_PROD]"), agrupar == 3 ? 64.0 : 38.0}};
        if (agrupar != 3)
            colunas << grupo;
        colunas << quantidade << unit << desc << acresc << total;
    }
    // Both shapes end in the same five columns, from quantity to item total, so the totals are
    // placed by counting from the end. With 8 columns q is 3 and t is 7; with 9 they are 4 and 8.
    // A column added after the quantity would break this.
    const int q = colunas.size() - 5, t = colunas.size() - 1;
    r.addBand(BandKind::GroupFooter, 11)
        .add(relatorios::rotuloAntes(colunas, q, 0, QStringLiteral("Sub Total :")))
        .add(relatorios::sobColuna(colunas, q, 0, QStringLiteral("[QuantGrupo]")))
        .add(relatorios::sobColuna(colunas, t, 0, QStringLiteral("[BrutoGrupo]")))
        .add(relatorios::rotuloAntes(colunas, q, 5, itens));
    relatorios::adicionarColunas(r, colunas);
    Band &resumo = r.addBand(BandKind::Summary, 18);
    resumo.add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, q, 2, agrupar == 0 ? QStringLiteral("Documentos : [Documentos]") : QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, q, 2, QStringLiteral("[QuantTotal]")))
        .add(relatorios::rotuloAntes(colunas, t, 7, QStringLiteral("Tot. Bruto :")))
        .add(relatorios::sobColuna(colunas, t, 7, QStringLiteral("[BrutoTotal]")).format(QStringLiteral("R$ #,0.00")))
        .add(relatorios::rotuloAntes(colunas, t, 12, QStringLiteral("Tot. Liquido :")))
        .add(relatorios::sobColuna(colunas, t, 12, QStringLiteral("[LiquidoTotal]")).format(QStringLiteral("R$ #,0.00")));
    // The names given here are the ones the footer and summary print in brackets. Gross adds up
    // TOTAL_UNITARIO as stored on the item, net adds up the TOTAL_LIQUIDO that the query computes.
    r.addAggregate(QStringLiteral("QuantGrupo"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("BrutoGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL_UNITARIO"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    r.addAggregate(QStringLiteral("Documentos"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("QuantTotal"), AggregateFunction::Sum, QStringLiteral("QUANTIDADE"));
    r.addAggregate(QStringLiteral("BrutoTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_UNITARIO"));
    r.addAggregate(QStringLiteral("LiquidoTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_LIQUIDO"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportOrcamentoPeriodo::consulta(const QDate &inicial, const QDate &final_,
                                                                   const QString &grupo, const QString &produto,
                                                                   const QString &cliente, const QString &fornecedor,
                                                                   int agrupar, int status)
{
    // Product, group and supplier are joined as the shop always had them: a
    // product form requires both, and their deletes are refused while used.
    relatorios::ConsultaRelatorio c(
        QStringLiteral("Select V.ID_CONTROLE, V.CODIGO_CLI, V.DATA, V.NOTA, V.DATA_FINALIZADO, V.DESCONTO, "
                       "V.TOTAL_VENDA, I.QUANTIDADE, ")
        + relatorios::valorLiquidoItem()
        + QStringLiteral(
            " AS TOTAL_LIQUIDO, I.VALOR_UNITARIO, I.DESCONTO_UNITARIO, I.ID_PRODUTO, P.DESCRICAO_PRODUTO AS "
            "DESCRICAO_PROD, "
            "I.TOTAL_UNITARIO, I.ACRESCIMO_UNITARIO, G.COD_GRUPO, G.DESCRICAO, C.NOME_CLI, F.DESCRICAO AS "
            "FORMA_PAGAMENTO, FORN.NOME_FOR, FORN.CODIGO_FOR from VENDA V, ITEM_VENDA I, CLIENTE C, PRODUTO P, "
            "GRUPO G, FORMA_PAGAMENTO F, FORNECEDOR FORN where V.ID_CONTROLE = I.ID_CONTROLE and V.CODIGO_CLI = "
            "C.CODIGO_CLI and V.COD_PAGAMENTO = F.COD_PAGAMENTO and I.ID_PRODUTO = P.ID_PRODUTO and P.CODIGO_FOR = "
            "FORN.CODIGO_FOR and P.COD_GRUPO = G.COD_GRUPO "));
    // Each of the four filters is optional and a blank one adds no condition; those that are
    // filled must all hold together.
    if (!AllTrim(grupo).isEmpty())
        c.condicao(QStringLiteral("P.COD_GRUPO = :COD_GRUPO"), QStringLiteral("COD_GRUPO"), AllTrim(grupo));
    // The trim only decides whether there is a filter; the product code itself is bound exactly as
    // passed.
    if (!AllTrim(produto).isEmpty())
        c.condicao(QStringLiteral("P.ID_PRODUTO = :ID_PRODUTO"), QStringLiteral("ID_PRODUTO"), produto);
    if (!AllTrim(cliente).isEmpty())
        c.condicao(QStringLiteral("C.CODIGO_CLI = :CODIGO_CLI"), QStringLiteral("CODIGO_CLI"), AllTrim(cliente));
    if (!AllTrim(fornecedor).isEmpty())
        c.condicao(QStringLiteral("P.CODIGO_FOR = :CODIGO_FOR"), QStringLiteral("CODIGO_FOR"), AllTrim(fornecedor));
    // The dates reach the query through this call alone, so the status rule also governs how the
    // period is applied.
    relatorios::filtrarStatus(c, status, inicial, final_);
    // Indexed by agrupar like the heading arrays in layout: the first sort key follows the
    // grouping, then come the sale and the item description. A new grouping needs an entry in each
    // of these tables.
    static const char *const kOrdem[] = {"V.ID_CONTROLE, I.DESCRICAO_PROD", "C.NOME_CLI, V.ID_CONTROLE, I.DESCRICAO_PROD",
                                         "FORN.NOME_FOR, V.ID_CONTROLE, I.DESCRICAO_PROD",
                                         "G.DESCRICAO, V.ID_CONTROLE, I.DESCRICAO_PROD"};
    // Anything outside 0 to 3 sorts as by sale, so 7 or -1 acts as 0. The check is repeated here
    // because consulta is public and can be called without Imprimir.
    c.ordenar(QLatin1String(kOrdem[agrupar >= 0 && agrupar < 4 ? agrupar : 0]));
    return c;
}

void TfrmReportOrcamentoPeriodo::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Grupo,
                                          const QString &Produto, const QString &Cliente, const QString &Fornecedor,
                                          int Agrupar, int Status)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    // Has to come before layout, which would read past its arrays with a larger number.
    const int agrupar = Agrupar >= 0 && Agrupar < 4 ? Agrupar : 0;
    Report r = layout(agrupar);
    r.variables.insert(QStringLiteral("Periodo"),
                       relatorios::textoPeriodo(DataIni, DataFim, false) + relatorios::sufixoStatus(Status));
    mostrar(consulta(inicial, final_, Grupo, Produto, Cliente, Fornecedor, agrupar, Status), std::move(r),
            relatorios::MensagemVazio::SemVendas);
}
