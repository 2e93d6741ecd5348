// SIGTERM turned into a signal of the event loop, as the program's clean
// shutdown uses it.

#include "WidgetTestMain.h"

#include "platform/widgets/TerminationSignal.h"

#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>

#include <csignal>

class TerminationSignalTest : public QObject {
    Q_OBJECT
private slots:
    void sigtermEndsTheEventLoop()
    {
        qel::TerminationSignal sinal;
        QSignalSpy spy(&sinal, &qel::TerminationSignal::terminationRequested);
        QEventLoop loop;
        connect(&sinal, &qel::TerminationSignal::terminationRequested, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, [] { std::raise(SIGTERM); });
        QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0); // ended by the signal, not by the safety timer
        QCOMPARE(spy.count(), 1);
        QVERIFY(sinal.received());

        // A second SIGTERM while closing is not reported again.
        std::raise(SIGTERM);
        QTest::qWait(50);
        QCOMPARE(spy.count(), 1);
    }

    void previousHandlerComesBack()
    {
        struct sigaction ignorar = {};
        ignorar.sa_handler = SIG_IGN;
        struct sigaction antes;
        sigaction(SIGTERM, &ignorar, &antes);
        {
            qel::TerminationSignal sinal;
            struct sigaction durante;
            sigaction(SIGTERM, nullptr, &durante);
            QVERIFY(durante.sa_handler != SIG_IGN);
        }
        struct sigaction depois;
        sigaction(SIGTERM, nullptr, &depois);
        QVERIFY(depois.sa_handler == SIG_IGN);
        sigaction(SIGTERM, &antes, nullptr);
        // A new instance may be made once the first is gone.
        qel::TerminationSignal outro;
        QVERIFY(!outro.received());
    }
};

QEL_WIDGET_TEST_MAIN(TerminationSignalTest)
#include "tst_TerminationSignal.moc"
