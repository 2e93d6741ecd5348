#pragma once
// What the report benchmarks measure around the preview: this process's
// memory figures from /proc and a watcher of the preview's painting.

#include "platform/report/ReportPreview.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QScrollArea>
#include <QTimer>

#include <cstring>

namespace bench {

// A figure of /proc/self/status in kB ("VmHWM:", "VmRSS:"), 0 when missing.
inline qint64 statusKb(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).simplified().split(' ').value(0).toLongLong();
    return 0;
}

// From here on the peak (VmHWM) is measured anew.
inline void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Waits for the preview window to paint its page: page 1 first, then the
// last page, then closes the window.
class PreviewWatcher : public QObject {
public:
    explicit PreviewWatcher(QElapsedTimer &timer) : m_timer(timer) {}
    qint64 firstPaintNs = -1;
    int pages = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        auto *preview = qobject_cast<qel::report::ReportPreview *>(widget->window());
        if (!preview || m_closing)
            return false;
        auto *area = preview->findChild<QScrollArea *>();
        if (!area || area->widget() != widget || preview->currentPage() < 1)
            return false;
        if (firstPaintNs < 0)
            firstPaintNs = m_timer.nsecsElapsed();
        if (preview->currentPage() == preview->pageCount()) {
            m_closing = true;
            pages = preview->pageCount();
            QTimer::singleShot(0, preview, &QDialog::reject);
        } else {
            QTimer::singleShot(0, preview, [preview] { preview->setPage(preview->pageCount()); });
        }
        return false;
    }

private:
    QElapsedTimer &m_timer;
    bool m_closing = false;
};

} // namespace bench
