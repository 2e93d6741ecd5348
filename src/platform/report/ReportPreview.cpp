#include "platform/report/ReportPreview.h"

#include "platform/report/Painting.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qel::report {

namespace {

constexpr double kScreenDpi = 96;

// A progress dialog the long jobs report to; Cancelar stops them.
class JobProgress {
public:
    JobProgress(QWidget *parent, const QString &label)
        : m_dialog(label, QStringLiteral("Cancelar"), 0, 0, parent)
    {
        m_dialog.setWindowTitle(QStringLiteral("Aguarde"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setMinimumDuration(400);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
    }
    // The dialog is brought up to date a few times a second, not on every
    // page: thousands of event loops would cost more than the pages.
    Progress callback()
    {
        return [this](int done, int total) {
            if (m_shown.isValid() && m_shown.elapsed() < 50)
                return !m_dialog.wasCanceled();
            m_shown.start();
            if (total > 0 && m_dialog.maximum() != total)
                m_dialog.setMaximum(total);
            m_dialog.setValue(total > 0 ? std::min(done, total) : 0);
            if (total == 0)
                m_dialog.setLabelText(m_dialog.labelText().section(u'(', 0, 0).trimmed()
                                      + QStringLiteral(" (página %1)").arg(done));
            QApplication::processEvents();
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
    QElapsedTimer m_shown;
};

ReportPreview::FileOpener &fileOpener()
{
    static ReportPreview::FileOpener opener;
    return opener;
}

void openWithDesktop(const QString &path)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty())
        QProcess::startDetached(xdgOpen, {path});
}

QToolButton *toolButton(QWidget *parent, const QString &icon, const QString &tip, const QString &fallback)
{
    auto *button = new QToolButton(parent);
    const QIcon themed = QIcon::fromTheme(icon);
    if (themed.isNull())
        button->setText(fallback); // no icon theme installed: still a usable button
    else
        button->setIcon(themed);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    return button;
}

// The page area: tells the window when a page has been painted.
class PageView : public QLabel {
public:
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (painted && !pixmap().isNull())
            painted();
    }
};

// Counting in the event loop: slices of rows, each short enough that the
// window answers between them.
constexpr int kRowsPerSlice = 2000;
constexpr int kSliceMilliseconds = 10;

} // namespace

ReportPreview::ReportPreview(const Report &report, const ReportData &rows, QWidget *parent)
    : ReportPreview(std::make_unique<PageLayout>(report, rows), parent)
{
}

ReportPreview::ReportPreview(std::unique_ptr<PageLayout> pages, QWidget *parent)
    : QDialog(parent), m_layout(std::move(pages))
{
    const QString title = m_layout->report().title;
    setWindowTitle(title.isEmpty() ? QStringLiteral("Visualização do relatório")
                                   : QStringLiteral("Visualização - %1").arg(title));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *bar = new QHBoxLayout;
    layout->addLayout(bar);

    auto *printButton = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Imprimir"), this);
    printButton->setObjectName(QStringLiteral("btnImprimir"));
    connect(printButton, &QPushButton::clicked, this, qel::guarded([this] { print(); }));
    bar->addWidget(printButton);

    auto *exportButton = new QPushButton(QIcon::fromTheme(QStringLiteral("document-export")), QStringLiteral("Exportar"), this);
    exportButton->setObjectName(QStringLiteral("btnExportar"));
    auto *exportMenu = new QMenu(exportButton);
    const QList<std::pair<QString, ExportFormat>> formats = {
        {QStringLiteral("Documento PDF"), ExportFormat::Pdf},
        {QStringLiteral("Planilha Excel"), ExportFormat::Xlsx},
        {QStringLiteral("Formato RichText"), ExportFormat::Rtf},
        {QStringLiteral("Imagem JPEG"), ExportFormat::Jpeg}};
    for (const auto &[caption, format] : formats) {
        const ExportFormat f = format;
        exportMenu->addAction(caption, this, [this, f] { exportTo(f); });
    }
    exportButton->setMenu(exportMenu);
    bar->addWidget(exportButton);
    bar->addSpacing(16);

    m_first = toolButton(this, QStringLiteral("go-first"), QStringLiteral("Primeira página"), QStringLiteral("|<"));
    m_previous = toolButton(this, QStringLiteral("go-previous"), QStringLiteral("Página anterior"), QStringLiteral("<"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblPagina"));
    m_caption->setMinimumWidth(120);
    m_caption->setAlignment(Qt::AlignCenter);
    m_next = toolButton(this, QStringLiteral("go-next"), QStringLiteral("Próxima página"), QStringLiteral(">"));
    m_last = toolButton(this, QStringLiteral("go-last"), QStringLiteral("Última página"), QStringLiteral(">|"));
    connect(m_first, &QToolButton::clicked, this, [this] { setPage(1); });
    connect(m_previous, &QToolButton::clicked, this, &ReportPreview::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportPreview::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportPreview::lastPage);
    for (QWidget *w : std::initializer_list<QWidget *>{m_first, m_previous, m_caption, m_next, m_last})
        bar->addWidget(w);
    bar->addSpacing(16);

    auto *zoomOut = toolButton(this, QStringLiteral("zoom-out"), QStringLiteral("Diminuir zoom"), QStringLiteral("-"));
    auto *zoomIn = toolButton(this, QStringLiteral("zoom-in"), QStringLiteral("Aumentar zoom"), QStringLiteral("+"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("cmbZoom"));
    m_zoomBox->addItem(QStringLiteral("Largura da página"));
    m_zoomBox->addItem(QStringLiteral("Página inteira"));
    for (int percent : {50, 75, 100, 125, 150, 200, 300})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    connect(m_zoomBox, &QComboBox::activated, this, &ReportPreview::applyZoomChoice);
    connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(m_zoom / 1.25); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(m_zoom * 1.25); });
    bar->addWidget(zoomOut);
    bar->addWidget(m_zoomBox);
    bar->addWidget(zoomIn);
    bar->addSpacing(16);
    m_countBar = new QProgressBar(this);
    m_countBar->setObjectName(QStringLiteral("pbContagem"));
    m_countBar->setFormat(QStringLiteral("Contando as páginas... %p%"));
    m_countBar->setMaximumWidth(240);
    m_countBar->setVisible(false);
    bar->addWidget(m_countBar);
    bar->addStretch();

    auto *closeButton = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QStringLiteral("Fechar"), this);
    closeButton->setObjectName(QStringLiteral("btnFechar"));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    bar->addWidget(closeButton);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    auto *view = new PageView;
    view->painted = [this] { pagePainted(); };
    m_image = view;
    m_image->setAlignment(Qt::AlignCenter);
    m_scroll->setWidget(m_image);
    layout->addWidget(m_scroll, 1);
    m_scroll->viewport()->installEventFilter(this);

    m_counting = new QTimer(this);
    m_counting->setInterval(0);
    connect(m_counting, &QTimer::timeout, this, &ReportPreview::countSlice);

    if (m_layout->needsPageCount())
        m_layout->count(); // preview() counts first, with a progress bar; here without
    m_current = pageAt(1) ? 1 : 0;
    resize(1000, 760);
    fitToWidth();
}

ReportPreview::~ReportPreview() = default;

ReportPreview::FileOpener ReportPreview::setFileOpener(FileOpener opener)
{
    FileOpener previous = std::move(fileOpener());
    fileOpener() = std::move(opener);
    return previous;
}

void ReportPreview::offerEditing(const std::function<void()> &edit)
{
    auto *button = new QPushButton(QIcon::fromTheme(QStringLiteral("document-edit")), QStringLiteral("Editar"), this);
    button->setObjectName(QStringLiteral("btnEditar"));
    connect(button, &QPushButton::clicked, this, edit);
    // The tool row is the first item of the window's layout: after "Exportar".
    if (auto *bar = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout()))
        bar->insertWidget(2, button);
}

