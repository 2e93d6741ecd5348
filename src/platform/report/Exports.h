#pragma once
// Outputs of rendered pages. Each is a PageSink, so it can take pages straight
// from the renderer (long exports never hold the whole report) or from the
// preview's stored pages. Functions return "" on success, otherwise the
// Portuguese message to show; a cancelled export removes its partial file.

#include "platform/report/Renderer.h"

#include <QString>
#include <memory>

class QPrinter;

namespace qel::report {

enum class ExportFormat { Pdf, Xlsx, Rtf, Jpeg };

// A sink writing `path` in that format. JPEG writes one image per page:
// "name.jpg" for a single page, "name-1.jpg", "name-2.jpg"... otherwise.
std::unique_ptr<PageSink> makeExportSink(ExportFormat format, const QString &path, int jpegDpi = 150);

QString exportReport(const Report &report, const ReportData &data, ExportFormat format, const QString &path,
                     const Progress &progress = {});
// The same from a layout already made (the preview's): no second page count.
QString exportLayout(PageLayout &layout, ExportFormat format, const QString &path, const Progress &progress = {});

// Prints pages fromPage..toPage (1-based; 0 = all) on a prepared printer,
// laid out one at a time.
QString printPages(PageLayout &layout, QPrinter &printer, int fromPage = 0, int toPage = 0,
                   const Progress &progress = {});

// The placed texts, page by page, top to bottom, left to right: a line per
// row of texts sharing a top edge, joined by " | ", each page headed by
// "--- Página n ---". Meant for tests and diagnostics.
class TextDumpSink : public PageSink {
public:
    bool addPage(const RenderedPage &page) override;
    QString text() const { return m_text; }

private:
    QString m_text;
};
QString textDump(const Report &report, const ReportData &data);
QString textDump(const PageList &pages);
// Every page of a layout (the preview's), laid out again one at a time.
QString textDump(PageLayout &layout);

QString exportCancelledMessage(); // "Exportação cancelada."

} // namespace qel::report
