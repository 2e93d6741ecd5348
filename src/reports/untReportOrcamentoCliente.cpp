/*
 * Lists sales that have items, one line each, grouped either by client or by form of payment.
 * Agrupar equal to 1 means by client, and any other value means by payment. That same test picks
 * the columns and group in layout() and the sort order in consulta(), so the two must change
 * together or the groups would break up.
 */
#include "reports/untReportOrcamentoCliente.h"

#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

Report layout(bool porCliente)
{
    const Coluna total{QStringLiteral("Val. Total"), QStringLiteral("[TOTAL_VENDA]"), 28, QStringLiteral("#,0.00"), true};
    const Coluna numero{QStringLiteral("Nº Orç."), QStringLiteral("[ID_CONTROLE]"), 16};
    const Coluna data{QStringLiteral("Data "), QStringLiteral("[DATA]"), 20};
    // The field shown in the group heading is left out of the columns: by client the list shows
    // the payment and discount, by payment it shows the client's name. Both lists add up to 190.
    const QList<Coluna> colunas =
        porCliente ? QList<Coluna>{numero, data, {QStringLiteral("Forma Pag."), QStringLiteral("[DESCRICAO]"), 40},
                                   {QStringLiteral("Desconto"), QStringLiteral("[DESCONTO]"), 22, QStringLiteral("#,0.00"), true},
                                   total, {QStringLiteral("Observações"), QStringLiteral("[NOTA]"), 64}}
                   : QList<Coluna>{{QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 60}, numero, data,
                                   total, {QStringLiteral("Observações"), QStringLiteral("[NOTA]"), 66}};
    // Position of the total column in the chosen list, used to place the sums under it. By client
    // it follows number, date, payment and discount (4); by payment it follows name, number and
    // date (3).
    const int t = porCliente ? 4 : 3;
    Report r;
    r.title = QStringLiteral("Relatório de Orçamentos por Cliente");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // Clients are told apart by code, payments by their description.
    if (porCliente)
        relatorios::grupo(r, QStringLiteral("[CODIGO_CLI]"), QStringLiteral("Código : [CODIGO_CLI]    Cliente : [NOME_CLI]"),
                          kLargura);
    else
        relatorios::grupo(r, QStringLiteral("[DESCRICAO]"), QStringLiteral("Forma de Pagamento : [DESCRICAO]"), kLargura);
    // The count is of printed rows, and a row is a sale, not an item of it.
    r.addBand(BandKind::GroupFooter, 6)
        .add(Element::textAt(0, 0, 40, 5, QStringLiteral("Qtd. Itens : [ItensGrupo]")).bold())
        .add(relatorios::sobColuna(colunas, t, 0, QStringLiteral("[SomaGrupo]")));
    relatorios::adicionarColunas(r, colunas);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(relatorios::rotuloAntes(colunas, t, 2, QStringLiteral("Total :")))
        .add(relatorios::sobColuna(colunas, t, 2, QStringLiteral("[SomaTotal]")).format(QStringLiteral("R$ #,0.00")));
    r.addAggregate(QStringLiteral("ItensGrupo"), AggregateFunction::Count, {}, AggregateReset::Group);
    // Adding TOTAL_VENDA is right only while a sale gives a single row. A sale of 100.00 with
    // three items joins to three rows, and without the DISTINCT in consulta() it would add 300.00.
    r.addAggregate(QStringLiteral("SomaGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL_VENDA"), AggregateReset::Group);
    r.addAggregate(QStringLiteral("SomaTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_VENDA"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportOrcamentoCliente::consulta(const QDate &inicial, const QDate &final_,
                                                                   const QString &pagamento, const QString &cliente,
                                                                   int agrupar, int status)
{
    // Joined with the items so that only sales with an item count; one row per sale.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select DISTINCT V.ID_CONTROLE, V.CODIGO_CLI, V.DATA, V.DESCONTO, V.TOTAL_VENDA, V.NOTA, F.DESCRICAO, "
        "C.NOME_CLI from VENDA V, ITEM_VENDA I, CLIENTE C, FORMA_PAGAMENTO F where V.ID_CONTROLE = I.ID_CONTROLE and "
        "V.CODIGO_CLI = C.CODIGO_CLI and V.COD_PAGAMENTO = F.COD_PAGAMENTO "));
    // Blank text means any form of payment, and likewise any client below. Both codes are bound as
    // trimmed text.
    if (!AllTrim(pagamento).isEmpty())
        c.condicao(QStringLiteral("F.COD_PAGAMENTO = :COD_PAGAMENTO"), QStringLiteral("COD_PAGAMENTO"), AllTrim(pagamento));
    if (!AllTrim(cliente).isEmpty())
        c.condicao(QStringLiteral("C.CODIGO_CLI = :CODIGO_CLI"), QStringLiteral("CODIGO_CLI"), AllTrim(cliente));
    // The dates go in together with the status; no separate period condition is added here.
    relatorios::filtrarStatus(c, status, inicial, final_);
    // The leading key keeps a group's rows together, and the date orders them inside it.
    c.ordenar(agrupar == 1 ? QStringLiteral("C.NOME_CLI, V.DATA") : QStringLiteral("F.DESCRICAO, V.DATA"));
    return c;
}

void TfrmReportOrcamentoCliente::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Pagamento,
                                          const QString &Cliente, int Agrupar, int Status)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    Report r = layout(Agrupar == 1);
    // The status suffix joins the period text, so the page header shows which sales were selected.
    r.variables.insert(QStringLiteral("Periodo"),
                       relatorios::textoPeriodo(DataIni, DataFim, false) + relatorios::sufixoStatus(Status));
    // Agrupar must be the value already given to layout(), as the query sorts for that grouping.
    mostrar(consulta(inicial, final_, Pagamento, Cliente, Agrupar, Status), std::move(r),
            relatorios::MensagemVazio::SemOrcamentos);
}
