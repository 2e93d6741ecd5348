#include "app/Inicio.h"

#include "app/Comandos.h"
#include "app/untPrincipal.h"
#include "app/untSplash.h"
#include "common/dialogs/untMensagens.h"
#include "common/dialogs/untPergunta.h"
#include "common/untBiblioteca.h"
#include "data/ConectarBanco.h"
#include "data/untDados.h"
#include "platform/widgets/WheelAsArrowKeys.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>

#include <thread>

namespace app {

Inicio::Inicio() = default;

Inicio::~Inicio()
{
    fechar();
}

bool Inicio::abrir()
{
    m_dados = std::make_unique<TDados>();
    Dados = m_dados.get();
    // The first connection attempt overlaps with the splash and building the
    // main window; nothing else touches the connection until it is joined.
    TDados &dados = *m_dados;
    std::thread conexao([&dados] { data::ConectarSemPerguntar(dados, PastaPrograma()); });

    // Icons come from the Debian icon theme, also outside a desktop session.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    qel::WheelAsArrowKeys::install(qApp);

    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();
    QApplication::setApplicationName(QStringLiteral("QelVendasLight"));
    QApplication::setApplicationDisplayName(QStringLiteral("QelVendasLight"));

    m_principal = std::make_unique<TfrmPrincipal>(dados);
    frmPrincipal = m_principal.get();
    conexao.join();
    if (!m_principal->Iniciar()) {
        delete frmSplash;
        frmSplash = nullptr;
        return false;
    }
    registrarComandos(*m_principal);

    if (antesDeMostrar)
        antesDeMostrar(*m_principal);
    // Without a window manager a maximize request is ignored: fill the screen.
    m_principal->setGeometry(m_principal->screen()->availableGeometry());
    m_principal->showMaximized();
    // The print-format question and the choice dialog live for the whole run;
    // they are built once the window is on screen, before the user can act.
    TfrmPrincipal *principal = m_principal.get();
    QObject::connect(principal, &TfrmPrincipal::primeiraPintura, principal, [principal] {
        frmPergunta = new TfrmPergunta(principal);
        ObterFrmMensagens(principal);
    });
    return true;
}

void Inicio::fechar()
{
    if (m_fechado)
        return;
    m_fechado = true;
    m_principal.reset();
    if (m_dados)
        m_dados->fecharCadeias();
}

} // namespace app
