#include "app/untPrincipal.h"

#include "kit/acesso/UsuarioLogado.h"

#include "app/untSplash.h"
#include "data/Atualizacoes.h"
#include "data/ConectarBanco.h"
#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "kit/dialogs/untInformarCaminho.h"
#include "kit/dialogs/untSobreSistema.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TfrmPrincipal *frmPrincipal = nullptr;

namespace {

// The theme icon name of a menu entry whose icon is not set yet.
constexpr char kIconeDoTema[] = "qelIconeDoTema";

QPixmap luzPixmap(bool emDia)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(emDia ? QColor(0x2e, 0xa0, 0x43) : QColor(0xd0, 0x21, 0x21));
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter.drawEllipse(1, 1, 16, 16);
    return pixmap;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(TDados &dados, std::chrono::milliseconds pausaAbertura, QWidget *parent)
    : QMainWindow(parent)
    , m_dados(dados)
    , m_pausaAbertura(pausaAbertura)
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Sistema de Controle de Vendas"));
    montarMenu();
    montarBarraFerramentas();
    montarAreaCliente();

    m_dica = new QLabel(this);
    m_relogio = new QLabel(this);
    m_relogio->setAlignment(Qt::AlignCenter);
    m_relogio->setMinimumWidth(220);
    statusBar()->addWidget(m_dica, 1);
    statusBar()->addPermanentWidget(m_relogio);
    tmrRelogio = new QTimer(this);
    tmrRelogio->setInterval(1000);
    connect(tmrRelogio, &QTimer::timeout, this, &TfrmPrincipal::atualizarRelogio);
    tmrRelogio->start();
    atualizarRelogio();

    // Until a user logs in nothing but the always-open entries can be used.
    m_estado = app::AplicarAcesso(QString());
    aplicarEstado();
}

TfrmPrincipal::~TfrmPrincipal()
{
    if (frmPrincipal == this)
        frmPrincipal = nullptr;
}

bool TfrmPrincipal::Iniciar(bool tentativaSilenciosaFeita)
{
    TentativaConexao = 1;
    // Regional formats of the whole program: dates dd/mm/yyyy, decimal comma,
    // thousands point, "R$" (qel::fmt formats with them everywhere).
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));

    data::InteracaoConexao interacao;
    interacao.informarCaminho = [](const QString &titulo, const QString &pergunta) {
        QString pasta;
        InformarCaminho(titulo, pergunta, pasta);
        return pasta;
    };
    interacao.mensagemErro = [](const QString &texto) { qel::msg::error(texto); };
    interacao.telefoneSuporte = TelefoneSuporte();
    interacao.senhaBanco = QString::fromLatin1(data::kDefaultDatabasePassword);
    interacao.semTentativaSilenciosa = tentativaSilenciosaFeita;

    switch (data::ConectarBanco(m_dados, PastaPrograma(), TentativaConexao, interacao)) {
    case data::ResultadoConexao::Conectado:
        return true;
    case data::ResultadoConexao::SemDataIni:
        qel::msg::error(QStringLiteral("ocorreu um erro na abertura do banco de dados, entre em contato com o "
                                       "programador. ")
                        + TelefoneSuporte());
        return false;
    case data::ResultadoConexao::Desistiu:
        return false;
    }
    return false;
}

// ---------------------------------------------------------------- building