bool ReportPreview::preview(const Report &report, const ReportData &data, QWidget *parent, bool *editRequested)
{
    auto layout = std::make_unique<PageLayout>(report, data);
    if (layout->needsPageCount()) {
        JobProgress progress(parent, QStringLiteral("Gerando o relatório..."));
        if (!layout->count(progress.callback()))
            return false;
    }
    ReportPreview dialog(std::move(layout), parent);
    if (editRequested) {
        *editRequested = false;
        dialog.offerEditing([&dialog, editRequested] {
            *editRequested = true;
            dialog.accept();
        });
    }
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
    return true;
}

int ReportPreview::pageCount() const
{
    return m_layout->counted() ? m_layout->pageCount() : m_layout->pagesCounted();
}

bool ReportPreview::pageCountKnown() const
{
    return m_layout->counted();
}

int ReportPreview::pagesLaidOut() const
{
    return m_layout->pagesLaidOut();
}

QString ReportPreview::pageCaption() const
{
    if (!pageCountKnown())
        return QStringLiteral("Página %1 de %2...").arg(m_current).arg(pageCount());
    return QStringLiteral("Página %1 de %2").arg(m_current).arg(pageCount());
}

const RenderedPage *ReportPreview::shownPage() const
{
    for (const RenderedPage &page : m_held)
        if (page.number == m_current)
            return &page;
    return nullptr;
}

