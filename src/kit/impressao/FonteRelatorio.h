#pragma once
// Glue between the shop's report forms and the report engine: a client
// dataset offered as the engine's data source, and the one place a report is
// shown (tests replace it to read the rendered text instead).

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"

#include <QObject>

#include <functional>
#include <memory>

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
    // Called with the rows before the preview (values a report writes into them in memory).
    std::function<void(ds::ClientDataSet &)> preparar = {};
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

// The page header every frame report shares: company, title, date, time,
// page, then `linhas` (templates such as "[Periodo]"), one under the other.
void cabecalhoPadrao(qel::report::Report &relatorio, double largura, const QStringList &linhas = {});

// "Período : 01/03/2024 até 31/03/2024", the texts as typed; the sales and
// purchase reports write "Período " without the colon.
QString textoPeriodo(const QString &inicial, const QString &final_, bool doisPontos = true);

// ---- layouts from one column list

// One column of a report: its heading and what its detail cell prints.
struct Coluna {
    QString titulo;
    QString campo; // template: "[NR_DUPLICATA]"
    double largura = 20;
    QString formato = {};
    bool direita = false;
};
// A money column ("R$ #,0.00", right aligned).
Coluna moeda(const QString &titulo, const QString &campo, double largura);

// The column heads (a ColumnHeader band with its rule) and the detail row of
// `colunas`, laid side by side from the left margin.
void adicionarColunas(qel::report::Report &relatorio, const QList<Coluna> &colunas);
// The detail row alone (layouts whose heads differ from their cells).
qel::report::Band &linhaDetalhe(qel::report::Report &relatorio, const QList<Coluna> &colunas);
// A bold text laid over column `indice` as its cells are (totals under their
// column), with the column's format and alignment.
qel::report::Element sobColuna(const QList<Coluna> &colunas, int indice, double y, const QString &texto);
// The label of a total, ending where column `indice` begins.
qel::report::Element rotuloAntes(const QList<Coluna> &colunas, int indice, double y, const QString &texto);
// A group on `chave` (a template such as "[CODIGO_FOR]") headed by `cabecalho`.
qel::report::Band &grupo(qel::report::Report &relatorio, const QString &chave, const QString &cabecalho,
                         double largura);

// ---- the report form

// What every report form of the frame holds: the dataset its layouts read,
// on the shared connection, and the end of its print.
class FormRelatorio : public QObject {
    Q_OBJECT
public:
    explicit FormRelatorio(QWidget *parent = nullptr);
    ~FormRelatorio() override;

    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }

protected:
    // The two date texts as typed; a text that is no date (a blank one too)
    // shows "'%1' não é uma data válida." and gives false.
    bool lerDatas(const QString &inicial, const QString &final_, QDate *dataInicial, QDate *dataFinal);
    // Runs the query; no rows: `vazio` (if any), false; else the preview of
    // `relatorio` ([Empresa] filled in unless `empresa` is false).
    bool mostrar(const ConsultaRelatorio &consulta, qel::report::Report relatorio, MensagemVazio vazio,
                 bool empresa = true, std::function<void(ds::ClientDataSet &)> preparar = {});

    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
};

// Previews `relatorio` over rows already made (in memory), [Empresa] filled
// in unless `empresa` is false.
void mostrarFonte(const qel::report::DataSource &fonte, qel::report::Report relatorio, QWidget *parent,
                  bool empresa = true);

} // namespace relatorios
