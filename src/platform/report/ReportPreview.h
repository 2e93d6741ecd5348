#pragma once
// The preview window: modal, maximised, zoomed to the page width, one page at
// a time with navigation and zoom; prints through the printer dialog and
// exports to PDF, spreadsheet, rich text and JPEG with a progress bar that
// can be cancelled. An exported PDF is opened with the desktop's viewer.
//
// Pages are laid out when they are shown, from the report's PageLayout: the
// window opens on page 1 (after the page count when the texts print
// "n de m", so that every page reads right), and holds only the few pages
// last shown, so a report of any length takes the same memory. When no text
// needs the count, the count goes on in the event loop after page 1 is
// painted; a page not counted yet is shown as soon as it is, with a progress
// bar meanwhile. Printing and exports stream the pages from the layout.

#include "platform/report/Exports.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <memory>

#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QScrollArea;
class QTimer;
class QToolButton;

namespace qel::report {

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHeldPages = 3;

    // The data must outlive the window.
    ReportPreview(const Report &report, const ReportData &rows, QWidget *parent = nullptr);
    explicit ReportPreview(std::unique_ptr<PageLayout> pages, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Counts the pages where needed (with a cancellable progress bar) and
    // shows the preview modally. Returns false when the user cancelled.
    // With `editRequested` the preview offers "Editar", which closes it and
    // sets the flag for the caller to open the designer.
    static bool preview(const Report &report, const ReportData &data, QWidget *parent = nullptr,
                        bool *editRequested = nullptr);

    // A button "Editar" after "Exportar" that runs `edit`.
    void offerEditing(const std::function<void()> &edit);

    // Opens an exported PDF: xdg-open when a desktop session is there,
    // quietly nothing otherwise. Tests put their own; returns the previous
    // one (empty: that default).
    using FileOpener = std::function<void(const QString &path)>;
    static FileOpener setFileOpener(FileOpener opener);

    int pageCount() const;          // the total once known, else the pages counted so far
    bool pageCountKnown() const;
    int currentPage() const { return m_current; } // 1-based; 0 while nothing is shown
    QString pageCaption() const;                  // "Página 1 de 3"
    double zoom() const { return m_zoom; }        // 1.0 = real size on a 96 dpi screen
    const RenderedPage *shownPage() const;        // the page on screen
    int heldPages() const { return int(m_held.size()); }
    int pagesLaidOut() const;

    // Called each time the page area has painted a page.
    void setPaintedHandler(std::function<void(int page)> handler) { m_painted = std::move(handler); }

public slots:
    void setPage(int page); // past the known pages: waits for the count
    void nextPage() { setPage(m_current + 1); }
    void previousPage() { setPage(m_current - 1); }
    void lastPage();
    void setZoom(double zoom);
    void fitToWidth();
    void fitToPage();
    void print();
    void exportTo(ExportFormat format);

    // The layout the window shows pages of (tests read its text from it).
    PageLayout &pageLayout() { return *m_layout; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();
    void updateControls();
    void applyZoomChoice(int index);
    const RenderedPage *pageAt(int page);
    void countSlice();
    void pagePainted();
    bool countAll(const QString &label);

    std::unique_ptr<PageLayout> m_layout;
    std::deque<RenderedPage> m_held; // most recently shown first
    int m_current = 0;
    int m_wanted = 0; // a page asked for before it was counted (INT_MAX: the last)
    bool m_firstPainted = false;
    double m_zoom = 1;
    enum class Fit { Width, Page, None } m_fit = Fit::Width;
    std::function<void(int)> m_painted;
    QTimer *m_counting = nullptr;
    QProgressBar *m_countBar = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_image = nullptr;
    QLabel *m_caption = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QToolButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
};

} // namespace qel::report
