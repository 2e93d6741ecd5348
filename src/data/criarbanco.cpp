// criarbanco PASTA: creates the shop database BDDADOS.FDB and DATA.INI in PASTA.
// The administrator's password is asked on the terminal, or taken from
// QEL_SENHA_ADMIN when there is no terminal.

#include "data/ConnectionSettings.h"
#include "data/DatabaseCreator.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

QString readHidden(const char *prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios old{};
    const bool tty = tcgetattr(STDIN_FILENO, &old) == 0;
    if (tty) {
        termios quiet = old;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    QTextStream in(stdin);
    const QString line = in.readLine();
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fputs("\n", stderr);
    return line.trimmed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "Uso: criarbanco PASTA\n";
        return 2;
    }

    data::CreationRequest request;
    request.folder = args.at(1);
    request.databasePassword = qEnvironmentVariable("QEL_SENHA_BANCO",
                                                    QLatin1String(data::kDefaultDatabasePassword));
    if (qEnvironmentVariableIsSet("QEL_SENHA_ADMIN")) {
        request.admin.password = qEnvironmentVariable("QEL_SENHA_ADMIN");
    } else if (isatty(STDIN_FILENO)) {
        const QString first = readHidden("Senha do administrador (3 a 5 caracteres): ");
        const QString again = readHidden("Repita a senha: ");
        if (first != again) {
            err << "As senhas não conferem.\n";
            return 1;
        }
        request.admin.password = first;
    } else {
        err << "Informe a senha do administrador em QEL_SENHA_ADMIN (não há terminal).\n";
        return 1;
    }
    request.admin.password = request.admin.password.toUpper();

    const QString failure = data::createShopDatabase(request);
    if (!failure.isEmpty()) {
        err << failure << '\n';
        return 1;
    }
    QTextStream(stdout) << "Banco de dados criado em " << request.folder << " (usuário ADMIN).\n";
    return 0;
}
