// QelVendasLight: the shop's sales, service-order, stock and finance program.
// The working folder at start-up is the shop folder (DATA.INI, Config.ini ...).

#include "app/Comandos.h"
#include "app/PrimeiraConexao.h"
#include "app/Inicializacao.h"
#include "app/untPrincipal.h"
#include "app/untSplash.h"
#include "common/dialogs/untMensagens.h"
#include "common/dialogs/untPergunta.h"
#include "common/untBiblioteca.h"
#include "data/ConectarBanco.h"
#include "data/untDados.h"
#include "platform/firebird/LockFolder.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/TerminationSignal.h"
#include "platform/widgets/WheelAsArrowKeys.h"

#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The splash gives the first attempt up after this even if the attempt itself
// never ends; the database layer's own connect timeout normally ends it first.
constexpr std::chrono::seconds kLimitePrimeiraConexao{45};

// From the main window's creation to the end of the event loop; the exit
// code. `principal` is the caller's, so it is freed on every path.
int executar(TDados &dados, app::PrimeiraConexao &primeira, const qel::TerminationSignal &termino,
             std::unique_ptr<TfrmPrincipal> &principal)
{
    principal = std::make_unique<TfrmPrincipal>(dados);
    frmPrincipal = principal.get();
    const auto conexao = primeira.aguardar(frmSplash, kLimitePrimeiraConexao);
    if (termino.received())
        return 0;
    if (conexao == app::PrimeiraConexao::Resultado::Conectado)
        primeira.entregar(dados.Conexao);
    if (!principal->Iniciar(conexao != app::PrimeiraConexao::Resultado::Conectado))
        return 1;
    if (termino.received())
        return 0;
    app::registrarComandos(*principal);

    // The print-format question and the choice dialog live for the whole run.
    frmPergunta = new TfrmPergunta(principal.get());
    ObterFrmMensagens(principal.get());

    // Without a window manager a maximize request is ignored: fill the screen.
    principal->setGeometry(principal->screen()->availableGeometry());
    principal->showMaximized();
    return QApplication::exec();
}

} // namespace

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
    app::PrepararAplicacao();
    qel::WheelAsArrowKeys::install(&app);
    if (!erroPastaTravas.isEmpty()) {
        qel::msg::error(erroPastaTravas);
        return 1;
    }

    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();

    auto dados = std::make_unique<TDados>();
    Dados = dados.get();

    // The first connection attempt overlaps with building the main window.
    app::PrimeiraConexao primeira(
        [pasta = PastaPrograma()](fb::Connection &conexao) { return data::ConectarSemPerguntar(conexao, pasta); });
    std::unique_ptr<TfrmPrincipal> principal;
    int resultado = 1;
    try {
        resultado = executar(*dados, primeira, termino, principal);
    } catch (...) {
        FecharSplash();
        qel::QelApplication::showUnexpectedError(std::current_exception());
    }
    FecharSplash();
    principal.reset();
    dados->fecharCadeias();
    dados->Conexao.detach();
    dados.reset();
    if (primeira.emAndamento()) {
        // A given-up attempt still waits on the server inside the client
        // library; a normal exit would run the library's clean-up under it.
        std::fflush(nullptr);
        std::_Exit(resultado);
    }
    return resultado;
}
