#pragma once
// Lays a report out into pages, once, for every output to draw from.

#include "platform/report/DataSource.h"
#include "platform/report/Pages.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <optional>

namespace qel::report {

struct ReportData {
    const DataSource *master = nullptr; // one Detail band per row; null: no rows
    QHash<QString, const DataSource *> sources; // sub-detail and extra sources by name (any case)
    // Asked for a name no field, aggregate or variable answers (value request);
    // nullopt leaves the reference as written.
    std::function<std::optional<QVariant>(const QString &name)> valueRequest;
    QDateTime printedAt = QDateTime::currentDateTime();
};

// Renders into the sink page by page. When any text uses [Pages], a first
// pass counts the pages without keeping them. False when the sink failed or
// the progress callback cancelled (the sink's errorString tells which).
bool render(const Report &report, const ReportData &data, PageSink &sink, const Progress &progress = {});

// All pages in memory (the preview).
PageList renderPages(const Report &report, const ReportData &data, const Progress &progress = {});

// The text a value prints as: numbers through formatFloat (the pattern, or
// plain digits), dates "dd/mm/yyyy", times "HH:mm:ss", null as "".
QString formatValue(const QVariant &value, const QString &displayFormat = {});

} // namespace qel::report
