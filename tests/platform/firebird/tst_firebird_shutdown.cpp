// The client library's end in a program that ends itself on SIGTERM: the
// library leaves the signal to the program (it would otherwise shut the
// engine down on a thread of its own while the program exits), and it is
// shut down from the program's own thread once every attachment is closed.
// A process of its own: after the last function the layer is gone.

#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "support/TestEnv.h"

#include <QtTest>

#include <atomic>
#include <csignal>

#include <ibase.h>

namespace {

std::atomic<int> g_sigterms = 0;
std::atomic<int> g_pedidosPorSinal = 0;

extern "C" void contarSigterm(int)
{
    ++g_sigterms;
}

// Sees every shutdown the library is asked for, and agrees to it.
int observar(const int reason, const int, void *)
{
    if (reason == fb_shutrsn_signal)
        ++g_pedidosPorSinal;
    return 0;
}

int umaLinha(fb::Connection &db)
{
    fb::Transaction tx(db);
    fb::Statement consulta(tx, "SELECT COUNT(*) FROM RDB$DATABASE");
    fb::ResultSet linhas = consulta.open(tx);
    return linhas.next() ? linhas.value(0).toInt() : -1;
}

} // namespace

class TestFirebirdShutdown : public QObject {
    Q_OBJECT

    fb::ConnectionParams m_params;

private slots:
    void initTestCase()
    {
        // The program's own handler comes first, as TerminationSignal's does.
        struct sigaction acao = {};
        acao.sa_handler = contarSigterm;
        sigemptyset(&acao.sa_mask);
        QCOMPARE(sigaction(SIGTERM, &acao, nullptr), 0);
        fb::leaveSignalsToProgram();
        ISC_STATUS_ARRAY status;
        fb_shutdown_callback(status, observar, fb_shut_confirmation, nullptr);
        m_params.database = testenv::processTempDir() + QStringLiteral("/fim.fdb");
        fb::Connection criar;
        criar.create(m_params);
    }

    // A SIGTERM reaches the program's handler; the library, asked by its own
    // handler to shut down, refuses, and the attachment keeps working.
    void sigtermLeftToTheProgram()
    {
        fb::Connection db;
        db.attach(m_params);
        QCOMPARE(umaLinha(db), 1);
        QCOMPARE(::raise(SIGTERM), 0);
        // The library asks on a thread of its own, woken by its handler: on a
        // machine busy with builds and other suites that thread can wait for
        // the processor longer than QTRY's five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(g_pedidosPorSinal.load(), 1, 60000);
        QCOMPARE(g_sigterms.load(), 1);
        QCOMPARE(umaLinha(db), 1);
        fb::Connection outra;
        outra.attach(m_params);
        QCOMPARE(umaLinha(outra), 1);
    }

    // Last: the library is gone afterwards.
    void shutdownAfterEveryAttachmentIsClosed()
    {
        fb::Connection db;
        db.attach(m_params);
        QCOMPARE(fb::Connection::openCount(), 1);
        QVERIFY(!fb::shutdownClient()); // refused: still attached
        QCOMPARE(umaLinha(db), 1);
        db.detach();
        QCOMPARE(fb::Connection::openCount(), 0);
        QVERIFY(fb::shutdownClient());
        QVERIFY(fb::shutdownClient()); // once is enough
    }
};

QTEST_GUILESS_MAIN(TestFirebirdShutdown)
#include "tst_firebird_shutdown.moc"
