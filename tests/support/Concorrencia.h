#pragma once
// Two workstations saving at the same moment: the first is inside its saving
// transaction (not committed yet) when the second starts.
//
//   fb::Transaction primeira(conexao, reserva);   ... the first one's writes
//   QString falha;
//   QVERIFY(testkit::segundaEsperaPelaPrimeira(primeira, [&] { resultado = salvar(); }, &falha));
//   QVERIFY2(falha.isEmpty(), qPrintable(falha));

#include <QString>

#include <functional>

namespace fb {
class Transaction;
}

namespace testkit {

// Runs `segunda` on a thread of its own (it must use a connection of its
// own), gives it time to reach the database, commits `primeira` and waits for
// the thread. True when `segunda` was still waiting at the commit; an
// exception it threw goes into `falha`.
bool segundaEsperaPelaPrimeira(fb::Transaction &primeira, const std::function<void()> &segunda, QString *falha);

} // namespace testkit
