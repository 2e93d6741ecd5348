#pragma once
// A report laid out in a template file: load the file (falling back to a
// built-in default, with a message when the file is damaged), offer datasets by name, answer value
// requests, then show or export it. Nothing here throws to the caller. The
// model knows nothing of its editor: whoever offers "Editar" opens the
// designer (ReportDesigner.h).
//
//   TemplateReport r(builtInDefault);
//   r.load(folder + "/Orcamento.fr3");    // "" or the message (shown by show())
//   r.addDataset("frxDBDataset1", &rows);
//   r.setValueRequest([&](const QString &name) -> std::optional<QVariant> { ... });
//   r.show(parent);

#include "platform/report/Exports.h"
#include "platform/report/template/Template.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qel::report {

using ValueRequest = std::function<std::optional<QVariant>(const QString &name)>;

// A report ready for the engine: the model with its expressions turned into
// computed fields and constants, and the data it reads. Keep it alive while
// its pages are rendered.
struct PreparedReport {
    Report report;
    ReportData data;
    std::vector<std::unique_ptr<DataSource>> owned;
};

class TemplateReport {
public:
    explicit TemplateReport(Template builtIn = Template::empty());

    // The template used when a file is missing or not ours.
    void setBuiltIn(const Template &builtIn) { m_builtIn = builtIn; }
    const Template &builtIn() const { return m_builtIn; }

    // Loads `path` and remembers it (the designer saves there). Returns "" when
    // the file was read, or when there is no such file: the built-in default
    // is then used without a word. A file that cannot be used (not ours,
    // unreadable, beyond the limits of Template.h, an expression nested too
    // deep) gives the built-in default and the message saying why.
    QString load(const QString &path);
    QString path() const { return m_path; }
    QString message() const { return m_message; }
    bool usingBuiltIn() const { return m_usingBuiltIn; }

    const Template &model() const { return m_model; }
    void setModel(const Template &model) { m_model = model; }
    // What the designer saved to `path`: the model and its file from now on.
    void adoptSaved(const Template &model, const QString &path);

    // Datasets by their report names (any case). The rows stay the caller's.
    void addDataset(const QString &name, const DataSource *rows);
    void clearDatasets() { m_datasets.clear(); }
    QStringList datasetNames() const;
    const DataSource *dataset(const QString &name) const;

    // Asked first for every name a text uses that no field or sum answers;
    // nullopt falls back to the template's default for that variable.
    void setValueRequest(ValueRequest request) { m_request = std::move(request); }
    void setPrintedAt(const QDateTime &at) { m_printedAt = at; }

    // The value a name gets: the caller's answer, else the declared default.
    std::optional<QVariant> value(const QString &name) const;

    std::unique_ptr<PreparedReport> prepare() const;
    PageList pages() const;
    QString textDump() const;

    // Shows the load message (if any), then the engine's preview, modally.
    void show(QWidget *parent = nullptr) const;
    void showMessage(QWidget *parent) const;
    // The preview alone, offering "Editar": true when the user chose it (the
    // preview is then closed).
    bool previewOfferingEdit(QWidget *parent) const;
    // "" on success, otherwise the message to show.
    QString exportTo(ExportFormat format, const QString &path) const;

private:
    Template m_builtIn;
    Template m_model;
    QString m_path, m_message;
    bool m_usingBuiltIn = true;
    QList<QPair<QString, const DataSource *>> m_datasets;
    ValueRequest m_request;
    QDateTime m_printedAt;
};

// Rows of made-up values for each field, for the designer's preview.
std::unique_ptr<RowSet> sampleRows(const QStringList &fields, int rows = 3);

} // namespace qel::report