void TfrmPrincipal::montarMenu()
{
    std::function<void(QMenu *, const std::vector<app::MenuEntry> &)> adicionar;
    adicionar = [&](QMenu *menu, const std::vector<app::MenuEntry> &entradas) {
        connect(menu, &QMenu::aboutToShow, menu, [menu] {
            for (QAction *acao : menu->actions()) {
                const QVariant nome = acao->property(kIconeDoTema);
                if (nome.isValid()) {
                    acao->setIcon(QIcon::fromTheme(nome.toString()));
                    acao->setProperty(kIconeDoTema, QVariant());
                }
            }
        });
        for (const app::MenuEntry &entrada : entradas) {
            if (entrada.reserved || !entrada.visible)
                continue;
            if (entrada.isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction *acao = nullptr;
            if (entrada.isSubmenu()) {
                QMenu *sub = menu->addMenu(entrada.caption);
                acao = sub->menuAction();
                adicionar(sub, entrada.children);
            } else {
                acao = menu->addAction(entrada.caption);
                const QString id = entrada.id;
                connect(acao, &QAction::triggered, this, qel::guarded([this, id] { executarComando(id); }));
                if (!entrada.shortcut.isEmpty()) {
                    acao->setShortcut(QKeySequence(entrada.shortcut));
                    acao->setShortcutContext(Qt::WindowShortcut);
                }
            }
            // Looked up in the icon theme when its menu first opens: none
            // of them is drawn before that.
            if (!entrada.iconName.isEmpty())
                acao->setProperty(kIconeDoTema, entrada.iconName);
            acao->setStatusTip(entrada.hint);
            if (!entrada.id.isEmpty())
                m_acoes.insert(entrada.id, acao);
        }
    };
    for (const app::MenuEntry &topo : app::mainMenu()) {
        QMenu *menu = menuBar()->addMenu(topo.caption);
        if (!topo.id.isEmpty())
            m_acoes.insert(topo.id, menu->menuAction());
        adicionar(menu, topo.children);
    }
}

void TfrmPrincipal::montarBarraFerramentas()
{
    auto *barra = new QToolBar(QStringLiteral("tlbrBotoes"), this);
    barra->setObjectName(QStringLiteral("tlbrBotoes"));
    barra->setMovable(false);
    barra->setIconSize(QSize(32, 32));
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(Qt::TopToolBarArea, barra);
    for (const app::ToolButton &definicao : app::toolBar()) {
        if (definicao.isSeparator()) {
            barra->addSeparator();
            continue;
        }
        auto *botao = new QToolButton(barra);
        botao->setObjectName(definicao.name);
        botao->setText(definicao.caption);
        botao->setToolTip(definicao.hint);
        botao->setStatusTip(definicao.hint);
        botao->setIcon(QIcon::fromTheme(definicao.iconName));
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setMinimumSize(90, 52);
        if (!definicao.dropDown.empty()) {
            auto *menu = new QMenu(botao);
            for (const app::DropDownEntry &item : definicao.dropDown) {
                if (item.caption == QLatin1String("-")) {
                    menu->addSeparator();
                    continue;
                }
                QAction *acao = menu->addAction(item.caption);
                const QString comando = item.command;
                connect(acao, &QAction::triggered, this, qel::guarded([this, comando] { executarComando(comando); }));
                m_itensContas.insert(item.name, acao);
            }
            botao->setMenu(menu);
            botao->setPopupMode(QToolButton::InstantPopup);
        } else {
            // An enabled button runs its command whatever the menu entry of that
            // command allows: "Sair" and "Logoff" carry no right of their own.
            const QString comando = definicao.command;
            connect(botao, &QToolButton::clicked, this, qel::guarded([this, comando] { rodarComando(comando); }));
        }
        barra->addWidget(botao);
        m_botoes.insert(definicao.name, botao);
    }
}

void TfrmPrincipal::montarAreaCliente()
{
    auto *cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("pnlCliente"));
    cliente->setAutoFillBackground(true);
    QPalette fundo = cliente->palette();
    fundo.setColor(QPalette::Window, Qt::white);
    cliente->setPalette(fundo);
    auto *layout = new QVBoxLayout(cliente);
    layout->setContentsMargins(0, 0, 0, 0);

    JvNavPanelButton1 = new QPushButton(QStringLiteral("F5 - Pesquisa de Vendas e Ordem de Serviço"), cliente);
    JvNavPanelButton1->setObjectName(QStringLiteral("JvNavPanelButton1"));
    JvNavPanelButton1->setFlat(true);
    JvNavPanelButton1->setFocusPolicy(Qt::NoFocus);
    JvNavPanelButton1->setStyleSheet(QStringLiteral("QPushButton { background: #1f4e79; color: white; font-size: 13pt;"
                                                    " font-weight: bold; padding: 8px; border: none; }"));
    JvNavPanelButton1->hide();
    connect(JvNavPanelButton1, &QPushButton::clicked, this,
            qel::guarded([this] { executarComando(QStringLiteral("pesquisaVendaOS")); }));
    layout->addWidget(JvNavPanelButton1);

    auto *meio = new QHBoxLayout;
    m_painelConsulta = new QWidget(cliente);
    m_painelConsulta->setObjectName(QStringLiteral("jvxpbrConsultaRapida"));
    m_painelConsulta->setFixedWidth(210);
    m_painelConsulta->setStyleSheet(QStringLiteral("#jvxpbrConsultaRapida { background: #eef3f8; border-right: 1px solid #c8d3df; }"));
    auto *painel = new QVBoxLayout(m_painelConsulta);
    auto *titulo = new QLabel(QString::fromLatin1(app::kQuickPanelCaption), m_painelConsulta);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79; font-size: 11pt;"));
    painel->addWidget(titulo);
    for (const app::QuickPanelEntry &entrada : app::quickPanel()) {
        auto *linha = new QHBoxLayout;
        auto *luz = new QLabel(m_painelConsulta);
        auto *botao = new QPushButton(entrada.caption, m_painelConsulta);
        botao->setFlat(true);
        botao->setCursor(Qt::PointingHandCursor);
        botao->setStyleSheet(QStringLiteral("text-align: left; color: #1f4e79;"));
        const QString comando = entrada.command;
        connect(botao, &QPushButton::clicked, this, qel::guarded([this, comando] { executarComando(comando); }));
        linha->addWidget(luz);
        linha->addWidget(botao, 1);
        painel->addLayout(linha);
        if (comando == QLatin1String(app::kCmdContasReceber)) {
            receber = luz;
            receber->setObjectName(QStringLiteral("receber"));
        } else {
            pagar = luz;
            pagar->setObjectName(QStringLiteral("pagar"));
        }
    }
    painel->addStretch(1);
    meio->addWidget(m_painelConsulta);

    mgPapelParede = new QLabel(cliente);
    mgPapelParede->setObjectName(QStringLiteral("mgPapelParede"));
    mgPapelParede->setAlignment(Qt::AlignCenter);
    mgPapelParede->setMinimumSize(1, 1);
    mgPapelParede->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mgPapelParede->setScaledContents(true);
    meio->addWidget(mgPapelParede, 1);
    layout->addLayout(meio, 1);
    setCentralWidget(cliente);
    definirLuz(receber, true);
    definirLuz(pagar, true);
}

