// QelVendasLight: the shop's sales, service-order, stock and finance program.
// The working folder at start-up is the shop folder (DATA.INI, Config.ini ...).

#include "platform/firebird/Client.h"
#include "platform/firebird/LockFolder.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/TerminationSignal.h"
#include "program/Inicio.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // Before the application object: its platform plugin may start threads,
    // and the lock folder is set in the environment.
    const QString erroPastaTravas = fb::prepareLockFolder();
    qel::QelApplication app(argc, argv);
    // SIGTERM ends every event loop (modal forms included, answered as
    // cancelled); the program then frees the window and detaches below, which
    // rolls back whatever was not saved.
    qel::TerminationSignal termino;
    QObject::connect(&termino, &qel::TerminationSignal::terminationRequested, [] { QCoreApplication::exit(0); });
    if (!erroPastaTravas.isEmpty()) {
        qel::msg::error(erroPastaTravas);
        return 1;
    }
    fb::leaveSignalsToProgram();

    app::Inicio inicio(&termino);
    int resultado = 1;
    try {
        resultado = inicio.abrir() ? QApplication::exec() : inicio.codigoSaida();
    } catch (...) {
        inicio.fechar(); // the splash goes before the message
        qel::QelApplication::showUnexpectedError(std::current_exception());
    }
    inicio.fechar();
    // A given-up attempt still waits on the server inside the client library;
    // a normal exit would run the library's clean-up under it. Otherwise the
    // library ends here, on this thread, with every attachment closed: left to
    // the exit's clean-up, its engine would stop while its libraries go.
    if (inicio.tentativaPendente() || !fb::shutdownClient()) {
        std::fflush(nullptr);
        std::_Exit(resultado);
    }
    return resultado;
}
