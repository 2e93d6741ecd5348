#include "exchange/untExportaProdutoRegistradora.h"

#include "data/untDados.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "util/Configuracao.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmExportaProdutoRegistradora::TfrmExportaProdutoRegistradora(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmExportaProdutoRegistradora"));
    setWindowTitle(QStringLiteral("Exportar Dados para Registradora"));
    setEscapeAction(EscapeAction::Close);

    auto *grupo = new QGroupBox(QStringLiteral("Comunicação com o sistema da Registradora"), this);
    btbtnTestar = new qel::GlyphButton(QStringLiteral("Testar comunicação"), QStringLiteral("network-wired"), grupo);
    btbtnTestar->setObjectName(QStringLiteral("btbtnTestar"));
    auto *rotulo = new QLabel(QStringLiteral("Corrigir Caminho"), grupo);
    edtCaminho = new QLineEdit(grupo);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    rotulo->setBuddy(edtCaminho);
    auto *linhaGrupo = new QVBoxLayout(grupo);
    linhaGrupo->addWidget(btbtnTestar);
    linhaGrupo->addWidget(rotulo);
    linhaGrupo->addWidget(edtCaminho);

    btbtnIniciar = new qel::GlyphButton(QStringLiteral("Iniciar envio dos Dados"), QStringLiteral("go-next"), this);
    btbtnIniciar->setObjectName(QStringLiteral("btbtnIniciar"));
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setTextVisible(false);
    lblMensagem = new QLabel(QString::fromUtf8(trocadados::kMsgAguarde), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    btbtnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btbtnFechar->setObjectName(QStringLiteral("btbtnFechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btbtnIniciar);
    rodape->addStretch();
    rodape->addWidget(btbtnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addWidget(Progresso);
    layout->addWidget(lblMensagem);
    layout->addLayout(rodape);
    setMinimumWidth(460);

    connect(btbtnTestar, &QPushButton::clicked, this, &TfrmExportaProdutoRegistradora::TestarComunicacao);
    connect(btbtnIniciar, &QPushButton::clicked, this, &TfrmExportaProdutoRegistradora::IniciarEnvio);
    connect(btbtnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // As the form shows: the bar still, the label hidden, the stored folder.
    parar();
    edtCaminho->setText(QDir::toNativeSeparators(Configuracao::texto(Chave::CaminhoRegistradora)));
}

void TfrmExportaProdutoRegistradora::parar()
{
    Progresso->setRange(0, 1);
    Progresso->setValue(0);
    lblMensagem->setVisible(false);
}

void TfrmExportaProdutoRegistradora::TestarComunicacao()
{
    const QString caminho = edtCaminho->text();
    if (caminho.trimmed().isEmpty()) {
        // The earlier connection stays.
        qel::msg::warning(QString::fromUtf8(trocadados::kMsgInformeCaminho), this);
        return;
    }
    const QString mensagem = trocadados::testarComunicacao(caminho, &m_tabela);
    if (!mensagem.isEmpty())
        qel::msg::error(mensagem, this);
}

void TfrmExportaProdutoRegistradora::IniciarEnvio()
{
    TestarComunicacao();
    if (!m_tabela.conectada()) {
        qel::msg::error(QString::fromUtf8(trocadados::kMsgNaoConectado), this);
        return;
    }
    if (const QString aviso = trocadados::avisoIndices(m_tabela); !aviso.isEmpty())
        qel::msg::warning(aviso, this);
    Progresso->setRange(0, 0);
    lblMensagem->setVisible(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    trocadados::ResultadoExportacao resultado;
    try {
        resultado = trocadados::exportarProdutos(Dados->Conexao, m_tabela, QDate::currentDate(), [this](int feitos, int total) {
            Progresso->setRange(0, total);
            Progresso->setValue(feitos);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &) {
        resultado.ok = false;
    }
    parar();
    if (!resultado.ok) {
        qel::msg::error(QString::fromUtf8(trocadados::kMsgErroEnvio)
                            + (resultado.erro.isEmpty() ? QString() : QStringLiteral("\n") + resultado.erro),
                        this);
        return;
    }
    qel::msg::information(QString::fromUtf8(trocadados::kMsgEnvioConcluido), this);
    if (const QString faltas = trocadados::mensagemNaoEnviados(resultado); !faltas.isEmpty())
        qel::msg::warning(faltas, this);
    accept();
}
