#pragma once
// Fixtures that give tests a real Firebird database.
//
// TestDatabase: a fresh embedded shop database (whole schema and seed rows)
// in the process's temporary folder.
// FirebirdServer: a private Firebird server on a loopback port with its own
// configuration and security database, for tests of several workstations.

#include "platform/firebird/Connection.h"

#include <QString>

#include <memory>

namespace testdb {

// Creates (once per name and process) an embedded database with the schema
// and returns its connection parameters.
fb::ConnectionParams freshShopDatabase(const QString &name = QStringLiteral("loja"));

// An empty embedded database (no schema), for tests of the access layer.
fb::ConnectionParams emptyDatabase(const QString &name);

} // namespace testdb
