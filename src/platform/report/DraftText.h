#pragma once
// The same report as columns of characters for dot-matrix printers (draft
// mode): every placed text lands on the character cell nearest its position,
// horizontal rules become runs of "-", pictures and bar codes are left out.

#include "platform/report/Renderer.h"
#include "platform/textprint/TextPrint.h"

#include <QByteArray>

namespace qel::report {

struct DraftOptions {
    double charsPerInch = 10;    // 10 cpi: 2,54 mm per character
    double linesPerInch = 6;     // 6 lpi: 4,23 mm per line
    bool formFeed = true;        // a form feed after each page; off for roll paper
    QByteArray prefix;           // sent first (for instance "\x0f": condensed print)
    QByteArray lineEnd = "\r\n";
};

class DraftTextSink : public PageSink {
public:
    explicit DraftTextSink(DraftOptions options = {}) : m_options(std::move(options)) {}
    bool addPage(const RenderedPage &page) override;
    QByteArray bytes() const { return m_options.prefix + m_bytes; } // Latin-1

private:
    DraftOptions m_options;
    QByteArray m_bytes;
};

QByteArray draftText(const Report &report, const ReportData &data, const DraftOptions &options = {});

// Renders and writes to a port ("LPT1"), a device or a file. "" on success,
// otherwise the message to show.
QString printDraft(const Report &report, const ReportData &data, const QString &printerName,
                   const textprint::PortMap &ports = {}, const DraftOptions &options = {});

} // namespace qel::report
