#include "data/ConectarBanco.h"

#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "data/VarreduraAutomatica.h"
#include "platform/firebird/Error.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace data {

namespace {

// Another process holds the embedded database file (a second copy of the
// program, isql or gbak): "Database already opened with engine instance".
constexpr long long kBancoAbertoPorOutroProcesso = 335545107;

struct Tentativa {
    bool conectado = false;
    bool emUso = false;
};

Tentativa tentarConectar(fb::Connection &conexao, const IniLines &linhas)
{
    try {
        conexao.attach(connectionParams(linhas));
        // A database made elsewhere (an older copy, a restore) still sweeps on
        // its own; a user who may not change that works all the same.
        DesligarVarreduraAutomatica(conexao);
        return {true, false};
    } catch (const fb::Error &erro) {
        return {false, erro.hasCode(kBancoAbertoPorOutroProcesso)};
    }
}

std::optional<IniLines> lerLinhas(const QString &arquivo)
{
    IniLines linhas;
    if (!readDataIni(arquivo, &linhas))
        return std::nullopt;
    return linhas;
}

QString valorDe(const IniLines &linhas, const QString &nome)
{
    for (const auto &[chave, valor] : linhas)
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return valor;
    return QString();
}

} // namespace

bool ConectarSemPerguntar(fb::Connection &conexao, const QString &pastaLoja)
{
    const std::optional<IniLines> linhas = lerLinhas(QDir(pastaLoja).filePath(QLatin1String(kDataIniName)));
    return linhas && tentarConectar(conexao, *linhas).conectado;
}

bool ConectarSemPerguntar(TDados &dados, const QString &pastaLoja)
{
    return ConectarSemPerguntar(dados.Conexao, pastaLoja);
}

QString MensagemBancoEmUso(const QString &banco)
{
    return QStringLiteral("O banco de dados %1 está aberto por outro programa (outra cópia deste sistema ou uma "
                          "ferramenta do Firebird). Neste computador ele só pode ser usado por um programa de cada "
                          "vez: feche o outro programa e tente de novo. O arquivo DATA.INI não será alterado.")
        .arg(QDir::toNativeSeparators(banco));
}

ResultadoConexao ConectarBanco(TDados &dados, const QString &pastaLoja, int &tentativa,
                               const InteracaoConexao &interacao)
{
    const QString arquivo = QDir(pastaLoja).filePath(QLatin1String(kDataIniName));
    if (!QFileInfo::exists(arquivo))
        return ResultadoConexao::SemDataIni;
    if (dados.Conexao.isAttached())
        return ResultadoConexao::Conectado;

    const std::optional<IniLines> doArquivo = lerLinhas(arquivo);
    if (!doArquivo)
        interacao.mensagemErro(QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(arquivo)));
    // After a silent attempt that failed or was given up, a server is not
    // waited on again; an embedded file answers at once, and tells whether
    // another program holds it.
    const bool tentar = doArquivo && (!interacao.semTentativaSilenciosa || !connectionParams(*doArquivo).isRemote());
    const Tentativa primeira = tentar ? tentarConectar(dados.Conexao, *doArquivo) : Tentativa{};
    if (primeira.conectado)
        return ResultadoConexao::Conectado;
    // DATA.INI names the right database, only busy: a folder typed now is
    // tried, but never replaces it.
    const bool preservar = primeira.emUso;
    if (preservar)
        interacao.mensagemErro(MensagemBancoEmUso(connectionParams(*doArquivo).database));
    // The workstation's own database password stays in a rewritten file.
    QString senha = doArquivo ? valorDe(*doArquivo, QStringLiteral("Password")) : QString();
    if (senha.isEmpty())
        senha = interacao.senhaBanco;

    while (tentativa <= 3) {
        const QString pasta = interacao.informarCaminho(
            QStringLiteral("Falha na conexão com o banco de dados"),
            QStringLiteral("Informe o caminho %1.ª Tentativa").arg(tentativa));
        ++tentativa;
        // A cancelled dialog leaves DATA.INI as it was (the old program wrote
        // an empty folder into it, losing the last good path) and tries it again.
        std::optional<IniLines> linhas;
        if (pasta.trimmed().isEmpty()) {
            linhas = lerLinhas(arquivo);
        } else {
            // The shop's own timeout lines stay.
            linhas = standardDataIni(normalisedPath(pasta.trimmed()), senha, doArquivo ? *doArquivo : IniLines{});
            QString erro;
            if (!preservar && !writeDataIni(arquivo, *linhas, &erro))
                interacao.mensagemErro(QStringLiteral("Não foi possível gravar o arquivo %1: %2. A pasta informada "
                                                      "será usada só desta vez.")
                                           .arg(QDir::toNativeSeparators(arquivo), erro));
        }
        if (linhas && tentarConectar(dados.Conexao, *linhas).conectado)
            return ResultadoConexao::Conectado;
    }
    interacao.mensagemErro(QStringLiteral("Erro na abertura do banco de dados, entre em contato com a QelSoftware. ")
                           + interacao.telefoneSuporte);
    return ResultadoConexao::Desistiu;
}

} // namespace data
