// QelVendasLight: the shop's sales, service-order, stock and finance program.
// The working folder at start-up is the shop folder (DATA.INI, Config.ini ...).

#include "app/Comandos.h"
#include "app/Inicializacao.h"
#include "app/untPrincipal.h"
#include "app/untSplash.h"
#include "common/dialogs/untMensagens.h"
#include "common/dialogs/untPergunta.h"
#include "common/untBiblioteca.h"
#include "data/ConectarBanco.h"
#include "data/untDados.h"
#include "platform/widgets/QelApplication.h"
#include "platform/widgets/WheelAsArrowKeys.h"

#include <QScreen>

#include <memory>
#include <thread>

int main(int argc, char **argv)
{
    qel::QelApplication app(argc, argv);
    app::PrepararAplicacao();
    qel::WheelAsArrowKeys::install(&app);

    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();

    auto dados = std::make_unique<TDados>();
    Dados = dados.get();

    // The first connection attempt overlaps with building the main window;
    // nothing else touches the connection until it is joined.
    std::thread conexao([&dados] { data::ConectarSemPerguntar(*dados, PastaPrograma()); });
    auto principal = std::make_unique<TfrmPrincipal>(*dados);
    frmPrincipal = principal.get();
    conexao.join();
    if (!principal->Iniciar()) {
        delete frmSplash;
        frmSplash = nullptr;
        return 1;
    }
    app::registrarComandos(*principal);

    // The print-format question and the choice dialog live for the whole run.
    frmPergunta = new TfrmPergunta(principal.get());
    ObterFrmMensagens(principal.get());

    // Without a window manager a maximize request is ignored: fill the screen.
    principal->setGeometry(principal->screen()->availableGeometry());
    principal->showMaximized();
    const int resultado = QApplication::exec();
    principal.reset();
    dados->fecharCadeias();
    return resultado;
}
