#include "app/untBackup.h"

#include "data/untDados.h"
#include "platform/files/WholeFile.h"
#include "platform/firebird/Error.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelApplication.h"
#include "util/untBiblioteca.h"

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
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace app {

namespace {

const QString kSufixoParcial = QStringLiteral(".parcial");
const QString kPrefixoRestauracao = QStringLiteral("qel-restauracao-");
const QString kArquivoTrava = QStringLiteral("trava");

// A file opened and locked for as long as this object lives. A run that was
// killed loses its locks with it, so a later run tells leftovers (lock free)
// from the files of a backup still running (locked).
class Trava {
public:
    Trava() = default;
    ~Trava() { soltar(); }
    Trava(const Trava &) = delete;
    Trava &operator=(const Trava &) = delete;

    // Creates the file (owner-only, never an existing one) and locks it.
    bool criar(const QString &arquivo, QString *erro)
    {
        m_fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            *erro = qel::files::errorText(errno);
            return false;
        }
        ::flock(m_fd, LOCK_EX | LOCK_NB);
        return true;
    }
    void soltar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    // True when nobody holds the file's lock (its run is over).
    static bool livre(const QString &arquivo)
    {
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT;
        const bool livre = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        ::close(fd);
        return livre;
    }

private:
    int m_fd = -1;
};

// The folder of the test restore: a new folder of its own inside `base`,
// removed with everything in it when this object goes (on every path).
class PastaRestauracao {
public:
    explicit PastaRestauracao(const QString &base)
        : m_pasta(QDir(base).filePath(kPrefixoRestauracao + QStringLiteral("XXXXXX")))
    {
        QString erro;
        m_valida = m_pasta.isValid() && m_trava.criar(QDir(m_pasta.path()).filePath(kArquivoTrava), &erro);
    }
    ~PastaRestauracao() { m_trava.soltar(); }

    bool valida() const { return m_valida; }
    QString banco() const { return QDir(m_pasta.path()).filePath(QStringLiteral("teste.fdb")); }

private:
    QTemporaryDir m_pasta;
    Trava m_trava;
    bool m_valida = false;
};

// Partial backups and test-restore folders of runs that were killed.
void removerRestos(const QString &destino, const QStringList &pastasRestauracao)
{
    const QDir pasta(destino);
    for (const QString &nome : pasta.entryList({QStringLiteral("*.fbk") + kSufixoParcial}, QDir::Files | QDir::Hidden)) {
        const QString arquivo = pasta.filePath(nome);
        if (Trava::livre(arquivo))
            QFile::remove(arquivo);
    }
    for (const QString &base : pastasRestauracao) {
        const QDir raiz(base);
        for (const QString &nome : raiz.entryList({kPrefixoRestauracao + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDir resto(raiz.filePath(nome));
            if (Trava::livre(resto.filePath(kArquivoTrava)))
                resto.removeRecursively();
        }
    }
}

// The free space of `pasta`'s file system, asked of the file system itself:
// QStorageInfo knows nothing of a folder whose mount is not in the process's
// mount table (a chroot without /proc, some containers). Nothing when even
// that fails; 0 for a read-only one.
std::optional<qint64> espacoDoSistema(const QString &pasta)
{
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(pasta).constData(), &info) != 0)
        return std::nullopt;
    if (info.f_flag & ST_RDONLY)
        return 0;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

EspacoLivre &espacoLivre()
{
    static EspacoLivre funcao = espacoDoSistema;
    return funcao;
}

// Where a test restore of `banco` fits: its own folder, the backup's, the
// system's temporary one, the first with room for a copy of the database.
// Where no free space can be known, the first such folder is tried: the
// restore itself then tells.
QString pastaComEspaco(const QStringList &candidatas, qint64 necessario)
{
    QString desconhecida;
    for (const QString &pasta : candidatas) {
        const std::optional<qint64> livre = espacoLivre()(pasta);
        if (livre && *livre >= necessario)
            return pasta;
        if (!livre && desconhecida.isEmpty())
            desconhecida = pasta;
    }
    return desconhecida;
}

// A free name in `pasta`: `base` + ".fbk", else base + "-2.fbk" and so on.
QString nomeLivre(const QString &pasta, const QString &base)
{
    QString arquivo = QDir(pasta).filePath(base + QStringLiteral(".fbk"));
    for (int n = 2; QFileInfo::exists(arquivo) || QFileInfo::exists(arquivo + kSufixoParcial); ++n)
        arquivo = QDir(pasta).filePath(base + QStringLiteral("-%1.fbk").arg(n));
    return arquivo;
}

// Drops a test database on a server.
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

QString mb(qint64 bytes)
{
    return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

ResultadoBackup backupNoServidor(const fb::ConnectionParams &banco, const QString &destino, const QString &nome,
                                 const std::function<void(const QString &)> &informar)
{
    // The files are the server's: the service writes them where it is told,
    // and this workstation can neither rename nor remove them.
    ResultadoBackup resultado;
    const QString arquivo = QDir(destino).filePath(nome);
    informar(QStringLiteral("Gravando o backup em %1").arg(QDir::toNativeSeparators(arquivo)));
    try {
        fb::backupDatabase(banco, arquivo, informar);
    } catch (const fb::Error &erro) {
        resultado.mensagem = QStringLiteral("Erro ao realizar o backup.\n%1").arg(erro.message());
        return resultado;
    }
    informar(QStringLiteral("Conferindo o arquivo por uma restauração de teste"));
    fb::ConnectionParams teste = banco;
    const QString prefixo = banco.database.left(banco.database.size() - fb::servicePath(banco).size());
    teste.database = prefixo + QDir(destino).filePath(QFileInfo(arquivo).completeBaseName() + QStringLiteral("-teste.fdb"));
    try {
        fb::restoreDatabase(arquivo, teste, informar);
    } catch (const fb::Error &erro) {
        descartar(teste);
        resultado.arquivo = arquivo;
        resultado.mensagem = QStringLiteral("O backup foi gravado em %1, mas a restauração de teste falhou: "
                                            "não confie neste arquivo.\n%2")
                                 .arg(QDir::toNativeSeparators(arquivo), erro.message());
        return resultado;
    }
    descartar(teste);
    resultado.ok = true;
    resultado.arquivo = arquivo;
    return resultado;
}

ResultadoBackup backupLocal(const fb::ConnectionParams &banco, const QString &destino, const QString &nome,
                            const std::function<void(const QString &)> &informar)
{
    ResultadoBackup resultado;
    const QString arquivoBanco = fb::servicePath(banco);
    const QStringList pastasRestauracao{QFileInfo(arquivoBanco).absolutePath(), destino, QDir::tempPath()};
    removerRestos(destino, pastasRestauracao);

    // Written under a name of its own, and given the dated name only once it
    // is complete and checked: a backup cut short never looks like a good one.
    const QString base = QFileInfo(nome).completeBaseName();
    const QString arquivo = nomeLivre(destino, base);
    const QString parcial = arquivo + kSufixoParcial;
    Trava trava;
    QString erro;
    if (!trava.criar(parcial, &erro)) {
        resultado.mensagem = QStringLiteral("Não é possível gravar o backup na pasta %1: %2.")
                                 .arg(QDir::toNativeSeparators(destino), erro);
        return resultado;
    }
    informar(QStringLiteral("Gravando o backup em %1").arg(QDir::toNativeSeparators(arquivo)));
    // gbak's last line tells how many bytes it wrote: the file must hold them all.
    qint64 escritos = -1;
    const QRegularExpression bytesEscritos(QStringLiteral("(\\d+) bytes written"));
    try {
        fb::backupDatabase(banco, parcial, [&](const QString &linha) {
            const QRegularExpressionMatch achado = bytesEscritos.match(linha);
            if (achado.hasMatch())
                escritos = achado.captured(1).toLongLong();
            informar(linha);
        });
        if (escritos >= 0 && QFileInfo(parcial).size() != escritos)
            throw fb::Error::local(QStringLiteral("O arquivo tem %1 bytes, mas o backup escreveu %2.")
                                       .arg(QFileInfo(parcial).size())
                                       .arg(escritos));
    } catch (const fb::Error &falha) {
        const std::optional<qint64> livre = espacoLivre()(destino);
        const bool cheio = livre && *livre < 64 * 1024;
        trava.soltar();
        QFile::remove(parcial);
        resultado.mensagem = cheio ? QStringLiteral("O disco da pasta %1 ficou cheio durante o backup. Nenhum arquivo "
                                                    "de backup foi deixado: libere espaço ou escolha outra pasta.\n%2")
                                         .arg(QDir::toNativeSeparators(destino), falha.message())
                                   : QStringLiteral("Erro ao realizar o backup. Nenhum arquivo de backup foi deixado.\n%1")
                                         .arg(falha.message());
        return resultado;
    }
    QFile::setPermissions(parcial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Kept, but not under the dated name, when it could not be checked.
    auto naoConferido = [&](const QString &motivo) {
        trava.soltar();
        const QString guardado = nomeLivre(destino, base + QStringLiteral("-nao-conferido"));
        QString falha;
        const bool renomeado = qel::files::renameNoReplace(parcial, guardado, &falha);
        resultado.arquivo = renomeado ? guardado : parcial;
        resultado.mensagem = QStringLiteral("O backup foi gravado em %1, mas não pôde ser conferido: %2 "
                                            "Não confie neste arquivo sem conferi-lo.")
                                 .arg(QDir::toNativeSeparators(resultado.arquivo), motivo);
        return resultado;
    };

    informar(QStringLiteral("Conferindo o arquivo por uma restauração de teste"));
    // Room for a copy of the database, and some to spare.
    const qint64 necessario = QFileInfo(arquivoBanco).size() + 16 * 1024 * 1024;
    const QString pastaTeste = pastaComEspaco(pastasRestauracao, necessario);
    if (pastaTeste.isEmpty())
        return naoConferido(QStringLiteral("não há espaço livre para a restauração de teste (são necessários "
                                           "cerca de %1 MB em %2).")
                                .arg(mb(necessario), QDir::toNativeSeparators(pastasRestauracao.first())));
    {
        PastaRestauracao restauracao(pastaTeste);
        if (!restauracao.valida())
            return naoConferido(QStringLiteral("não foi possível criar a pasta da restauração de teste em %1.")
                                    .arg(QDir::toNativeSeparators(pastaTeste)));
        fb::ConnectionParams teste = banco;
        teste.database = restauracao.banco();
        try {
            fb::restoreDatabase(parcial, teste, informar);
        } catch (const fb::Error &falha) {
            return naoConferido(QStringLiteral("a restauração de teste falhou.\n%1\n").arg(falha.message()));
        }
    }
    trava.soltar();
    if (!qel::files::renameNoReplace(parcial, arquivo, &erro)) {
        resultado.arquivo = parcial;
        resultado.mensagem = QStringLiteral("O backup foi conferido, mas não foi possível dar a ele o nome %1: %2. "
                                            "Ele está em %3.")
                                 .arg(QDir::toNativeSeparators(arquivo), erro, QDir::toNativeSeparators(parcial));
        return resultado;
    }
    resultado.ok = true;
    resultado.arquivo = arquivo;
    return resultado;
}

} // namespace

void DefinirEspacoLivre(EspacoLivre funcao)
{
    espacoLivre() = funcao ? std::move(funcao) : EspacoLivre(espacoDoSistema);
}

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
    const QString destino = AllTrim(pasta);
    if (destino.isEmpty()) {
        ResultadoBackup resultado;
        resultado.mensagem = QStringLiteral("Informe a pasta onde gravar o backup.");
        return resultado;
    }
    const QString nome = NomeArquivoBackup(fb::servicePath(banco), momento);
    ResultadoBackup resultado = banco.isRemote() ? backupNoServidor(banco, destino, nome, informar)
                                                 : backupLocal(banco, destino, nome, informar);
    if (resultado.ok) {
        resultado.mensagem = QStringLiteral("Backup realizado com sucesso no arquivo %1. Tecle <ENTER>.")
                                 .arg(QDir::toNativeSeparators(resultado.arquivo));
        informar(QStringLiteral("Backup conferido: a restauração de teste terminou sem erros"));
    }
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

    connect(btnPasta, &QPushButton::clicked, this, qel::guarded([this] { escolherPasta(); }));
    connect(btnIniciar, &QPushButton::clicked, this, qel::guarded([this] { Iniciar(); }));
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