// The page from the few held, or laid out anew (the oldest held one goes).
const RenderedPage *ReportPreview::pageAt(int page)
{
    for (auto it = m_held.begin(); it != m_held.end(); ++it)
        if (it->number == page) {
            if (it != m_held.begin())
                std::rotate(m_held.begin(), it, it + 1);
            return &m_held.front();
        }
    std::optional<RenderedPage> laidOut = m_layout->page(page);
    if (!laidOut)
        return nullptr;
    m_held.push_front(std::move(*laidOut));
    while (m_held.size() > size_t(kHeldPages))
        m_held.pop_back();
    return &m_held.front();
}

void ReportPreview::setPage(int page)
{
    if (m_current == 0)
        return;
    page = std::max(1, page);
    if (page > pageCount() && !pageCountKnown()) {
        // Not counted yet: shown when the count gets there.
        m_wanted = page;
        m_countBar->setVisible(true);
        if (!m_counting->isActive())
            m_counting->start();
        return;
    }
    m_wanted = 0;
    const int bounded = std::min(page, pageCount());
    if (bounded == m_current && !m_image->pixmap().isNull())
        return;
    if (!pageAt(bounded))
        return;
    m_current = bounded;
    refresh();
    m_scroll->verticalScrollBar()->setValue(0);
}

void ReportPreview::lastPage()
{
    setPage(pageCountKnown() ? pageCount() : std::numeric_limits<int>::max());
}

void ReportPreview::pagePainted()
{
    if (!m_firstPainted) {
        m_firstPainted = true;
        // Page 1 first; then the count goes on while the user reads it.
        if (!m_layout->counted())
            m_counting->start();
    }
    if (m_painted)
        m_painted(m_current);
}

void ReportPreview::countSlice()
{
    QElapsedTimer slice;
    slice.start();
    bool done = false;
    while (!(done = m_layout->countSome(kRowsPerSlice)) && slice.elapsed() < kSliceMilliseconds) {
    }
    const int rows = std::max(1, m_layout->rowCount());
    m_countBar->setMaximum(rows);
    m_countBar->setValue(done ? rows : m_layout->rowsCounted());
    if (done) {
        m_counting->stop();
        m_countBar->setVisible(false);
    }
    if (m_wanted > 0 && (done || m_wanted <= pageCount()))
        setPage(m_wanted);
    else
        updateControls(); // the caption and the buttons follow the count
}

// Printing a range, exporting: the total first (with a progress bar), so
// that the dialogs can offer every page.
bool ReportPreview::countAll(const QString &label)
{
    if (m_layout->counted())
        return true;
    m_counting->stop();
    JobProgress progress(this, label);
    const bool counted = m_layout->count(progress.callback());
    if (!counted)
        m_counting->start();
    m_countBar->setVisible(!counted && m_wanted > 0);
    updateControls();
    return counted;
}

void ReportPreview::setZoom(double zoom)
{
    m_fit = Fit::None;
    m_zoom = std::clamp(zoom, 0.1, 8.0);
    m_zoomBox->setEditText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    refresh();
}

