#pragma once
// The shop's databases never sweep on their own. After a workstation with the
// embedded Firebird 3 engine was killed in the middle of a transaction, a later
// sweep can take that transaction's rows as committed (stock short by a
// closing that was never stored, items without their sale); "Reorganizar
// Dados" rebuilds the database by a backup and a restore instead.

namespace fb {
class Connection;
}

namespace data {

// MON$DATABASE.MON$SWEEP_INTERVAL of the connection's database.
int IntervaloVarredura(fb::Connection &conexao);

// Sets the sweep interval of the connection's database to 0 when it is not,
// through a short second attachment with the same user (the owner or SYSDBA
// may change it). False when it is still not 0 (the user may not change it).
bool DesligarVarreduraAutomatica(fb::Connection &conexao);

} // namespace data
