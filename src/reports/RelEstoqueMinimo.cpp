/*
 * Runs the stock procedure for a period, copies its result into a RowSet and attaches that to the
 * template. RelatorioEstoqueMinimo prepares the report this way and then shows it.
 */
#include "reports/RelEstoqueMinimo.h"

#include "kit/impressao/ModelosRelatorio.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"

namespace modelos {

namespace {

const QString kArquivo = QStringLiteral("RelEstoqueMinimo.fr3");

} // namespace

std::unique_ptr<qel::report::TemplateReport> prepararEstoqueMinimo(fb::Connection &conexao, const QDate &inicio,
                                                                   const QDate &fim, qel::report::RowSet &rows)
{
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction transaction(conexao, options);
    fb::Statement query(transaction, QStringLiteral("select * from CONSULTA_ESTOQUE_MINIMO(:DATA_INI, :DATA_FIM)"));
    query.setParam(QStringLiteral("DATA_INI"), inicio);
    query.setParam(QStringLiteral("DATA_FIM"), fim);
    fb::ResultSet result = query.open(transaction);
    // The field names come from the result itself, so a column added to the procedure reaches the
    // template without a change here.
    QStringList fields;
    for (int c = 0; c < result.columnCount(); ++c)
        fields << result.column(c).name;
    rows.setFields(fields);
    // Drops rows left from an earlier use of the same RowSet.
    rows.clear();
    while (result.next()) {
        QVariantList values;
        values.reserve(fields.size());
        for (int c = 0; c < fields.size(); ++c)
            values << result.value(c);
        rows.appendRow(values);
    }
    // Every row has been copied by now, so the preview can stay open without holding a
    // transaction.
    result.close();
    transaction.commit();

    auto relatorio = carregar(kArquivo);
    relatorio->addDataset(QStringLiteral("frxDBEstoqueMinimo"), &rows);
    const QString periodo = QStringLiteral("Período : %1 até %2").arg(qel::fmt::formatDate(inicio), qel::fmt::formatDate(fim));
    // The text is captured by value because the template asks for it after this function has
    // returned.
    relatorio->setValueRequest([periodo](const QString &name) -> std::optional<QVariant> {
        if (name.compare(u"PERIODO", Qt::CaseInsensitive) == 0)
            return periodo;
        return std::nullopt;
    });
    return relatorio;
}

void RelatorioEstoqueMinimo(fb::Connection &conexao, const QDate &inicio, const QDate &fim, QWidget *parent)
{
    // Declared before the report so that it is destroyed after it; the dataset keeps a pointer to
    // these rows.
    qel::report::RowSet rows;
    const auto relatorio = prepararEstoqueMinimo(conexao, inicio, fim, rows);
    qel::report::showOfferingEdit(*relatorio, parent, oferta(kArquivo));
}

} // namespace modelos
