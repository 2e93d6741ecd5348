#include "support/Concorrencia.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

#include <unistd.h>

namespace testkit {

namespace {

// A statement of another attachment, running, that has waited on a record
// (the engine counts the wait as it begins).
bool alguemEspera(fb::Connection &monitor)
{
    fb::Transaction tx(monitor);
    fb::Statement consulta(tx, "SELECT COUNT(*) FROM MON$STATEMENTS S JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = "
                               "S.MON$STAT_ID WHERE S.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND S.MON$STATE = 1 "
                               "AND R.MON$RECORD_WAITS > 0");
    fb::ResultSet linhas = consulta.open(tx);
    return linhas.next() && linhas.value(0).toInt() > 0;
}

// The thread is blocked in the kernel, not running.
bool dormindo(pid_t thread)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = stat.readAll();
    const qsizetype fim = linha.lastIndexOf(") ");
    return fim > 0 && fim + 2 < linha.size() && linha.at(fim + 2) == 'S';
}

} // namespace

bool fioBloqueado(pid_t fio, const std::function<bool()> &feito)
{
    QElapsedTimer sono;
    sono.start();
    while (sono.elapsed() < 50) {
        if ((feito && feito()) || !dormindo(fio))
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

bool outraEsperaPorTrava(fb::Connection &monitor, const std::function<bool()> &feito, std::chrono::milliseconds limite)
{
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < limite.count()) {
        if (alguemEspera(monitor))
            return true;
        if (feito && feito())
            return false;
        QThread::yieldCurrentThread();
    }
    return false;
}

bool segundaEsperaPelaPrimeira(fb::Transaction &primeira, const std::function<void()> &segunda, QString *falha)
{
    std::atomic<bool> terminou = false;
    std::atomic<pid_t> fio = 0;
    std::thread outra([&] {
        fio = ::gettid();
        try {
            segunda();
        } catch (const std::exception &erro) {
            if (falha)
                *falha = QString::fromUtf8(erro.what());
        }
        terminou = true;
    });
    // A wait for a table reservation (at a transaction's start) shows in no
    // monitoring table; on the embedded engine, where the waiting thread runs
    // the engine itself, it is that thread found asleep in the kernel at every
    // look for a while, with no look at the monitoring tables meanwhile (a
    // snapshot of them holds the other attachments up too). Over a server the
    // thread sleeps on every call, so only the monitoring tables tell.
    const bool embutido = !primeira.connection().params().isRemote();
    bool reserva = false;
    const bool esperava = outraEsperaPorTrava(primeira.connection(), [&] {
        if (terminou)
            return true;
        reserva = embutido && fio != 0 && fioBloqueado(fio, [&] { return terminou.load(); });
        return reserva;
    }) || reserva;
    primeira.commit();
    outra.join();
    return esperava;
}

bool liberarQuandoEsperar(fb::Connection &monitor, const std::function<void()> &liberar,
                          const std::function<void()> &esperar)
{
    std::atomic<bool> terminou = false;
    std::atomic<bool> esperou = false;
    std::thread liberador([&] {
        esperou = outraEsperaPorTrava(monitor, [&] { return terminou.load(); });
        liberar();
    });
    try {
        esperar();
    } catch (...) {
        terminou = true;
        liberador.join();
        throw;
    }
    terminou = true;
    liberador.join();
    return esperou;
}

} // namespace testkit
