// Runs one backup of the embedded database named on the command line into a
// folder, as a process in a chroot sees the system: its mount table (a mount
// namespace of its own, the table replaced by the file given third) names no
// mount that holds the folders, so QStorageInfo knows none of them. Prints
// whether QStorageInfo knew the backup folder, then the outcome's message.
// Exit code 0 when the backup is good, 1 when not, 77 when no such namespace
// can be made here.

#include "app/untBackup.h"
#include "platform/firebird/Client.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    // Before any thread: a mount namespace is for a process of one thread.
    const std::string tabela = "/proc/" + std::to_string(::getpid()) + "/mountinfo";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount(argv[3], tabela.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        std::printf("sem namespace: %s\n", std::strerror(errno));
        return 77;
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    std::printf("QStorageInfo %s\n", QStorageInfo(args.at(2)).isValid() ? "conhece a pasta" : "não conhece a pasta");
    fb::ConnectionParams banco;
    banco.database = args.at(1);
    banco.password = QStringLiteral("teste");
    const app::ResultadoBackup resultado =
        app::RealizarBackup(banco, args.at(2), QDateTime(QDate(2026, 12, 23), QTime(8, 0)));
    std::printf("%s\n", resultado.mensagem.toUtf8().constData());
    std::fflush(stdout);
    // As the program does: the library ends here, not in the exit's clean-up.
    if (!fb::shutdownClient())
        std::_Exit(3);
    return resultado.ok ? 0 : 1;
}
