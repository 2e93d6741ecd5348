#pragma once
// Lays a report out into pages, once, for every output to draw from.

#include "platform/report/DataSource.h"
#include "platform/report/Pages.h"

#include <QDateTime>
#include <QHash>
#include <functional>
#include <memory>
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

// A report laid out page by page. A counting pass (heights only, no page
// contents) notes where pages begin (every 16th), so that any page can be
// laid out on its own, at any time, without the pages before it: the preview holds only
// the pages near the one shown, and exports stream the pages into their sink.
// The counting pass runs first when a text uses [Pages] (the "n de m" texts
// need the total); otherwise it can go on in slices while pages are shown.
// The data must outlive the layout; the report is copied.
class PageLayout {
public:
    PageLayout(const Report &report, const ReportData &data);
    ~PageLayout();
    PageLayout(const PageLayout &) = delete;
    PageLayout &operator=(const PageLayout &) = delete;

    const Report &report() const;
    bool needsPageCount() const; // a text uses [Pages]

    // Counts on through at most `rows` more master rows (0: to the end). True
    // once every page is counted.
    bool countSome(int rows);
    // Counts to the end, telling the progress (pages so far, total 0) now and
    // then; false when it cancelled.
    bool count(const Progress &progress = {});
    bool counted() const;
    int pagesCounted() const; // pages whose start is known (all, once counted)
    int pageCount() const;    // 0 until counted

    // Page n (1-based), laid out from where it begins (counting on as far as
    // needed, to the end first when [Pages] is used); nullopt past the end.
    std::optional<RenderedPage> page(int n);
    // Pages from..to (to = 0: the last) into the sink, with its begin and
    // finish. False when the sink failed or the progress cancelled.
    bool render(PageSink &sink, const Progress &progress = {}, int from = 1, int to = 0);

    int pagesLaidOut() const; // pages laid out with their contents so far
    // Every source allows concurrent reads and no value request is asked:
    // page streams may then run on several threads at once (after count()).
    bool concurrentReads() const;
    int rowCount() const;     // master rows
    int rowsCounted() const;  // master rows the count has gone through

private:
    friend class PageStream;
    struct Private;
    std::unique_ptr<Private> d;
};

// The pages of a layout one after the other from a first page, each laid out
// once: how a writer takes its run of pages. The layout must outlive it.
class PageStream {
public:
    PageStream(PageLayout &layout, int from);
    ~PageStream();
    PageStream(const PageStream &) = delete;
    PageStream &operator=(const PageStream &) = delete;

    std::optional<RenderedPage> next(); // nullopt after the last page

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Renders into the sink page by page (a PageLayout used once). When any text
// uses [Pages], the counting pass runs first. False when the sink failed or
// the progress callback cancelled (the sink's errorString tells which).
bool render(const Report &report, const ReportData &data, PageSink &sink, const Progress &progress = {});

// All pages in memory (small reports: tests, the designer's sample pages).
PageList renderPages(const Report &report, const ReportData &data, const Progress &progress = {});

// The text a value prints as: numbers through formatFloat (the pattern, or
// plain digits), dates "dd/mm/yyyy", times "HH:mm:ss", null as "".
QString formatValue(const QVariant &value, const QString &displayFormat = {});

} // namespace qel::report
