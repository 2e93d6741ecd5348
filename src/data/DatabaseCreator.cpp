#include "data/DatabaseCreator.h"

#include "data/ConnectionSettings.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"

#include <QDir>
#include <QFileInfo>

namespace data {

QString createShopDatabase(const CreationRequest &request)
{
    const QFileInfo folderInfo(request.folder);
    if (request.folder.isEmpty() || !folderInfo.isDir())
        return QStringLiteral("A pasta \"%1\" não existe.").arg(request.folder);
    if (!isValidPassword(request.admin.password))
        return QStringLiteral("A senha do administrador deve ter de 3 a 5 caracteres.");

    const QString folder = folderInfo.absoluteFilePath();
    const QString databasePath = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    if (QFileInfo::exists(databasePath))
        return QStringLiteral("Já existe um banco de dados em \"%1\"; ele não foi alterado.").arg(databasePath);

    fb::ConnectionParams params;
    params.database = databasePath;
    params.password = request.databasePassword;

    fb::Connection connection;
    try {
        connection.create(params);
    } catch (const fb::Error &error) {
        QFile::remove(databasePath);
        return QStringLiteral("Não foi possível criar o banco de dados \"%1\":\n%2")
            .arg(databasePath, error.message());
    }

    try {
        applySchema(connection);
        insertAdministrator(connection, request.admin);
    } catch (const fb::Error &error) {
        try {
            connection.drop();
        } catch (const fb::Error &) {
            connection.detach();
        }
        QFile::remove(databasePath);
        return QStringLiteral("Erro ao criar a estrutura do banco de dados:\n%1").arg(error.message());
    }
    connection.detach();

    QString writeError;
    if (!writeDataIni(QDir(folder).filePath(QLatin1String(kDataIniName)),
                      standardDataIni(folder, request.databasePassword), &writeError)) {
        QFile::remove(databasePath);
        return QStringLiteral("Não foi possível gravar o DATA.INI: %1").arg(writeError);
    }
    return {};
}

} // namespace data
