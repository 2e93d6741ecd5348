#include "data/ConectarBanco.h"

#include "data/ConnectionSettings.h"
#include "data/untDados.h"
#include "platform/firebird/Error.h"

#include <QDir>
#include <QFileInfo>

namespace data {

namespace {

bool tentarConectar(TDados &dados, const QString &arquivo)
{
    IniLines linhas;
    if (!readDataIni(arquivo, &linhas))
        return false;
    try {
        dados.Conexao.attach(connectionParams(linhas));
        return true;
    } catch (const fb::Error &) {
        return false;
    }
}

} // namespace

bool ConectarSemPerguntar(TDados &dados, const QString &pastaLoja)
{
    return tentarConectar(dados, QDir(pastaLoja).filePath(QLatin1String(kDataIniName)));
}

ResultadoConexao ConectarBanco(TDados &dados, const QString &pastaLoja, int &tentativa,
                               const InteracaoConexao &interacao)
{
    const QString arquivo = QDir(pastaLoja).filePath(QLatin1String(kDataIniName));
    if (!QFileInfo::exists(arquivo))
        return ResultadoConexao::SemDataIni;
    if (dados.Conexao.isAttached() || tentarConectar(dados, arquivo))
        return ResultadoConexao::Conectado;

    while (tentativa <= 3) {
        const QString pasta = interacao.informarCaminho(
            QStringLiteral("Falha na conexão com o banco de dados"),
            QStringLiteral("Informe o caminho %1.ª Tentativa").arg(tentativa));
        ++tentativa;
        // A cancelled dialog leaves DATA.INI as it was (the old program wrote
        // an empty folder into it, losing the last good path).
        if (!pasta.trimmed().isEmpty()) {
            IniLines antigas;
            readDataIni(arquivo, &antigas);
            writeDataIni(arquivo, standardDataIni(normalisedPath(pasta.trimmed()), interacao.senhaBanco, antigas));
        }
        if (tentarConectar(dados, arquivo))
            return ResultadoConexao::Conectado;
    }
    interacao.mensagemErro(QStringLiteral("Erro na abertura do banco de dados, entre em contato com a QelSoftware. ")
                           + interacao.telefoneSuporte);
    return ResultadoConexao::Desistiu;
}

} // namespace data
