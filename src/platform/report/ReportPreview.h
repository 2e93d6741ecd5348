#pragma once
// The preview window: modal, maximised, zoomed to the page width, one page at
// a time with navigation and zoom; prints through the printer dialog and
// exports to PDF, spreadsheet, rich text and JPEG with a progress bar that
// can be cancelled.

#include "platform/report/Exports.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace qel::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(PageList pages, QWidget *parent = nullptr);

    // Renders (with a cancellable progress bar) and shows the preview modally.
    // Returns false when the user cancelled the rendering.
    static bool preview(const Report &report, const ReportData &data, QWidget *parent = nullptr);

    const PageList &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.pages.size()); }
    int currentPage() const { return m_current; } // 1-based; 0 when there are no pages
    QString pageCaption() const;                  // "Página 1 de 3"
    double zoom() const { return m_zoom; }        // 1.0 = real size on a 96 dpi screen

public slots:
    void setPage(int page);
    void nextPage() { setPage(m_current + 1); }
    void previousPage() { setPage(m_current - 1); }
    void setZoom(double zoom);
    void fitToWidth();
    void fitToPage();
    void print();
    void exportTo(ExportFormat format);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void applyZoomChoice(int index);

    PageList m_pages;
    int m_current = 0;
    double m_zoom = 1;
    enum class Fit { Width, Page, None } m_fit = Fit::Width;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_caption = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace qel::report
