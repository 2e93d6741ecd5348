// QelVendasLight: opens the shop database named by DATA.INI in the current
// folder and reports what it holds. (The main window is built on top of this.)

#include "data/ConnectionSettings.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    data::IniLines lines;
    if (!data::readDataIni(QDir::current().filePath(QLatin1String(data::kDataIniName)), &lines)) {
        err << "Arquivo DATA.INI não encontrado na pasta " << QDir::currentPath() << ".\n";
        return 1;
    }
    try {
        fb::Connection connection;
        connection.attach(data::connectionParams(lines));
        fb::Transaction transaction(connection, {fb::TransactionOptions::Isolation::ReadCommitted, true});
        auto count = [&](const QString &sql) {
            fb::Statement statement(transaction, sql);
            statement.execute(transaction);
            return statement.value(0).toLongLong();
        };
        const qint64 tables = count(QStringLiteral(
            "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        const qint64 users = count(QStringLiteral("SELECT COUNT(*) FROM USUARIO"));
        const qint64 products = count(QStringLiteral("SELECT COUNT(*) FROM PRODUTO"));
        out << "Banco de dados: " << connection.params().database << '\n'
            << "Tabelas: " << tables << '\n'
            << "Usuários: " << users << '\n'
            << "Produtos: " << products << '\n';
    } catch (const fb::Error &error) {
        err << "Erro na abertura do banco de dados:\n" << error.message() << '\n';
        return 1;
    }
    return 0;
}