void TfrmPrincipal::carregarImagens()
{
    // Each picture stands alone: one that cannot be loaded is left out.
    const QImage fundoBotao = Configuracao::imagem(Chave::ImagensFundoBotao);
    if (!fundoBotao.isNull()) {
        if (auto *barra = findChild<QToolBar *>(QStringLiteral("tlbrBotoes"))) {
            QPalette p = barra->palette();
            p.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(fundoBotao)));
            barra->setAutoFillBackground(true);
            barra->setPalette(p);
        }
    }
    const QImage papelParede = Configuracao::imagem(Chave::ImagensPapelParede);
    if (!papelParede.isNull())
        mgPapelParede->setPixmap(QPixmap::fromImage(papelParede));
}

// ---------------------------------------------------------------- commands

void TfrmPrincipal::registrarComando(const QString &id, Comando comando)
{
    m_comandos.insert(id, std::move(comando));
}

void TfrmPrincipal::executarComando(const QString &id)
{
    if (QAction *acao = m_acoes.value(id); acao && !acao->isEnabled())
        return;
    rodarComando(id);
}

void TfrmPrincipal::rodarComando(const QString &id)
{
    const auto comando = m_comandos.constFind(id);
    if (comando == m_comandos.constEnd()) {
        qel::msg::information(QStringLiteral("Função ainda não disponível."), this);
        return;
    }
    (*comando)(*this);
}

void TfrmPrincipal::MudarUsuario()
{
    if (!login)
        return;
    // A cancelled dialog keeps the previous user and his rights.
    if (login(*this, false))
        AplicarAcesso(AcessoUsuario);
}

// ---------------------------------------------------------------- rights and lights

void TfrmPrincipal::AplicarAcesso(const QString &acesso)
{
    m_estado = app::AplicarAcesso(acesso);
    aplicarEstado();
}

void TfrmPrincipal::aplicarEstado()
{
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it)
        it.value()->setEnabled(m_estado.entradas.value(it.key(), true));
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it)
        it.value()->setEnabled(m_estado.botoes.value(it.key(), true));
    for (auto it = m_itensContas.cbegin(); it != m_itensContas.cend(); ++it)
        it.value()->setEnabled(m_estado.itensContas.value(it.key(), true));
    m_painelConsulta->setVisible(m_estado.painelConsultaVisivel);
}

bool TfrmPrincipal::painelConsultaVisivel() const
{
    return !m_painelConsulta->isHidden();
}

bool TfrmPrincipal::bannerVisivel() const
{
    return !JvNavPanelButton1->isHidden();
}

void TfrmPrincipal::definirLuz(QLabel *luz, bool emDia)
{
    if (!luz)
        return;
    luz->setPixmap(luzPixmap(emDia));
    luz->setToolTip(emDia ? QStringLiteral("Nenhum título vencido") : QStringLiteral("Há títulos vencidos"));
}

