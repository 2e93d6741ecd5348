/*
 * Turns the fields of the search screen into a bound query, and the remembered period and status
 * into the values the screen opens with. montar checks the dates first, then adds each condition
 * to the SQL text together with its parameter, so that the two stay in step. Callers have to test
 * valida before they use sql. The code runs no query itself.
 */
#include "sales/os/PesquisaOSRules.h"

#include "kit/documento/ConsultasEstoque.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

#include <QDateTime>

namespace vendas {

namespace {

} // namespace

// Built once and returned by reference, valid for the rest of the program. Its order must match
// enum Status, and periodoInicial takes its size as the upper bound of an index.
const QStringList &PesquisaOSRules::itensStatus()
{
    static const QStringList itens = {QStringLiteral("Todas"), QStringLiteral("Aberta"), QStringLiteral("Finalizada"),
                                      QStringLiteral("Orçamento")};
    return itens;
}

QString PesquisaOSRules::fechadoDoStatus(int indice)
{
    switch (indice) {
    case Aberta: return QStringLiteral("N");
    case Finalizada: return QStringLiteral("S");
    case Orcamento: return QStringLiteral("O");
    default: return {};
    }
}

ConsultaPesquisaOS PesquisaOSRules::montar(const FiltroPesquisaOS &filtro)
{
    ConsultaPesquisaOS c;
    const bool inicialVazia = qel::fmt::isBlankDate(filtro.dataInicial);
    const bool finalVazia = qel::fmt::isBlankDate(filtro.dataFinal);
    const std::optional<QDate> inicial = qel::fmt::parseDate(filtro.dataInicial);
    const std::optional<QDate> final_ = qel::fmt::parseDate(filtro.dataFinal);
    // A half-typed date is no period, but it is no date either.
    if ((!inicialVazia && !inicial) || (!finalVazia && !final_)) {
        // sql stays empty here. A blank field does not lead here; it just leaves the period out.
        c.valida = false;
        return c;
    }

    QString condicoes;
    const QString cliente = AllTrim(filtro.cliente);
    if (!cliente.isEmpty()) {
        condicoes += QStringLiteral(" and C.CODIGO_CLI = :pCliente ");
        const std::optional<int> codigo = documento::numeroInteiro(cliente);
        // A code that is no number binds NULL, and an equality with NULL is never true, so the
        // filter matches nothing instead of being dropped.
        c.parametros.insert(QStringLiteral("pCliente"), codigo ? QVariant(*codigo) : QVariant());
    }
    c.periodo = inicial && final_;
    if (c.periodo) {
        // The date part of the emission in the period, both days included,
        // written so that the emission's index serves it.
        condicoes += QStringLiteral(" and O.DATAEMISSAO >= :pDataIni and O.DATAEMISSAO < :pDataFim ");
        c.parametros.insert(QStringLiteral("pDataIni"), QDateTime(*inicial, QTime(0, 0)));
        // From 01/03 to 05/03 the bounds are 01/03 00:00 and 06/03 00:00, so 05/03 23:59 still
        // counts.
        c.parametros.insert(QStringLiteral("pDataFim"), QDateTime(final_->addDays(1), QTime(0, 0)));
    }
    const QString fechado = fechadoDoStatus(filtro.status);
    if (!fechado.isEmpty()) {
        condicoes += QStringLiteral(" and O.FECHADO = :pFechado ");
        c.parametros.insert(QStringLiteral("pFechado"), fechado);
    }
    // "where 1 = 1" lets each condition begin with " and ", whichever comes first.
    c.sql = QStringLiteral("select O.NUMOS, O.DATAEMISSAO, "
                           "CAST(CASE O.FECHADO WHEN 'S' THEN 'Finalizado' WHEN 'N' THEN 'Aberto' "
                           "ELSE 'Orçamento' END AS VARCHAR(10)) AS STATUS, O.DATAENTREGA, "
                           "CAST(SUBSTRING(C.NOME_CLI FROM 1 FOR 70) AS VARCHAR(70)) AS NOME_CLI, "
                           "V.DESCRICAO, V.MARCA, V.MODELO "
                           "from ORDESERV O join CLIENTE C on C.CODIGO_CLI = O.CLIENTE "
                           "left join VEICULO V on V.CHAVE = O.ID_VEICULO where 1 = 1")
        + condicoes + QStringLiteral(" order by O.DATAEMISSAO desc, O.NUMOS desc");
    return c;
}

PeriodoPesquisaOS PesquisaOSRules::periodoInicial(const search::PeriodoLido &lido, const QDate &hoje)
{
    PeriodoPesquisaOS p;
    if (lido.inicial && lido.final_) {
        p.inicial = *lido.inicial;
        p.final_ = *lido.final_;
    } else {
        p.inicial = p.final_ = hoje;
    }
    // With four items, 3 is kept, while 4 or -1 becomes Aberta.
    p.status = lido.status && *lido.status >= 0 && *lido.status < itensStatus().size() ? *lido.status : Aberta;
    return p;
}

} // namespace vendas
