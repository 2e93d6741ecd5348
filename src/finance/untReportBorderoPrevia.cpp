/*
 * Prints the cheques returned by the caller's query as a framed table with their count and total.
 * Imprimir takes the fixed design from layout, adds the two header texts and hands both query and
 * report to mostrar. The bracketed names tie the parts together: they must match a query column, a
 * variable set in Imprimir or an aggregate.
 */
#include "finance/untReportBorderoPrevia.h"

#include "data/untDados.h"

#include <QDateTime>

using namespace qel::report;
using relatorios::Coluna;

namespace {

constexpr double kLargura = 190;

// The widths add up to kLargura (56 + 32 + 22 + 28 + 22 + 30 = 190), so widening one column means
// narrowing another.
QList<Coluna> colunas()
{
    return {
        {QStringLiteral("Nome"), QStringLiteral("[NOME_CLI_CHEQUE]"), 56},
        {QStringLiteral("Cpf/Cnpj"), QStringLiteral("[CPF_CNPJ]"), 32},
        {QStringLiteral("N.º Cheque"), QStringLiteral("[NUM_CHEQUE]"), 22},
        {QStringLiteral("Banco"), QStringLiteral("[BANCO_CHEQUE]"), 28},
        {QStringLiteral("Data Venc."), QStringLiteral("[BOM_PARA]"), 22},
        {QStringLiteral("Valor"), QStringLiteral("[VALOR_CHEQUE]"), 30, QStringLiteral("#,0.00"), true},
    };
}

} // namespace

Report TfrmReportBorderoPrevia::layout()
{
    Report r;
    r.title = QStringLiteral("Prévia do Bordero");
    r.addBand(BandKind::PageHeader, 16)
        .add(Element::textAt(0, 0, 60, 5, QStringLiteral("Data : [DataHora]")))
        .add(Element::textAt(0, 6, kLargura, 8, QStringLiteral("[Empresa]")).bold().size(16).alignCenter());
    relatorios::adicionarColunas(r, colunas());
    // Runs after adicionarColunas, which supplies the column elements to be framed.
    for (Band &b : r.bands)
        if (b.kind == BandKind::Detail)
            for (Element &e : b.elements)
                e.framed();
    r.addBand(BandKind::Summary, 14)
        .add(Element::textAt(0, 2, 30, 5, QStringLiteral("Documentos :")).bold())
        .add(Element::textAt(30, 2, 30, 5, QStringLiteral("[Documentos]")))
        .add(Element::textAt(120, 2, 20, 5, QStringLiteral("Total :")).bold())
        .add(Element::textAt(140, 2, 50, 5, QStringLiteral("[Total]")).format(QStringLiteral("R$ #,0.00")).alignRight());
    // The count needs no field, as it counts rows; the total sums the raw VALOR_CHEQUE.
    r.addAggregate(QStringLiteral("Documentos"), AggregateFunction::Count, {});
    r.addAggregate(QStringLiteral("Total"), AggregateFunction::Sum, QStringLiteral("VALOR_CHEQUE"));
    return r;
}

bool TfrmReportBorderoPrevia::Imprimir(const relatorios::ConsultaRelatorio &consulta)
{
    Report r = layout();
    r.variables.insert(QStringLiteral("DataHora"),
                       QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    r.variables.insert(QStringLiteral("Empresa"), relatorios::nomeFantasia(Dados->Conexao));
    // No message appears for an empty list, so the caller learns of it only from the returned
    // false.
    return mostrar(consulta, std::move(r), relatorios::MensagemVazio::Nenhuma, false);
}
