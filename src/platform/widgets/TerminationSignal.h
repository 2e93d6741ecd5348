#pragma once
// SIGTERM (a shutdown, `kill`) as a Qt signal on the main thread, so the
// program closes cleanly instead of dying where it stands: the handler only
// writes a byte into a pipe of its own, and a socket notifier reads it in the
// event loop. One instance at a time; it restores the previous handler when
// it goes.

#include <QObject>

class QSocketNotifier;

namespace qel {

class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject *parent = nullptr);
    ~TerminationSignal() override;

    // A SIGTERM arrived (and was reported by terminationRequested).
    bool received() const { return m_received; }

signals:
    void terminationRequested();

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_received = false;
};

} // namespace qel
