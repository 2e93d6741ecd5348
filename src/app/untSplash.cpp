#include "app/untSplash.h"

#include "util/Configuracao.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmSplash *frmSplash = nullptr;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(480, 298);
    setObjectName(QStringLiteral("frmSplash"));
    setStyleSheet(QStringLiteral("#frmSplash { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #1f4e79, stop:1 #2e75b6); }"));
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("QelVendasLight"), this);
    titulo->setStyleSheet(QStringLiteral("color: white; font-size: 28pt; font-weight: bold;"));
    titulo->setAlignment(Qt::AlignCenter);
    auto *subtitulo = new QLabel(QStringLiteral("Sistema de Controle de Vendas"), this);
    subtitulo->setStyleSheet(QStringLiteral("color: white; font-size: 12pt;"));
    subtitulo->setAlignment(Qt::AlignCenter);
    mgLogoEmpresa = new QLabel(this);
    mgLogoEmpresa->setObjectName(QStringLiteral("mgLogoEmpresa"));
    mgLogoEmpresa->setAlignment(Qt::AlignCenter);
    mgLogoEmpresa->setMinimumHeight(110);
    // A logo that cannot be loaded is left out; the design look stays.
    const QPixmap logo = QPixmap::fromImage(Configuracao::imagem(Chave::ImagensSplash));
    if (!logo.isNull())
        mgLogoEmpresa->setPixmap(logo.scaled(440, 110, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    prgrssbrSplash = new QProgressBar(this);
    prgrssbrSplash->setRange(0, 100);
    prgrssbrSplash->setTextVisible(false);
    lblConexao = new QLabel(QStringLiteral("Conectando ao banco de dados..."), this);
    lblConexao->setObjectName(QStringLiteral("lblConexao"));
    lblConexao->setStyleSheet(QStringLiteral("color: white;"));
    btnCancelar = new QPushButton(QIcon::fromTheme(QStringLiteral("dialog-cancel")), QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmSplash::cancelado);
    auto *espera = new QHBoxLayout;
    espera->addWidget(lblConexao, 1);
    espera->addWidget(btnCancelar);
    layout->addWidget(titulo);
    layout->addWidget(subtitulo);
    layout->addWidget(mgLogoEmpresa, 1);
    layout->addLayout(espera);
    layout->addWidget(prgrssbrSplash);
    mostrarEsperaConexao(false);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfrmSplash::avancar(int passo)
{
    prgrssbrSplash->setValue(std::min(100, prgrssbrSplash->value() + passo));
    repaint();
}

int TfrmSplash::posicao() const
{
    return prgrssbrSplash->value();
}

void TfrmSplash::mostrarEsperaConexao(bool visivel)
{
    lblConexao->setVisible(visivel);
    btnCancelar->setVisible(visivel);
    if (visivel) {
        activateWindow();
        btnCancelar->setFocus();
    }
}

void TfrmSplash::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && btnCancelar->isVisible()) {
        emit cancelado();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FecharSplash()
{
    if (!frmSplash)
        return;
    TfrmSplash *splash = frmSplash;
    frmSplash = nullptr;
    delete splash;
}
