// Time from process start to the first paint of the main window, the
// program's own start-up steps (app::Inicio: icon theme, wheel filter,
// splash, the first connection attempt beside building the window, commands,
// resident dialogs, maximized window; the login answered by a hook and the
// splash's deliberate waits left out), beside a bare Qt window of the same
// size that opens the same database connection, up to its first paint.
// Each round starts both as fresh processes; the one that goes first
// alternates.
//
// Usage: bench_startup [--rounds N] [--pasta DIR]   (runs itself as the child processes)

#include "../common/Bench.h"
#include "app/untPrincipal.h"
#include "data/ConnectionSettings.h"
#include "data/DatabaseCreator.h"
#include "platform/firebird/Connection.h"
#include "platform/widgets/QelApplication.h"
#include "program/Inicio.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

// Says "PAINTED" on the first paint of any widget of `window`, then ends
// the event loop.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_done = true;
            std::puts("PAINTED");
            std::fflush(stdout);
            // exit, not quit: quit would close the windows and the main one asks first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_done = false;
};

int childApp(int argc, char **argv)
{
    qel::QelApplication app(argc, argv);
    std::unique_ptr<FirstPaint> painted;
    app::Inicio inicio;
    inicio.pausaAbertura = std::chrono::milliseconds(0); // the splash's deliberate waits left out
    inicio.antesDeMostrar = [&painted](TfrmPrincipal &principal) {
        principal.login = [](TfrmPrincipal &p, bool) {
            p.UsuarioLogado = true;
            p.AcessoUsuario = QString(150, QLatin1Char('S'));
            return true;
        };
        painted = std::make_unique<FirstPaint>(&principal);
    };
    if (!inicio.abrir())
        return 1;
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
    FirstPaint painted(&window);
    window.setGeometry(window.screen()->availableGeometry());
    window.show();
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
    QByteArray said;
    while (child.waitForReadyRead(30000)) {
        said += child.readAllStandardOutput();
        if (said.contains("PAINTED")) {
            const double elapsed = bench::ms(timer);
            child.waitForFinished(10000);
            return elapsed;
        }
    }
    std::fprintf(stderr, "%s: no first paint: %s %s\n", qPrintable(mode), said.constData(),
                 child.readAllStandardError().constData());
    child.kill();
    child.waitForFinished(10000);
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    bench::usarPasta(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--app")
        return childApp(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return childBare(argc, argv);

    QCoreApplication app(argc, argv);
    const int rounds = bench::intArg(argc, argv, "--rounds", 7);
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
    runChild(self, QStringLiteral("--app"), shop.path()); // the first start writes Config.ini and warms the caches
    bench::Series appTimes, bareTimes;
    for (int i = 0; i < rounds; ++i) {
        const bool bareFirst = i % 2 == 0;
        double bare = 0, full = 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == bareFirst)
                bare = runChild(self, QStringLiteral("--bare"), shop.path());
            else
                full = runChild(self, QStringLiteral("--app"), shop.path());
        }
        std::printf("  round %d (%s first): main window %.1f ms, bare window %.1f ms\n", i + 1,
                    bareFirst ? "bare" : "program", full, bare);
        std::fflush(stdout);
        appTimes.add(full);
        bareTimes.add(bare);
    }
    bench::result(QStringLiteral("start-up to first paint"), "ms", appTimes, bareTimes, bench::meta("startup"));
    return 0;
}