void TfrmPrincipal::AtualizarAvisos()
{
    // A title due today counts; partly paid ("P") titles are still open.
    auto haVencidos = [this](const QString &tabela) {
        ds::ClientDataSet &apoio = *m_dados.ClienteApoio;
        apoio.close();
        apoio.setSql(QStringLiteral("select *  from %1 where DATA_VENCIMENTO <=:pDataIni and STATUS <> 'S'").arg(tabela));
        apoio.setParam(QStringLiteral("pDataIni"), QDate::currentDate());
        apoio.open();
        const bool algum = !apoio.isEmpty();
        apoio.close();
        return algum;
    };
    m_receberEmDia = !haVencidos(QStringLiteral("CONTA_RECEBER"));
    m_pagarEmDia = !haVencidos(QStringLiteral("CONTA_PAGAR"));
    definirLuz(receber, m_receberEmDia);
    definirLuz(pagar, m_pagarEmDia);

    ds::ClientDataSet &auxiliar = *m_dados.ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Select INICIO_BARRA, ESTADO from DADOSEMPRESA"));
    auxiliar.open();
    acesso::usuarioLogado().inicioBarra = auxiliar.isEmpty() ? QString() : auxiliar.fieldByName(QStringLiteral("INICIO_BARRA")).asString();
    EstadoEmpresa = auxiliar.isEmpty() ? QString() : auxiliar.fieldByName(QStringLiteral("ESTADO")).asString();
    auxiliar.close();
}

// ---------------------------------------------------------------- events

void TfrmPrincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_primeiraVez)
        return;
    m_primeiraVez = false;
    // After the window is on screen, as the old FormShow ran: once it has
    // been painted, so the user sees it before the login and the queries of
    // the lights. A window that is not painted (minimized) gets it a moment later.
    m_aguardandoPintura = true;
    QTimer::singleShot(500, this, &TfrmPrincipal::aposPrimeiraPintura);
}

void TfrmPrincipal::aposPrimeiraPintura()
{
    if (!m_aguardandoPintura)
        return;
    m_aguardandoPintura = false;
    emit primeiraPintura();
    primeiraExibicao();
}

void TfrmPrincipal::primeiraExibicao()
{
    if (frmSplash) {
        for (int passo = 1; passo <= 19; ++passo) {
            frmSplash->avancar(passo);
            if (m_pausaAbertura.count() > 0)
                QThread::msleep(static_cast<unsigned long>(m_pausaAbertura.count()));
        }
    }
    carregarImagens();

    // An error of the login or of the first queries is shown once the splash
    // is gone, so its message is not left under it; the window stays, without
    // a user, and F8 logs in again.
    try {
        entrarNoSistema();
    } catch (...) {
        mostrarErroInesperado(std::current_exception());
    }
    FecharSplash();
    if (m_saindo)
        return;
    try {
        AtualizarAvisos();
    } catch (...) {
        mostrarErroInesperado(std::current_exception());
    }
    JvNavPanelButton1->show();
    // The schema upgrades come last, once the window has been painted.
    QTimer::singleShot(0, this, [this] { data::ExecutarAtualizacoes(m_dados); });
}

void TfrmPrincipal::entrarNoSistema()
{
    bool logado = true;
    if (login) {
        logado = login(*this, true);
        if (!logado) {
            // Cancel at start-up ends the program.
            m_saindo = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
    if (logado && UsuarioLogado)
        AplicarAcesso(AcessoUsuario);
}

void TfrmPrincipal::mostrarErroInesperado(const std::exception_ptr &erro)
{
    FecharSplash();
    qel::QelApplication::showUnexpectedError(erro, this);
}

void TfrmPrincipal::closeEvent(QCloseEvent *event)
{
    if (m_saindo || qel::msg::question(QStringLiteral("Deseja realmente sair do sistema?"), this)) {
        m_saindo = true;
        event->accept();
        return;
    }
    event->ignore();
}

void TfrmPrincipal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        executarComando(QStringLiteral("pesquisaVendaOS"));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TfrmPrincipal::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && m_aguardandoPintura) {
        // The rest of this frame is painted and shown before this runs.
        QTimer::singleShot(0, this, &TfrmPrincipal::aposPrimeiraPintura);
    }
    if (event->type() == QEvent::StatusTip) {
        m_dica->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    if (event->type() == QEvent::WindowActivate && !m_primeiraVez && acesso::usuarioLogado().id != 0) {
        // With VENDA/abre_orcamento = "S" the sales counter reopens whenever the
        // main window becomes active, for a user allowed to sell.
        if (LerIni(ArquivoConfig(), QStringLiteral("VENDA"), QStringLiteral("abre_orcamento")) == QLatin1String("S")
            && comandoDisponivel(QLatin1String(app::kCmdVenda))
            && m_estado.entradaHabilitada(QLatin1String(app::kCmdVenda)))
            QTimer::singleShot(0, this, [this] { executarComando(QLatin1String(app::kCmdVenda)); });
    }
    return QMainWindow::event(event);
}

void TfrmPrincipal::atualizarRelogio()
{
    const QDateTime agora = QDateTime::currentDateTime();
    m_relogio->setText(agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                       + agora.time().toString(QStringLiteral("HH:mm:ss")));
}
