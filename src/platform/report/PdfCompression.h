#pragma once

namespace qel::report {

// While one lives on a thread, the pages of the PDFs that thread writes are
// compressed at the level that suits report pages (long runs of positioned
// glyphs) rather than zlib's default: a fifth less CPU for a file about a
// fifth larger, measured on the reports bench.
class PdfCompression {
public:
    PdfCompression();
    ~PdfCompression();
    PdfCompression(const PdfCompression &) = delete;
    PdfCompression &operator=(const PdfCompression &) = delete;

private:
    int m_previous;
};

} // namespace qel::report
