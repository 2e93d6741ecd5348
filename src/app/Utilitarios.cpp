#include "app/Utilitarios.h"

#include "app/MenuCommands.h"
#include "app/untBackup.h"
#include "app/untPrincipal.h"
#include "data/untDados.h"
#include "kit/acesso/untAcessoSenha.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/WaitCursor.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace app {

namespace {

// Runs the script and waits while the window still repaints; true on exit
// code 0. The script gets the database as the program opens it, so a path
// outside ASCII reaches the Firebird tools as the bytes of the file's name.
bool executarScript(const QString &pasta, const QString &script, const QString &banco)
{
    QProcess processo;
    processo.setWorkingDirectory(pasta);
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QEL_BANCO"), banco);
    processo.setProcessEnvironment(ambiente);
    // What the script prints stays for the programmer who is called.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.setStandardOutputFile(QDir(pasta).filePath(QStringLiteral("corrigir.log")));
    QEventLoop espera;
    QObject::connect(&processo, &QProcess::finished, &espera, &QEventLoop::quit);
    QObject::connect(&processo, &QProcess::errorOccurred, &espera, &QEventLoop::quit);
    processo.start(QStringLiteral("sh"), {script});
    if (!processo.waitForStarted())
        return false;
    if (processo.state() != QProcess::NotRunning)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    if (processo.state() != QProcess::NotRunning)
        processo.waitForFinished(-1);
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

} // namespace

bool ZerarEstoque(TDados &dados, QWidget *parent, const PedirLiberacao &pedirSenha)
{
    if (!qel::msg::question(QStringLiteral("Tem certeza que deseja zerar o estoque de produtos?"), parent))
        return false;
    if (pedirSenha().isEmpty())
        return false;
    // Both balances in one statement: a failure leaves them as they were,
    // never one zeroed and the other not.
    ds::ClientDataSet &auxiliar = *dados.ClienteAuxiliar;
    auxiliar.close();
    auxiliar.setSql(QStringLiteral("Update PRODUTO set ESTOQUE_FISICO = 0, ESTOQUE_CONTABIL = 0"));
    auxiliar.execute();
    qel::msg::information(QString::fromUtf8(kMsgEstoqueZerado), parent);
    return true;
}

int OutrasConexoes(fb::Connection &conexao)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    // System attachments (garbage collector, cache writer) are the server's own.
    fb::Statement contagem(transacao, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                     "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                                                     "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0"));
    fb::ResultSet linhas = contagem.open(transacao);
    return linhas.next() ? linhas.value(0).toInt() : 0;
}

QString MensagemOutrasConexoes(int outras)
{
    const QString quantas = outras == 1 ? QStringLiteral("Há 1 outra estação conectada ao banco de dados")
                                        : QStringLiteral("Há %1 outras estações conectadas ao banco de dados").arg(outras);
    return quantas + QStringLiteral(". Peça que todos saiam do sistema antes de reorganizar os dados. Tecle <ENTER>.");
}

bool ReorganizarDados(TDados &dados, const QString &pasta, QWidget *parent)
{
    const QString script = QDir(pasta).filePath(QString::fromLatin1(kScriptReorganizar));
    if (!QFileInfo(script).isFile()) {
        qel::msg::error(QString::fromUtf8(kMsgErroExecucao), parent);
        return false;
    }
    const fb::ConnectionParams banco = dados.Conexao.params();
    const bool liberar = dados.Conexao.isAttached();
    if (liberar) {
        // The repair needs the database to itself: on a server the other
        // workstations must leave first, which the monitoring tables tell.
        int outras = 0;
        try {
            outras = OutrasConexoes(dados.Conexao);
        } catch (const fb::Error &) {
            outras = 0; // not told: the script reports what it meets
        }
        if (outras > 0) {
            qel::msg::warning(MensagemOutrasConexoes(outras), parent);
            return false;
        }
    }
    bool ok = false;
    {
        qel::WaitCursor cursor;
        if (liberar) {
            dados.fecharCadeias();
            dados.Conexao.detach();
        }
        ok = executarScript(pasta, script, banco.database);
        if (liberar) {
            try {
                dados.Conexao.attach(banco);
            } catch (const fb::Error &erro) {
                qel::msg::error(QStringLiteral("Não foi possível reabrir o banco de dados após a reorganização. "
                                               "Feche o programa e verifique com o programador.\n%1")
                                    .arg(erro.message()),
                                parent);
                return false;
            }
        }
    }
    if (ok)
        qel::msg::information(QString::fromUtf8(kMsgReorganizado), parent);
    else
        qel::msg::error(QString::fromUtf8(kMsgErroExecucao), parent);
    return ok;
}

bool AbrirCalculadora(const QString &programas, QWidget *parent)
{
    // Each entry is one program name, started directly: the setting never
    // reaches a shell.
    for (const QString &entrada : programas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString executavel = QStandardPaths::findExecutable(entrada.trimmed());
        if (!executavel.isEmpty() && QProcess::startDetached(executavel, {}))
            return true;
    }
    qel::msg::warning(QString::fromUtf8(kMsgSemCalculadora), parent);
    return false;
}

QString ArquivoAjuda(const QString &pasta)
{
    for (const char *nome : {"Manual.pdf", "Manual.html"}) {
        const QString arquivo = QDir(pasta).filePath(QString::fromLatin1(nome));
        if (QFileInfo(arquivo).isFile())
            return arquivo;
    }
    return QString();
}

bool AbrirAjuda(const QString &pasta, QWidget *parent)
{
    const QString arquivo = ArquivoAjuda(pasta);
    if (arquivo.isEmpty()) {
        qel::msg::warning(QString::fromUtf8(kMsgSemAjuda), parent);
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo))) {
        qel::msg::warning(QStringLiteral("Não foi possível abrir o manual %1. Tecle <ENTER>.")
                              .arg(QDir::toNativeSeparators(arquivo)),
                          parent);
        return false;
    }
    return true;
}

void registrarUtilitarios(TfrmPrincipal &principal)
{
    principal.registrarComando(QStringLiteral("utilitarios.visualSistema"), [](TfrmPrincipal &) {});
    principal.registrarComando(QStringLiteral("utilitarios.backup"),
                               [](TfrmPrincipal &p) { qel::runModal<TfrmBackup>(&p); });
    principal.registrarComando(QStringLiteral("utilitarios.reorganizarDados"),
                               [](TfrmPrincipal &p) { ReorganizarDados(*Dados, PastaPrograma(), &p); });
    principal.registrarComando(QStringLiteral("utilitarios.zerarEstoque"), [](TfrmPrincipal &p) {
        ZerarEstoque(*Dados, &p, [&] { return PedirSenha(&p, QStringLiteral("Zerar Estoque"), true); });
    });
    principal.registrarComando(QLatin1String(kCmdCalculadora), [](TfrmPrincipal &p) {
        AbrirCalculadora(Configuracao::texto(Chave::ProgramasCalculadora), &p);
    });
    principal.registrarComando(QStringLiteral("ajuda.help"),
                               [](TfrmPrincipal &p) { AbrirAjuda(PastaPrograma(), &p); });
}

} // namespace app
