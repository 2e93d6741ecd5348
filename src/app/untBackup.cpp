#include "app/untBackup.h"

#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/firebird/Error.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace app {

namespace {

// The folder is written by this process when the database is embedded: a
// file that cannot be created is told plainly, before the service starts.
QString conferirPasta(const QString &arquivo)
{
    QFile teste(arquivo);
    if (!teste.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return teste.errorString();
    teste.close();
    teste.remove();
    return QString();
}

// Drops a test database on a server; a file of an embedded one goes with its
// temporary folder.
void descartar(const fb::ConnectionParams &teste)
{
    try {
        fb::Connection conexao;
        conexao.attach(teste);
        conexao.drop();
    } catch (const fb::Error &) {
        // Nothing was restored there.
    }
}

} // namespace

QString NomeArquivoBackup(const QString &banco, const QDateTime &momento)
{
    QString base = QFileInfo(QString(banco).replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("BDDADOS");
    return base + momento.toString(QStringLiteral("-yyyy-MM-dd-HHmm")) + QStringLiteral(".fbk");
}

ResultadoBackup RealizarBackup(const fb::ConnectionParams &banco, const QString &pasta,
                               const QDateTime &momento, const fb::ServiceLine &progresso)
{
    auto informar = [&](const QString &linha) {
        if (progresso)
            progresso(linha);
    };
    ResultadoBackup resultado;
    const QString destino = AllTrim(pasta);
    if (destino.isEmpty()) {
        resultado.mensagem = QStringLiteral("Informe a pasta onde gravar o backup.");
        return resultado;
    }
    const bool servidor = banco.isRemote();
    const QString nome = NomeArquivoBackup(fb::servicePath(banco), momento);
    QString arquivo = QDir(destino).filePath(nome);
    if (!servidor) {
        // Two backups in one minute keep both files.
        for (int n = 2; QFileInfo::exists(arquivo); ++n)
            arquivo = QDir(destino).filePath(QFileInfo(nome).completeBaseName() + QStringLiteral("-%1.fbk").arg(n));
        const QString erro = conferirPasta(arquivo);
        if (!erro.isEmpty()) {
            resultado.mensagem = QStringLiteral("Não é possível gravar o backup na pasta %1.\n%2")
                                     .arg(QDir::toNativeSeparators(destino), erro);
            return resultado;
        }
    }

    informar(QStringLiteral("Gravando o backup em %1").arg(QDir::toNativeSeparators(arquivo)));
    try {
        fb::backupDatabase(banco, arquivo, informar);
    } catch (const fb::Error &erro) {
        if (!servidor)
            QFile::remove(arquivo);
        resultado.mensagem = QStringLiteral("Erro ao realizar o backup.\n%1").arg(erro.message());
        return resultado;
    }

    informar(QStringLiteral("Conferindo o arquivo por uma restauração de teste"));
    QTemporaryDir temporaria;
    fb::ConnectionParams teste = banco;
    if (servidor) {
        const QString prefixo = banco.database.left(banco.database.size() - fb::servicePath(banco).size());
        teste.database = prefixo + QDir(destino).filePath(QFileInfo(arquivo).completeBaseName()
                                                          + QStringLiteral("-teste.fdb"));
    } else {
        teste.database = QDir(temporaria.path()).filePath(QStringLiteral("teste.fdb"));
    }
    try {
        fb::restoreDatabase(arquivo, teste, informar);
    } catch (const fb::Error &erro) {
        if (servidor) {
            descartar(teste);
            resultado.arquivo = arquivo;
            resultado.mensagem = QStringLiteral("O backup foi gravado em %1, mas a restauração de teste falhou: "
                                                "não confie neste arquivo.\n%2")
                                     .arg(QDir::toNativeSeparators(arquivo), erro.message());
        } else {
            QFile::remove(arquivo);
            resultado.mensagem = QStringLiteral("O backup foi descartado porque a restauração de teste falhou.\n%1")
                                     .arg(erro.message());
        }
        return resultado;
    }
    if (servidor)
        descartar(teste);
    resultado.ok = true;
    resultado.arquivo = arquivo;
    resultado.mensagem = QStringLiteral("Backup realizado com sucesso no arquivo %1. Tecle <ENTER>.")
                             .arg(QDir::toNativeSeparators(arquivo));
    informar(QStringLiteral("Backup conferido: a restauração de teste terminou sem erros"));
    return resultado;
}

} // namespace app

TfrmBackup::TfrmBackup(QWidget *parent)
    : qel::QelForm(parent)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Gerenciador de backup"));
    setEscapeAction(EscapeAction::Close);
    if (Dados)
        m_banco = Dados->Conexao.params();

