/*
 * Prints invoice instalments for a period, grouped by invoice, with a subtotal per invoice and a
 * grand total. Imprimir parses the two dates, builds the layout, puts the period and the chosen
 * filters in the header text, and hands query and layout to the base class. The query and the
 * layout meet only through column names: a field in brackets in the layout has to be a column or
 * alias of the select, a report variable or an aggregate.
 */
#include "reports/untReportFatura.h"

#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // The widths add up to kLargura: 18 + 20 + 26 + 26 + 24 + 18 + 38 + 20 = 190. The footers
    // below address these columns by zero-based index, so inserting or moving one means checking
    // those numbers too.
    static const QList<Coluna> colunas{
        {QStringLiteral("Nº Ordem"), QStringLiteral("[ORDEM_FATURA]"), 18},
        {QStringLiteral("Data Venc."), QStringLiteral("[DATA_FATURA]"), 20},
        relatorios::moeda(QStringLiteral("Valor"), QStringLiteral("[VALOR_FATURA]"), 26),
        relatorios::moeda(QStringLiteral("Valor c/ Desc."), QStringLiteral("[VALOR_COM_DESCONTO]"), 26),
        {QStringLiteral("Data c/ Desc."), QStringLiteral("[DATA_COM_DESCONTO]"), 24},
        {QStringLiteral("Status"), QStringLiteral("[STATUS]"), 18},
        {QStringLiteral("Cond. Especial"), QStringLiteral("[COND_ESPECIAL]"), 38},
        {QStringLiteral("Data Pag."), QStringLiteral("[DATA_PAGAMENTO]"), 20},
    };
    Report r;
    r.title = QStringLiteral("Relatório de Fatura");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    relatorios::grupo(r, QStringLiteral("[NUMERO_FATURA]"),
                      QStringLiteral("Nº Fatura : [NUMERO_FATURA]    Data Emissão : [DATA_EMISSAO]    Cliente : [NOME_CLI]"),
                      kLargura);
    // Index 2 is the Valor column, which starts at 18 + 20 = 38 mm; the label goes before it and
    // the sum under it.
    r.addBand(BandKind::GroupFooter, 6)
        .add(relatorios::rotuloAntes(colunas, 2, 0, QStringLiteral("Sub-total :")))
        .add(relatorios::sobColuna(colunas, 2, 0, QStringLiteral("[SubTotal]")));
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, 2, 2, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, 2, 2, QStringLiteral("[Total]")))
        .add(Element::textAt(150, 2, 40, 5, QStringLiteral("Qtd.: [Qtd]")).bold().alignRight());
    // Both sums add VALOR_FATURA, the amount before discount; VALOR_COM_DESCONTO is listed but not
    // totalled. This one starts again at each invoice.
    r.addAggregate(QStringLiteral("SubTotal"), AggregateFunction::Sum, QStringLiteral("VALOR_FATURA"),
                   AggregateReset::Group);
    r.addAggregate(QStringLiteral("Total"), AggregateFunction::Sum, QStringLiteral("VALOR_FATURA"));
    // Counts instalments, not invoices: an invoice in three parts adds 3.
    r.addAggregate(QStringLiteral("Qtd"), AggregateFunction::Count, {});
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportFatura::consulta(const QDate &inicial, const QDate &final_,
                                                         const QString &cliente, int filtrar, int exibir)
{
    // The joins are inner, so an invoice whose customer code has no CLIENTE row is left out.
    // STATUS reads 'Em aberto' for anything but 'S', null included.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select F.DATA_EMISSAO, F.NUMERO_FATURA, I.ORDEM_FATURA, I.VALOR_FATURA, I.DATA_FATURA, I.PORC_DESCONTO, "
        "I.DATA_COM_DESCONTO, I.COND_ESPECIAL, I.BAIXADO, I.VALOR_COM_DESCONTO, I.DATA_PAGAMENTO, C.NOME_CLI, "
        "case when I.BAIXADO = 'S' then 'Baixado' else 'Em aberto' end as STATUS "
        "from FATURA F, ITEM_FATURA I, CLIENTE C where F.NUMERO_FATURA = I.NUMERO_FATURA and F.CODIGO_CLI = C.CODIGO_CLI "));
    // 1 keeps the settled instalments and 2 the open ones; any other value adds no condition.
    if (exibir == 1 || exibir == 2)
        c.condicao(QStringLiteral("I.BAIXADO = :BAIXADO"), QStringLiteral("BAIXADO"),
                   exibir == 1 ? QStringLiteral("S") : QStringLiteral("N"));
    if (!AllTrim(cliente).isEmpty())
        c.condicao(QStringLiteral("F.CODIGO_CLI = :CODIGO_CLI"), QStringLiteral("CODIGO_CLI"), AllTrim(cliente));
    static const char *const kColuna[] = {"I.DATA_FATURA", "F.DATA_EMISSAO", "I.DATA_PAGAMENTO"};
    // The period applies to the date picked by filtrar: 0 due date, 1 issue date, 2 payment date.
    // An index outside 0 to 2 falls back to the due date instead of reading past the array.
    c.periodo(QLatin1String(kColuna[filtrar >= 0 && filtrar < 3 ? filtrar : 0]), QStringLiteral("DataIni"),
              QStringLiteral("DataFim"), inicial, final_);
    // The invoice number must come first: the group breaks when it changes, so scattered rows
    // would print one invoice as several groups.
    c.ordenar(QStringLiteral("F.NUMERO_FATURA, I.ORDEM_FATURA"));
    return c;
}

void TfrmReportFatura::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Cliente,
                                const QString &TextoFiltrar, const QString &TextoExibir, int Filtrar, int Exibir)
{
    QDate inicial, final_;
    // Without two readable dates nothing is queried or shown.
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout();
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim)
                                                      + QStringLiteral(" - Filtrado por : ") + TextoFiltrar
                                                      + QStringLiteral(" - Exibido : ") + TextoExibir);
    mostrar(consulta(inicial, final_, Cliente, Filtrar, Exibir), std::move(r), relatorios::MensagemVazio::NadaNoPeriodo);
}
