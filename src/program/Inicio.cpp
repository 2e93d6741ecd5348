#include "program/Inicio.h"

#include "app/Inicializacao.h"
#include "app/PrimeiraConexao.h"
#include "app/untPrincipal.h"
#include "app/untSplash.h"
#include "data/ConectarBanco.h"
#include "data/untDados.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/dialogs/untPergunta.h"
#include "platform/widgets/TerminationSignal.h"
#include "platform/widgets/WheelAsArrowKeys.h"
#include "program/Comandos.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QScreen>

namespace app {

Inicio::Inicio(const qel::TerminationSignal *termino)
    : m_termino(termino)
{
}

Inicio::~Inicio()
{
    fechar();
}

bool Inicio::abrir()
{
    // First, so the attempt overlaps with everything below.
    m_primeira = std::make_unique<PrimeiraConexao>(
        [pasta = PastaPrograma()](fb::Connection &conexao) { return data::ConectarSemPerguntar(conexao, pasta); });

    PrepararAplicacao();
    qel::WheelAsArrowKeys::install(qApp);
    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();

    m_dados = std::make_unique<TDados>();
    Dados = m_dados.get();
    m_principal = std::make_unique<TfrmPrincipal>(*m_dados, pausaAbertura);
    frmPrincipal = m_principal.get();

    const auto conexao = m_primeira->aguardar(frmSplash, limitePrimeiraConexao);
    const auto terminado = [this] { return m_termino && m_termino->received(); };
    if (terminado())
        return false;
    if (conexao == PrimeiraConexao::Resultado::Conectado)
        m_primeira->entregar(m_dados->Conexao);
    if (!m_principal->Iniciar(conexao != PrimeiraConexao::Resultado::Conectado)) {
        FecharSplash();
        m_codigoSaida = 1;
        return false;
    }
    if (terminado())
        return false;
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
    FecharSplash();
    m_principal.reset();
    frmPrincipal = nullptr;
    if (m_dados) {
        m_dados->fecharCadeias();
        m_dados->Conexao.detach();
        m_dados.reset();
    }
    // An attempt that ended without handing its attachment over detaches now.
    if (m_primeira && !m_primeira->emAndamento())
        m_primeira.reset();
}

bool Inicio::tentativaPendente() const
{
    return m_primeira && m_primeira->emAndamento();
}

} // namespace app