    lblBanco = new QLabel(QStringLiteral("Banco de dados: %1").arg(QDir::toNativeSeparators(m_banco.database)), this);
    lblBanco->setObjectName(QStringLiteral("lblBanco"));
    lblBanco->setWordWrap(true);

    auto *rotuloPasta = new QLabel(m_banco.isRemote() ? QStringLiteral("&Pasta de destino (no servidor):")
                                                      : QStringLiteral("&Pasta de destino:"),
                                   this);
    // A server's backup goes beside its database unless told otherwise.
    edtPasta = new QLineEdit(m_banco.isRemote() ? QFileInfo(fb::servicePath(m_banco)).path()
                                                : QDir::toNativeSeparators(PastaPrograma()),
                             this);
    edtPasta->setObjectName(QStringLiteral("edtPasta"));
    rotuloPasta->setBuddy(edtPasta);
    btnPasta = new QPushButton(QStringLiteral("..."), this);
    btnPasta->setObjectName(QStringLiteral("btnPasta"));
    btnPasta->setToolTip(QStringLiteral("Escolher a pasta"));
    // A server's folders are not this machine's: the path is typed.
    btnPasta->setVisible(!m_banco.isRemote());
    auto *linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(edtPasta, 1);
    linhaPasta->addWidget(btnPasta);

    lstMensagens = new QListWidget(this);
    lstMensagens->setObjectName(QStringLiteral("lstMensagens"));
    lstMensagens->setMinimumHeight(220);
    lstMensagens->setUniformItemSizes(true);

    prgBackup = new QProgressBar(this);
    prgBackup->setObjectName(QStringLiteral("prgBackup"));
    prgBackup->setRange(0, 1);
    prgBackup->setValue(0);
    prgBackup->setTextVisible(false);

    lblSituacao = new QLabel(QStringLiteral("Escolha a pasta e clique em Iniciar Backup."), this);
    lblSituacao->setObjectName(QStringLiteral("lblSituacao"));

    btnIniciar = new qel::GlyphButton(QStringLiteral("&Iniciar Backup"), QStringLiteral("document-save"), this);
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnIniciar);
    botoes->addWidget(btnFechar);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblBanco);
    layout->addWidget(rotuloPasta);
    layout->addLayout(linhaPasta);
    layout->addWidget(lstMensagens, 1);
    layout->addWidget(prgBackup);
    layout->addWidget(lblSituacao);
    layout->addLayout(botoes);
    resize(560, 420);

    connect(btnPasta, &QPushButton::clicked, this, &TfrmBackup::escolherPasta);
    connect(btnIniciar, &QPushButton::clicked, this, [this] { Iniciar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBackup::escolherPasta()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pasta do backup"), edtPasta->text());
    if (!pasta.isEmpty())
        edtPasta->setText(QDir::toNativeSeparators(pasta));
}

void TfrmBackup::mostrar(const QString &linha)
{
    lstMensagens->addItem(linha);
    // A shop database gives thousands of lines: the window is brought up to
    // date a few times a second, not at every line.
    if (m_ultimaAtualizacao.isValid() && m_ultimaAtualizacao.elapsed() < 100)
        return;
    lstMensagens->scrollToBottom();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_ultimaAtualizacao.start();
}

app::ResultadoBackup TfrmBackup::Iniciar()
{
    m_executando = true;
    lstMensagens->clear();
    btnIniciar->setEnabled(false);
    btnFechar->setEnabled(false);
    btnPasta->setEnabled(false);
    edtPasta->setEnabled(false);
    prgBackup->setRange(0, 0); // busy: the service gives no percentage
    lblSituacao->setText(QStringLiteral("Backup em andamento. Aguarde..."));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    const app::ResultadoBackup resultado = app::RealizarBackup(
        m_banco, QDir::fromNativeSeparators(edtPasta->text()), QDateTime::currentDateTime(),
        [this](const QString &linha) { mostrar(linha); });

    lstMensagens->scrollToBottom();
    m_ultimaAtualizacao.invalidate();
    prgBackup->setRange(0, 1);
    prgBackup->setValue(resultado.ok ? 1 : 0);
    lblSituacao->setText(resultado.ok ? QStringLiteral("Backup concluído: %1").arg(QDir::toNativeSeparators(resultado.arquivo))
                                     : QStringLiteral("O backup não foi realizado."));
    btnIniciar->setEnabled(true);
    btnFechar->setEnabled(true);
    btnPasta->setEnabled(true);
    edtPasta->setEnabled(true);
    m_executando = false;
    if (resultado.ok)
        qel::msg::information(resultado.mensagem, this);
    else
        qel::msg::error(resultado.mensagem, this);
    return resultado;
}
