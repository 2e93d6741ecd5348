// Runs one backup of the embedded database named on the command line into a
// folder, so that a test can kill it half-way as a power cut or a crash would.

#include "app/untBackup.h"

#include <QCoreApplication>
#include <QDateTime>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    fb::ConnectionParams banco;
    banco.database = args.at(1);
    banco.password = QStringLiteral("teste");
    return app::RealizarBackup(banco, args.at(2), QDateTime::currentDateTime()).ok ? 0 : 1;
}
