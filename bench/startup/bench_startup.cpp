// Time from process start to the main window shown (login answered by a hook,
// the splash's deliberate waits left out), beside a bare Qt window that opens
// the same database connection, in the same run.
//
// Usage: bench_startup [rounds]   (runs itself as the child processes)

#include "app/Comandos.h"
#include "app/untPrincipal.h"
#include "common/untBiblioteca.h"
#include "data/ConectarBanco.h"
#include "data/ConnectionSettings.h"
#include "data/DatabaseCreator.h"
#include "data/untDados.h"
#include "platform/widgets/QelApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <thread>
#include <cstdio>
#include <vector>

namespace {

int childApp(int argc, char **argv)
{
    qel::QelApplication app(argc, argv);
    TDados dados;
    Dados = &dados;
    // As the program's entry does: the first connection attempt overlaps
    // with building the main window.
    std::thread conexao([&dados] { data::ConectarSemPerguntar(dados, PastaPrograma()); });
    TfrmPrincipal principal(dados, std::chrono::milliseconds(0)); // no splash pauses
    frmPrincipal = &principal;
    conexao.join();
    if (!principal.Iniciar())
        return 1;

    app::registrarComandos(principal);
    principal.login = [](TfrmPrincipal &p, bool) {
        p.UsuarioLogado = true;
        p.AcessoUsuario = QString(150, QLatin1Char('S'));
        return true;
    };
    principal.show();
    // The first turn of the event loop after show(), as for the bare window;
    // the window's own first-showing work (login, lights, upgrades) was queued
    // first and is included.
    QTimer::singleShot(0, [&] {
        std::puts(principal.bannerVisivel() ? "SHOWN" : "NOT READY");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

int childBare(int argc, char **argv)
{
    QApplication app(argc, argv);
    data::IniLines lines;
    data::readDataIni(QDir::current().filePath(QStringLiteral("DATA.INI")), &lines);
    fb::Connection connection;
    connection.attach(data::connectionParams(lines));
    QWidget window;
    window.resize(1024, 768);
    window.show();
    QTimer::singleShot(0, [] {
        std::puts("SHOWN");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    return QApplication::exec();
}

double runChild(const QString &self, const QString &mode, const QString &shop)
{
    QProcess child;
    child.setWorkingDirectory(shop);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    child.start(self, {mode});
    while (child.waitForReadyRead(30000)) {
        if (child.readAll().contains("SHOWN")) {
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            child.waitForFinished(10000);
            return ms;
        }
    }
    child.kill();
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--app")
        return childApp(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return childBare(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    QTemporaryDir shop;
    data::CreationRequest request;
    request.folder = shop.path();
    request.admin.password = QStringLiteral("ABC");
    request.databasePassword = QString::fromLatin1(data::kDefaultDatabasePassword);
    const QString failure = data::createShopDatabase(request);
    if (!failure.isEmpty()) {
        QTextStream(stderr) << failure << '\n';
        return 1;
    }
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> appTimes, bareTimes;
    for (int i = 0; i < rounds; ++i) {
        bareTimes.push_back(runChild(self, QStringLiteral("--bare"), shop.path()));
        appTimes.push_back(runChild(self, QStringLiteral("--app"), shop.path()));
    }
    const double bare = median(bareTimes), full = median(appTimes);
    std::printf("start-up to window shown (median of %d): main window %.1f ms, bare window with connection %.1f ms "
                "(x%.2f)\n",
                rounds, full, bare, full / bare);
    return 0;
}
