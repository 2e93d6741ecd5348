#pragma once
// The preview window: modal, maximised, zoomed to the page width, one page at
// a time with navigation and zoom; prints through the printer dialog and
// exports to PDF, spreadsheet, rich text and JPEG with a progress bar that
// can be cancelled. An exported PDF is opened with the desktop's viewer.

#include "platform/report/Exports.h"

#include <QDialog>

#include <functional>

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
    // Returns false when the user cancelled the rendering. With
    // `editRequested` the preview offers "Editar", which closes it and sets
    // the flag for the caller to open the designer.
    static bool preview(const Report &report, const ReportData &data, QWidget *parent = nullptr,
                        bool *editRequested = nullptr);

    // A button "Editar" after "Exportar" that runs `edit`.
    void offerEditing(const std::function<void()> &edit);

    // Opens an exported PDF: xdg-open when a desktop session is there,
    // quietly nothing otherwise. Tests put their own; returns the previous
    // one (empty: that default).
    using FileOpener = std::function<void(const QString &path)>;
    static FileOpener setFileOpener(FileOpener opener);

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
