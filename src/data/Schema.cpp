#include "data/Schema.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/SqlScript.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/Latin1.h"
#include "util/untBiblioteca.h"

#include <QFile>

static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace data {

namespace {

QStringList scriptStatements(const QString &resource)
{
    initSchemaResources();
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("schema script %s missing from the program", qPrintable(resource));
    // The scripts are Latin-1, as the database's texts.
    return fb::splitSqlScript(QString::fromLatin1(file.readAll()));
}

} // namespace

QStringList schemaStatements()
{
    return scriptStatements(QStringLiteral(":/sql/schema.sql"));
}

QStringList seedStatements()
{
    return scriptStatements(QStringLiteral(":/sql/seed.sql"));
}

void applySchema(fb::Connection &connection)
{
    for (const QString &statement : schemaStatements())
        connection.executeImmediate(statement);

    fb::Transaction transaction(connection);
    for (const QString &statement : seedStatements())
        transaction.execute(statement);
    transaction.commit();
}

bool isValidPassword(const QString &password)
{
    // Stored as Latin-1: a character it cannot hold would be stored as "?"
    // and the password could never be typed again.
    return qel::latin1::nearest(password) == password && password.size() >= 3 && password.size() <= 5;
}

void insertAdministrator(fb::Connection &connection, const Administrator &admin)
{
    fb::Transaction transaction(connection);
    fb::Statement insert(transaction,
                         QStringLiteral("INSERT INTO USUARIO (NOME, FUNCAO, COMISSAO, SENHA, ADMINISTRADOR, ACESSO) "
                                        "VALUES (:NOME, :FUNCAO, 0, :SENHA, 'S', :ACESSO)"));
    insert.setParam(QStringLiteral("NOME"), admin.name.toUpper());
    insert.setParam(QStringLiteral("FUNCAO"), QStringLiteral("ADMINISTRADOR"));
    insert.setParam(QStringLiteral("SENHA"), Criptografar(QStringLiteral("C"), admin.password.toUpper()));
    insert.setParam(QStringLiteral("ACESSO"), QString(150, QLatin1Char('S')));
    insert.execute(transaction);
    transaction.commit();
}

} // namespace data
