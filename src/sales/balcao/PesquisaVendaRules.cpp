/*
 * Turns the fields of the advanced sales search into two parameterised queries, one for the sales
 * and one for their lines, and decides the period and status shown at the start. Each filter adds
 * a piece of SQL together with its parameters, and an unused filter adds neither. Both queries get
 * the same conditions, so that the lines belong to the sales listed.
 */
#include "sales/balcao/PesquisaVendaRules.h"

#include "platform/format/DisplayFormat.h"

namespace vendas {

const QStringList &itensStatusPesquisaVenda()
{
    // The positions must follow StatusPesquisaVenda, since an index into this list is what
    // statusDaVenda translates. Its size is also the limit for a remembered status.
    static const QStringList itens = {QStringLiteral("Todas"), QStringLiteral("Aberta"), QStringLiteral("Finalizada"),
                                      QStringLiteral("Orçamento")};
    return itens;
}

QString statusDaVenda(int indice)
{
    switch (indice) {
    case StatusAberta: return QStringLiteral("ABERTO");
    case StatusFinalizada: return QStringLiteral("FINALIZADO");
    case StatusOrcamento: return QStringLiteral("ORÇAMENTO");
    // "Todas" and an index outside the list both give an empty text, which montarPesquisaVenda
    // takes as no status condition.
    default: return {};
    }
}

ConsultaPesquisaVenda montarPesquisaVenda(const FiltroPesquisaVenda &filtro)
{
    ConsultaPesquisaVenda c;
    // With one date given and the other blank there is no period, and the search goes on without
    // it. With both filled in, each must parse, or the result is returned as not valid and with
    // empty SQL.
    c.periodo = !qel::fmt::isBlankDate(filtro.dataInicial) && !qel::fmt::isBlankDate(filtro.dataFinal);
    QString periodo;
    if (c.periodo) {
        const auto inicial = qel::fmt::parseDate(filtro.dataInicial);
        const auto final_ = qel::fmt::parseDate(filtro.dataFinal);
        if (!inicial || !final_) {
            c.valida = false;
            return c;
        }
        periodo = QStringLiteral(" and V.DATA >=:pDataIni and V.DATA <=:pDataFim ");
        // The period text goes into both queries, so both need its parameters. It refers to V,
        // which is why the lines query joins VENDA as well.
        for (QVariantHash *p : {&c.parametros, &c.parametrosItens}) {
            p->insert(QStringLiteral("pDataIni"), *inicial);
            p->insert(QStringLiteral("pDataFim"), *final_);
        }
    } else if ((!qel::fmt::isBlankDate(filtro.dataInicial) && !qel::fmt::parseDate(filtro.dataInicial))
               || (!qel::fmt::isBlankDate(filtro.dataFinal) && !qel::fmt::parseDate(filtro.dataFinal))) {
        // A half-typed date is no period, but it is no date either.
        c.valida = false;
        return c;
    }

    QString status;
    const QString valorStatus = statusDaVenda(filtro.status);
    if (!valorStatus.isEmpty()) {
        status = QStringLiteral(" and V.STATUS = :pStatus ");
        c.parametros.insert(QStringLiteral("pStatus"), valorStatus);
        c.parametrosItens.insert(QStringLiteral("pStatus"), valorStatus);
    }

    QString produto, vendasDoProduto;
    // The code stays text: " 000123 " is bound as "000123", with its zeros.
    const QString codigo = filtro.produto.trimmed();
    if (!codigo.isEmpty()) {
        produto = QStringLiteral(" and  I.ID_PRODUTO = :pProduto ");
        // Only the lines of the sales listed, every line of each.
        vendasDoProduto = QStringLiteral(" and exists (select 1 from ITEM_VENDA J where J.ID_CONTROLE = I.ID_CONTROLE "
                                         "and J.ID_PRODUTO = :pProduto) ");
        c.parametros.insert(QStringLiteral("pProduto"), codigo);
        c.parametrosItens.insert(QStringLiteral("pProduto"), codigo);
    }

    // A sale without lines, or whose customer or user no longer exists, is
    // never listed. Each sale once: "exists" over its lines gives the rows the
    // old DISTINCT over the joined lines gave, without sorting every line.
    c.sqlVendas = QStringLiteral("Select V.ID_CONTROLE,V.DATA, V.HORA, V.TOTAL_VENDA, V.STATUS, C.NOME_CLI, "
                                 "U.NOME, V.DATA_FINALIZADO from VENDA V, CLIENTE C, USUARIO U "
                                 "where V.CODIGO_CLI = C.CODIGO_CLI and V.ID_USUARIO = U.ID_USUARIO "
                                 "and exists (select 1 from ITEM_VENDA I where I.ID_CONTROLE = V.ID_CONTROLE ")
        + produto + QStringLiteral(") ") + periodo + status + QStringLiteral(" ORDER BY V.DATA DESC ");
    // The columns the lines grid shows and the sale they belong to.
    c.sqlItens = QStringLiteral("SELECT I.ID_CONTROLE, I.ID_PRODUTO, P.REFERENCIA, I.DESCRICAO_PROD, I.VALOR_UNITARIO, "
                                "I.QUANTIDADE, I.DESCONTO_UNITARIO, I.ACRESCIMO_UNITARIO, I.TOTAL_UNITARIO "
                                "FROM ITEM_VENDA I, PRODUTO P, VENDA V "
                                "where I.ID_PRODUTO = P.ID_PRODUTO AND V.ID_CONTROLE = I.ID_CONTROLE ")
        + vendasDoProduto + periodo + status + QStringLiteral(" order by I.DESCRICAO_PROD");
    return c;
}

PeriodoPesquisaVenda periodoInicialPesquisaVenda(const search::PeriodoLido &lido, const QDate &hoje)
{
    // The four items allow 0 to 3. A remembered 4 fails here, and the dates are then dropped with
    // it, even if both were read.
    const bool statusValido = lido.status && *lido.status >= 0 && *lido.status < itensStatusPesquisaVenda().size();
    if (!lido.inicial || !lido.final_ || !statusValido)
        return {hoje.addDays(-30), hoje, StatusTodas};
    return {*lido.inicial, *lido.final_, *lido.status};
}

} // namespace vendas
