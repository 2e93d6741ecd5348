#pragma once
// Two workstations saving at the same moment: the first is inside its saving
// transaction (not committed yet) when the second starts.
//
//   fb::Transaction primeira(conexao, reserva);   ... the first one's writes
//   QString falha;
//   QVERIFY(testkit::segundaEsperaPelaPrimeira(primeira, [&] { resultado = salvar(); }, &falha));
//   QVERIFY2(falha.isEmpty(), qPrintable(falha));
//
// Threads are ordered by the database's own state, never by sleeping: the
// monitoring tables tell when the other attachment waits on a lock.

#include <QString>

#include <chrono>
#include <functional>

#include <sys/types.h>

namespace fb {
class Connection;
class Transaction;
} // namespace fb

namespace testkit {

// Polls the monitoring tables through `monitor` (each look a transaction of
// its own) until a statement of another attachment waits on a lock: a row or
// a key another transaction holds. False when `feito` (may be empty) says the
// other side ended first, or after `limite`.
bool outraEsperaPorTrava(fb::Connection &monitor, const std::function<bool()> &feito = {},
                         std::chrono::milliseconds limite = std::chrono::seconds(60));

// The thread `fio` (a gettid()) stays asleep in the kernel, blocked, at every
// look for a while: on the embedded engine, a wait that no monitoring table
// shows (a table reservation at a transaction's start). False as soon as it
// runs or `feito` says it ended.
bool fioBloqueado(pid_t fio, const std::function<bool()> &feito = {});

// Runs `segunda` on a thread of its own (it must use a connection of its
// own), waits until it waits on a lock `primeira` holds, commits `primeira`
// and waits for the thread. True when `segunda` was waiting at the commit; an
// exception it threw goes into `falha`.
bool segundaEsperaPelaPrimeira(fb::Transaction &primeira, const std::function<void()> &segunda, QString *falha);

// Runs `liberar` (the commit or rollback of what the current thread is about
// to wait on) on a thread of its own once a statement of another attachment
// than `monitor`'s waits on a lock, then `esperar` here; joins the thread.
// False when `esperar` never waited (the thread then runs `liberar` anyway).
bool liberarQuandoEsperar(fb::Connection &monitor, const std::function<void()> &liberar,
                          const std::function<void()> &esperar);

} // namespace testkit
