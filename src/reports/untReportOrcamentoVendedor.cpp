/*
 * Prints the commission of each salesman, one line per sale, in the table of the report by user.
 * Only the query, title, group key and heading are its own; columns and totals come from
 * TfrmReportOrcamentoFuncionario::layout. The query therefore has to return the field names that
 * layout prints and sums, COMISSAOPAGAR and TOTAL_BRUTO among them.
 */
#include "reports/untReportOrcamentoVendedor.h"

#include "reports/untReportOrcamentoFuncionario.h"
#include "util/untBiblioteca.h"

relatorios::ConsultaRelatorio TfrmReportOrcamentoVendedor::consulta(const QDate &inicial, const QDate &final_,
                                                                    const QString &vendedor)
{
    // The salesman is the one assigned to the sale's customer; every status counts.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select V.ID_CONTROLE, V.DATA, V.TOTAL_VENDA, V.DESCONTO, V.NOTA, U.NOME_FUNCIONARIO, U.COMISSAO_FUNCIONARIO, "
        "F.DESCRICAO, C.NOME_CLI, (V.TOTAL_VENDA * (U.COMISSAO_FUNCIONARIO / 100)) as COMISSAOPAGAR, "
        "COALESCE(V.TOTAL_VENDA, 0) + COALESCE(V.DESCONTO, 0) as TOTAL_BRUTO from VENDA V, FUNCIONARIO U, "
        "FORMA_PAGAMENTO F, CLIENTE C where C.ID_FUNCIONARIO = U.ID_FUNCIONARIO and V.COD_PAGAMENTO = "
        "F.COD_PAGAMENTO and V.CODIGO_CLI = C.CODIGO_CLI "));
    // The period always applies to the sale date V.DATA, as there is no status here to choose
    // another one.
    c.periodo(QStringLiteral("V.DATA"), QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), inicial, final_);
    if (!AllTrim(vendedor).isEmpty())
        c.condicao(QStringLiteral("C.ID_FUNCIONARIO = :ID_FUNCIONARIO"), QStringLiteral("ID_FUNCIONARIO"),
                   AllTrim(vendedor));
    // Sorting starts with the field Imprimir passes as group key, which keeps a salesman's sales
    // together.
    c.ordenar(QStringLiteral("U.NOME_FUNCIONARIO, V.DATA"));
    return c;
}

void TfrmReportOrcamentoVendedor::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Vendedor)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    qel::report::Report r = TfrmReportOrcamentoFuncionario::layout(
        QStringLiteral("Relatório de Comissão de Vendedor"), QStringLiteral("[NOME_FUNCIONARIO]"),
        QStringLiteral("Vendedor : [NOME_FUNCIONARIO]    Comissão : [COMISSAO_FUNCIONARIO|% #,0.00]"));
    r.variables.insert(QStringLiteral("Periodo"), relatorios::textoPeriodo(DataIni, DataFim, false));
    mostrar(consulta(inicial, final_, Vendedor), std::move(r), relatorios::MensagemVazio::SemOrcamentos);
}
