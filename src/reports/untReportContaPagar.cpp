/*
 * Lists payable titles of a period with what was paid and what is still owed. Imprimir reads the
 * dates, picks the plain or the grouped layout, fills in the header texts and passes the page to
 * mostrar with the query from consulta. Both layouts draw their totals through totais, which
 * places them by column position in the shared list from colunas.
 */
#include "reports/untReportContaPagar.h"

#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

const QList<Coluna> &colunas()
{
    // The widths add up to 190, the whole of kLargura. totais uses positions 4 and 5 for the two
    // amounts, so a column put in before them means changing those numbers too.
    static const QList<Coluna> lista{
        {QStringLiteral("Nº Dup."), QStringLiteral("[NR_DUPLICATA]"), 16},
        {QStringLiteral("Descrição"), QStringLiteral("[DESCRICAO]"), 64},
        {QStringLiteral("Data Venc."), QStringLiteral("[DATA_VENCIMENTO]"), 22},
        {QStringLiteral("Data Pag."), QStringLiteral("[DATA_PAG]"), 22},
        relatorios::moeda(QStringLiteral("Valor a Pagar"), QStringLiteral("[VALOR]"), 33),
        relatorios::moeda(QStringLiteral("Total Pago"), QStringLiteral("[TOTAL_PAGO]"), 33),
    };
    return lista;
}

// "Sub Total :"/"Total :" under the two amounts, then what is still to pay.
void totais(Band &banda, double y, const QString &rotulo, const QString &restante, const QString &sufixo)
{
    banda.add(relatorios::rotuloAntes(colunas(), 4, y, rotulo))
        .add(relatorios::sobColuna(colunas(), 4, y, QStringLiteral("[Valor") + sufixo + QStringLiteral("]")))
        .add(relatorios::sobColuna(colunas(), 5, y, QStringLiteral("[Pago") + sufixo + QStringLiteral("]")))
        .add(relatorios::rotuloAntes(colunas(), 4, y + 5, restante))
        .add(relatorios::sobColuna(colunas(), 4, y + 5, QStringLiteral("[APagar") + sufixo + QStringLiteral("]")));
}

Report layout(bool agrupado)
{
    Report r;
    r.title = QStringLiteral("Listagem de Contas a Pagar");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]"), QStringLiteral("[Situacao]")});
    // The select is not sorted by supplier. Grouping works because it is used only when a supplier
    // is given, and then all rows share one code and form a single group whatever the chosen
    // order.
    if (agrupado) {
        relatorios::grupo(r, QStringLiteral("[CODIGO_FOR]"), QStringLiteral("[CODIGO_FOR] - [NOME_FOR]"), kLargura);
        totais(r.addBand(BandKind::GroupFooter, 11), 0, QStringLiteral("Sub Total :"), QStringLiteral("A Pagar :"),
               QStringLiteral("Grupo"));
        r.addAggregate(QStringLiteral("ValorGrupo"), AggregateFunction::Sum, QStringLiteral("VALOR"), AggregateReset::Group);
        r.addAggregate(QStringLiteral("PagoGrupo"), AggregateFunction::Sum, QStringLiteral("TOTAL_PAGO"), AggregateReset::Group);
        r.addAggregate(QStringLiteral("APagarGrupo"), AggregateFunction::Sum, QStringLiteral("A_PAGAR"), AggregateReset::Group);
    }
    relatorios::adicionarColunas(r, colunas());
    Band &resumo = r.addBand(BandKind::Summary, 17);
    resumo.add(Element::line(0, 1, kLargura, 1))
        .add(Element::textAt(0, 2, 60, 5, QStringLiteral("Documentos : [Documentos]")).bold());
    totais(resumo, 2, QStringLiteral("Total :"), QStringLiteral("Total a Pagar :"), QStringLiteral("Total"));
    r.addAggregate(QStringLiteral("Documentos"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("ValorTotal"), AggregateFunction::Sum, QStringLiteral("VALOR"));
    r.addAggregate(QStringLiteral("PagoTotal"), AggregateFunction::Sum, QStringLiteral("TOTAL_PAGO"));
    r.addAggregate(QStringLiteral("APagarTotal"), AggregateFunction::Sum, QStringLiteral("A_PAGAR"));
    return r;
}

} // namespace

relatorios::ConsultaRelatorio TfrmReportContaPagar::consulta(const QDate &inicial, const QDate &final_,
                                                             const QString &fornecedor, int ordem, int exibe,
                                                             int filtro)
{
    // The supplier is left joined: a title whose supplier row is gone still counts.
    relatorios::ConsultaRelatorio c(
        QStringLiteral("Select C.*, F.NOME_FOR, COALESCE(C.VALOR, 0) - COALESCE(C.TOTAL_PAGO, 0) as A_PAGAR "
                       "from CONTA_PAGAR C left join FORNECEDOR F on F.CODIGO_FOR = C.CODIGO_FOR"),
        false);
    // The position is the value of exibe. The null entry is never read, as 0 and values out of
    // range add no condition and so show every status.
    static const char *const kStatus[] = {nullptr, "N", "S", "P"};
    if (exibe > 0 && exibe < 4)
        c.condicao(QStringLiteral("C.STATUS = :STATUS"), QStringLiteral("STATUS"), QLatin1String(kStatus[exibe]));
    // By payment date, a title that has none drops out, since null lies in no period.
    c.periodo(filtro == 1 ? QStringLiteral("C.DATA_PAG") : QStringLiteral("C.DATA_VENCIMENTO"),
              QStringLiteral("DataIni"), QStringLiteral("DataFim"), inicial, final_);
    // The condition is on the title's own code, not on the joined supplier's, so it still finds
    // titles whose supplier row is gone.
    if (!AllTrim(fornecedor).isEmpty())
        c.condicao(QStringLiteral("C.CODIGO_FOR = :CODIGO_FOR"), QStringLiteral("CODIGO_FOR"), AllTrim(fornecedor));
    static const char *const kOrdem[] = {"C.DESCRICAO", "C.DATA_VENCIMENTO", "C.VALOR",
                                         "C.DATA_PAG",  "C.VALOR_PAGO",      "C.TOTAL_PAGO"};
    // A column to sort by cannot be a bound parameter, so it comes from this fixed list and never
    // from typed text. A value outside 0 to 5 sorts by description.
    c.ordenar(QLatin1String(kOrdem[ordem >= 0 && ordem < 6 ? ordem : 0]));
    return c;
}

void TfrmReportContaPagar::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Fornecedor,
                                    int Ordem, int Exibe, int Filtro)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    static const char *const kSituacao[] = {" Exibir : TODOS", " Exibir : ABERTO", " Exibir : PAGO",
                                            " Exibir : PARCIAL"};
    Report r = layout(!AllTrim(Fornecedor).isEmpty());
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim));
    r.variables.insert(QStringLiteral("Situacao"), QString::fromUtf8(kSituacao[Exibe >= 0 && Exibe < 4 ? Exibe : 0]));
    mostrar(consulta(inicial, final_, Fornecedor, Ordem, Exibe, Filtro), std::move(r),
            relatorios::MensagemVazio::NadaNosDados);
}