void ReportPreview::fitToWidth()
{
    m_fit = Fit::Width;
    if (m_current > 0) {
        const double available = std::max(100, m_scroll->viewport()->width() - 24);
        const double pageWidth = m_layout->report().page.size().width() / 25.4 * kScreenDpi;
        m_zoom = available / pageWidth;
    }
    m_zoomBox->setCurrentIndex(0);
    refresh();
}

void ReportPreview::fitToPage()
{
    m_fit = Fit::Page;
    if (m_current > 0) {
        const QSizeF page = m_layout->report().page.size() / 25.4 * kScreenDpi;
        const QSize view = m_scroll->viewport()->size() - QSize(24, 24);
        m_zoom = std::min(view.width() / page.width(), view.height() / page.height());
    }
    m_zoomBox->setCurrentIndex(1);
    refresh();
}

void ReportPreview::applyZoomChoice(int index)
{
    if (index == 0)
        fitToWidth();
    else if (index == 1)
        fitToPage();
    else {
        setZoom(m_zoomBox->itemData(index).toInt() / 100.0);
        m_zoomBox->setCurrentIndex(index);
    }
}

void ReportPreview::updateControls()
{
    m_caption->setText(pageCaption());
    m_first->setEnabled(m_current > 1);
    m_previous->setEnabled(m_current > 1);
    const bool more = m_current < pageCount() || (m_current > 0 && !pageCountKnown());
    m_next->setEnabled(more);
    m_last->setEnabled(more);
}

void ReportPreview::refresh()
{
    updateControls();
    const RenderedPage *page = m_current > 0 ? pageAt(m_current) : nullptr;
    if (!page) {
        m_image->setText(QStringLiteral("Nenhuma página."));
        return;
    }
    const qreal ratio = devicePixelRatioF();
    QImage image = pageImage(*page, kScreenDpi * m_zoom * ratio);
    image.setDevicePixelRatio(ratio);
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->resize(m_image->sizeHint());
}

// The fit follows the page area, which is laid out after the window resizes.
bool ReportPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        if (m_fit == Fit::Width)
            fitToWidth();
        else if (m_fit == Fit::Page)
            fitToPage();
    }
    return QDialog::eventFilter(watched, event);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: previousPage(); return;
    case Qt::Key_Home: if (event->modifiers() & Qt::ControlModifier) { setPage(1); return; } break;
    case Qt::Key_End: if (event->modifiers() & Qt::ControlModifier) { lastPage(); return; } break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

void ReportPreview::print()
{
    if (m_current == 0 || !countAll(QStringLiteral("Contando as páginas...")))
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_layout->report().title);
    printer.setFullPage(true);
    printer.setFromTo(1, pageCount());
    printer.setCopyCount(std::max(1, m_layout->report().copies));
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 0, to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_current;
    }
    JobProgress progress(this, QStringLiteral("Imprimindo..."));
    const QString error = printPages(*m_layout, printer, from, to, progress.callback());
    if (!error.isEmpty())
        msg::warning(error, this);
}

void ReportPreview::exportTo(ExportFormat format)
{
    if (m_current == 0)
        return;
    QString filter, suffix;
    switch (format) {
    case ExportFormat::Pdf: filter = QStringLiteral("Documento PDF (*.pdf)"); suffix = QStringLiteral("pdf"); break;
    case ExportFormat::Xlsx: filter = QStringLiteral("Planilha Excel (*.xlsx)"); suffix = QStringLiteral("xlsx"); break;
    case ExportFormat::Rtf: filter = QStringLiteral("Formato RichText (*.rtf)"); suffix = QStringLiteral("rtf"); break;
    case ExportFormat::Jpeg: filter = QStringLiteral("Imagem JPEG (*.jpg)"); suffix = QStringLiteral("jpg"); break;
    }
    const QString title = m_layout->report().title.trimmed();
    QString base = title.isEmpty() ? QStringLiteral("relatorio") : title;
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), base + u'.' + suffix, filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    JobProgress progress(this, QStringLiteral("Exportando..."));
    const QString error = exportLayout(*m_layout, format, path, progress.callback());
    if (!error.isEmpty()) {
        msg::warning(error, this);
        return;
    }
    if (format == ExportFormat::Pdf) {
        if (fileOpener())
            fileOpener()(path);
        else
            openWithDesktop(path);
    }
}

} // namespace qel::report
