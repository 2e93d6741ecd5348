#include "data/DatabaseCreator.h"

#include "data/ConnectionSettings.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

namespace data {

namespace {

struct Identidade {
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool valida = false;
};

Identidade identidade(const QString &arquivo)
{
    struct stat info {};
    if (::stat(QFile::encodeName(arquivo).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, true};
}

// Removes the file only while it is still the one this run made: another
// run may have put its own under the name meanwhile.
void removerSeFor(const QString &arquivo, const Identidade &nosso)
{
    const Identidade agora = identidade(arquivo);
    if (nosso.valida && agora.valida && agora.dispositivo == nosso.dispositivo && agora.inode == nosso.inode)
        QFile::remove(arquivo);
}

} // namespace

QString createShopDatabase(const CreationRequest &request)
{
    const QFileInfo folderInfo(request.folder);
    if (request.folder.isEmpty() || !folderInfo.isDir())
        return QStringLiteral("A pasta \"%1\" não existe.").arg(request.folder);
    if (!isValidPassword(request.admin.password))
        return QStringLiteral("A senha do administrador deve ter de 3 a 5 caracteres, sem símbolos especiais.");

    const QString folder = folderInfo.absoluteFilePath();
    if (!dataIniCanHold(folder))
        return QStringLiteral("O nome da pasta \"%1\" tem caracteres que o arquivo DATA.INI não pode guardar; "
                              "o banco de dados não foi criado. Use uma pasta cujo nome tenha só letras "
                              "(com ou sem acento), números, espaços e sinais comuns.")
            .arg(folder);
    const QString databasePath = QDir(folder).filePath(QLatin1String(kDatabaseFileName));
    const QString existsMessage =
        QStringLiteral("Já existe um banco de dados em \"%1\"; ele não foi alterado.").arg(databasePath);
    if (QFileInfo::exists(databasePath))
        return existsMessage;

    // Built under a name of this run's own and named BDDADOS.FDB only when
    // complete: two runs on one folder never take each other's file.
    const QString building = QDir(folder).filePath(QStringLiteral(".%1.%2-%3")
                                                       .arg(QLatin1String(kDatabaseFileName))
                                                       .arg(::getpid())
                                                       .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
    fb::ConnectionParams params;
    params.database = building;
    params.password = request.databasePassword;
    // Never swept by the engine (see VarreduraAutomatica.h).
    params.sweepInterval = 0;

    fb::Connection connection;
    try {
        connection.create(params);
    } catch (const fb::Error &error) {
        return QStringLiteral("Não foi possível criar o banco de dados \"%1\":\n%2")
            .arg(databasePath, error.message());
    }
    const Identidade ours = identidade(building);

    try {
        applySchema(connection);
        insertAdministrator(connection, request.admin);
    } catch (const fb::Error &error) {
        try {
            connection.drop();
        } catch (const fb::Error &) {
            connection.detach();
        }
        removerSeFor(building, ours);
        return QStringLiteral("Erro ao criar a estrutura do banco de dados:\n%1").arg(error.message());
    }
    connection.detach();

    QString renameError;
    if (!qel::files::renameNoReplace(building, databasePath, &renameError)) {
        removerSeFor(building, ours);
        if (QFileInfo::exists(databasePath))
            return existsMessage;
        return QStringLiteral("Não foi possível dar o nome \"%1\" ao banco de dados: %2.").arg(databasePath, renameError);
    }

    QString writeError;
    if (!writeDataIni(QDir(folder).filePath(QLatin1String(kDataIniName)),
                      standardDataIni(folder, request.databasePassword), &writeError)) {
        removerSeFor(databasePath, ours);
        return QStringLiteral("Não foi possível gravar o DATA.INI: %1").arg(writeError);
    }
    return {};
}

} // namespace data
