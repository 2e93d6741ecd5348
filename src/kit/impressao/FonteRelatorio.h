#pragma once
// Glue between the shop's report forms and the report engine: a client
// dataset offered as the engine's data source, and the one place a report is
// shown (tests replace it to read the rendered text instead).

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"

#include <functional>

class QWidget;

namespace relatorios {

// The rows of a client dataset (visible rows, in its order) as report data.
class FonteDataSet : public qel::report::DataSource {
public:
    explicit FonteDataSet(const ds::ClientDataSet &dataSet) : m_dataSet(dataSet) {}
    int rowCount() const override { return m_dataSet.recordCount(); }
    QStringList fieldNames() const override;
    QVariant value(int row, int field) const override { return m_dataSet.valueAt(row, field); }
    int fieldIndex(const QString &name) const override; // the dataset's own index of names
    bool concurrentReads() const override { return true; } // reading the rows changes nothing in the dataset

private:
    const ds::ClientDataSet &m_dataSet;
};

using Visualizador =
    std::function<void(const qel::report::Report &, const qel::report::ReportData &, QWidget *parent)>;

// Beeps and opens the preview of the report (maximised, fit to width, with
// printing and the PDF, spreadsheet, rich text and picture exports).
void visualizar(const qel::report::Report &relatorio, const qel::report::ReportData &dados, QWidget *parent);
// Replaces the preview (tests); returns the previous one. Empty: the real preview.
Visualizador definirVisualizador(Visualizador visualizador);

// Prints at once, without preview or print dialog, on the printer named
// `impressora` (the default printer when empty or not installed), `copias`
// copies (below 1: one), after a beep. No printer, or a printer error, is a
// message; the result says whether the report was printed.
bool imprimirDireto(const qel::report::Report &relatorio, const qel::report::ReportData &dados, QWidget *parent,
                    const QString &impressora = {}, int copias = 1);
using Impressor = std::function<bool(const qel::report::Report &, const qel::report::ReportData &, QWidget *parent,
                                     const QString &impressora, int copias)>;
// Replaces the direct printing (tests); returns the previous one. Empty: the real printing.
Impressor definirImpressor(Impressor impressor);

// How a report pair's print ends.
struct Cauda {
    QString seVazio;     // shown as a warning when the query gives no rows; empty: nothing is said
    bool empresa = true; // [Empresa]: the company's legal name, read apart from the rows
};

// The tail of a report pair's print: closes the dataset, sets the query and
// binds its parameters, opens it; with no rows says `cauda.seVazio` (if any)
// and returns false; otherwise previews `relatorio` over the rows.
bool mostrarConsulta(ds::ClientDataSet &cliente, const QString &sql, const QList<QPair<QString, QVariant>> &parametros,
                     qel::report::Report relatorio, QWidget *parent, const Cauda &cauda = {});
inline bool mostrarConsulta(ds::ClientDataSet &cliente, const ConsultaRelatorio &consulta,
                            qel::report::Report relatorio, QWidget *parent, const Cauda &cauda = {})
{
    return mostrarConsulta(cliente, consulta.sql(), consulta.parametros(), std::move(relatorio), parent, cauda);
}

// Previews `relatorio` over rows already made (in memory), [Empresa] filled
// in unless `empresa` is false.
void mostrarFonte(const qel::report::DataSource &fonte, qel::report::Report relatorio, QWidget *parent,
                  bool empresa = true);

// The page header every frame report shares: company, title, date, time,
// page, then `linhas` (templates such as "[Periodo]"), one under the other.
void cabecalhoPadrao(qel::report::Report &relatorio, double largura, const QStringList &linhas = {});

} // namespace relatorios
