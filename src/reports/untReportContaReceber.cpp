/*
 * Lists receivable titles of a period with the amounts received and still due. Imprimir reads the
 * dates, fills the header texts of the page from layout and passes it to mostrar with the query
 * from consulta. The page is always plain: a given customer narrows the rows but makes no group.
 */
#include "reports/untReportContaReceber.h"

#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    // The headings as the shop has always had them ("Valor a Pagar", "Total Receber").
    static const QList<Coluna> colunas{
        {QStringLiteral("Nº Dup."), QStringLiteral("[NR_DUPLICATA]"), 14},
        {QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 44},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO]"), 38},
        {QStringLiteral("Data Venc."), QStringLiteral("[DATA_VENCIMENTO]"), 20},
        {QStringLiteral("Data Rec."), QStringLiteral("[DATA_PAG]"), 20},
        relatorios::moeda(QStringLiteral("Valor a Pagar"), QStringLiteral("[VALOR]"), 27),
        relatorios::moeda(QStringLiteral("Total Receber"), QStringLiteral("[TOTAL_PAGO]"), 27),
    };
    Report r;
    r.title = QStringLiteral("Listagem de Contas a Receber");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]"), QStringLiteral("[Situacao]")});
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 17)
        .add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(0, 2, 60, 5, QStringLiteral("Documentos : [Documentos]")).bold())
        .add(relatorios::rotuloAntes(colunas, 5, 2, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, 5, 2, QStringLiteral("[ValorTotal]")))
        .add(relatorios::sobColuna(colunas, 6, 2, QStringLiteral("[PagoTotal]")))
        .add(relatorios::rotuloAntes(colunas, 5, 7, QStringLiteral("Total a Receber :")))
        .add(relatorios::sobColuna(colunas, 5, 7, QStringLiteral("[AReceber]")));
    r.addAggregate(QStringLiteral("Documentos"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("ValorTotal"), AggregateFunction::Sum, QStringLiteral("VALOR"));
    r.addAggregate(QStringLiteral("PagoTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_PAGO"));
    // Sums the difference worked out per row in the select. There a null amount counts as 0, so a
    // title of 100 with nothing received adds 100, and one of 100 with 120 received adds -20 and
    // lowers the total.
    r.addAggregate(QStringLiteral("AReceber"), AggregateFunction::Sum, QStringLiteral("A_RECEBER"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportContaReceber::consulta(const QDate &inicial, const QDate &final_,
                                                               const QString &cliente, int ordem, int exibe,
                                                               int filtro)
{
    // The customer is left joined: a title whose customer row is gone still counts.
    relatorios::ConsultaRelatorio c(
        QStringLiteral("Select C.*, CL.NOME_CLI, COALESCE(C.VALOR, 0) - COALESCE(C.TOTAL_PAGO, 0) as A_RECEBER "
                       "from CONTA_RECEBER C left join CLIENTE CL on CL.CODIGO_CLI = C.CODIGO_CLI"),
        false);
    // Indexed by exibe; 0 and values out of range skip the condition, so the null entry is never
    // used.
    static const char *const kStatus[] = {nullptr, "N", "S", "P"};
    if (exibe > 0 && exibe < 4)
        c.condicao(QStringLiteral("C.STATUS = :STATUS"), QStringLiteral("STATUS"), QLatin1String(kStatus[exibe]));
    if (!AllTrim(cliente).isEmpty())
        c.condicao(QStringLiteral("C.CODIGO_CLI = :CODIGO_CLI"), QStringLiteral("CODIGO_CLI"), AllTrim(cliente));
    // With filtro 1 the period applies to the payment date, which leaves out titles that have
    // none. Any other value uses the due date.
    c.periodo(filtro == 1 ? QStringLiteral("C.DATA_PAG") : QStringLiteral("C.DATA_VENCIMENTO"),
              QStringLiteral("DataIni"), QStringLiteral("DataFim"), inicial, final_);
    // The customer's name sits at position 1, so the later choices follow it: 2 is the due date
    // and 3 the amount. The order of this list must match the choices offered to the user; a value
    // outside 0 to 6 sorts by description.
    static const char *const kOrdem[] = {"C.DESCRICAO", "CL.NOME_CLI",  "C.DATA_VENCIMENTO", "C.VALOR",
                                         "C.DATA_PAG",  "C.VALOR_PAGO", "C.TOTAL_PAGO"};
    c.ordenar(QLatin1String(kOrdem[ordem >= 0 && ordem < 7 ? ordem : 0]));
    return c;
}

void TfrmReportContaReceber::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Cliente,
                                      int Ordem, int Exibe, int Filtro)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    // Goes by the same positions as kStatus in consulta, so the printed text names the filter
    // really applied: 2 prints RECEBIDO and selects "S".
    static const char *const kSituacao[] = {" Exibir : TODOS", " Exibir : ABERTO", " Exibir : RECEBIDO",
                                            " Exibir : PARCIAL"};
    Report r = layout();
    // The header texts must be in place before the report is moved away in the call to mostrar.
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    r.variables.insert(QStringLiteral("Situacao"), QString::fromUtf8(kSituacao[Exibe >= 0 && Exibe < 4 ? Exibe : 0]));
    mostrar(consulta(inicial, final_, Cliente, Ordem, Exibe, Filtro), std::move(r),
            relatorios::MensagemVazio::NadaNosDados);
}
