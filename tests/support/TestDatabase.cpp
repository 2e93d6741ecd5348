#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include "data/Schema.h"
#include "platform/firebird/Connection.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace testdb {

namespace {

fb::ConnectionParams paramsFor(const QString &name)
{
    fb::ConnectionParams params;
    params.database = QDir(testenv::processTempDir()).filePath(name + QStringLiteral(".fdb"));
    params.password = QStringLiteral("teste");
    return params;
}

} // namespace

fb::ConnectionParams emptyDatabase(const QString &name)
{
    fb::ConnectionParams params = paramsFor(name);
    QFile::remove(params.database);
    fb::Connection connection;
    connection.create(params);
    connection.detach();
    return params;
}

fb::ConnectionParams freshShopDatabase(const QString &name)
{
    static QHash<QString, fb::ConnectionParams> created;
    if (created.contains(name))
        return created.value(name);
    fb::ConnectionParams params = paramsFor(name);
    QFile::remove(params.database);
    fb::Connection connection;
    connection.create(params);
    data::applySchema(connection);
    connection.detach();
    created.insert(name, params);
    return params;
}

} // namespace testdb
