/*
 * Turns the rows of an open user dataset into plain values and looks for the one a typed password
 * belongs to, comparing unscrambled texts. The same scrambling serves the pre-filled password,
 * which is read from and written to the configuration file here.
 */
#include "kit/acesso/Senha.h"

#include "platform/dataset/ClientDataSet.h"
#include "util/untBiblioteca.h"

namespace acesso {

namespace {

// A column the dataset lacks reads as empty text instead of failing.
QString texto(const ds::ClientDataSet &dados, int linha, const ds::Field *campo)
{
    return campo ? ds::valueText(dados.valueAt(linha, campo->index())) : QString();
}

} // namespace

QString Desembaralhar(const QString &senha, const QString &chave)
{
    return Criptografar(QStringLiteral("D"), senha, chave);
}

QList<Usuario> UsuariosDe(const ds::ClientDataSet &usuarios)
{
    QList<Usuario> lista;
    const ds::Field *id = usuarios.findField(QStringLiteral("ID_USUARIO"));
    const ds::Field *nome = usuarios.findField(QStringLiteral("NOME"));
    const ds::Field *senha = usuarios.findField(QStringLiteral("SENHA"));
    const ds::Field *administrador = usuarios.findField(QStringLiteral("ADMINISTRADOR"));
    const ds::Field *acesso = usuarios.findField(QStringLiteral("ACESSO"));
    for (int linha = 0; linha < usuarios.recordCount(); ++linha) {
        Usuario u;
        u.ID_USUARIO = id ? usuarios.valueAt(linha, id->index()).toLongLong() : 0;
        u.NOME = texto(usuarios, linha, nome);
        u.SENHA = texto(usuarios, linha, senha);
        u.ADMINISTRADOR = texto(usuarios, linha, administrador);
        u.ACESSO = texto(usuarios, linha, acesso);
        lista.append(u);
    }
    return lista;
}

// A password under three characters is refused before any row is unscrambled. The first match
// decides: with somenteAdministrador, a match whose ADMINISTRADOR is not exactly "S" ends the
// search with its own message, even if a later row would match too.
ResultadoSenha ConferirSenha(const QList<Usuario> &usuarios, const QString &senha,
                             bool somenteAdministrador, const QString &chave)
{
    ResultadoSenha r;
    if (senha.size() >= kMinimoSenha) {
        for (const Usuario &u : usuarios) {
            if (Desembaralhar(u.SENHA, chave) != senha)
                continue;
            if (somenteAdministrador && u.ADMINISTRADOR != QLatin1String("S")) {
                r.mensagem = QString::fromUtf8(kMsgSomenteAdministrador);
                return r;
            }
            r.IdUsuarioLiberado = QString::number(u.ID_USUARIO);
            return r;
        }
    }
    r.mensagem = QString::fromUtf8(kMsgSenhaIncorreta);
    return r;
}

ResultadoSenha ConferirSenha(const QList<Usuario> &usuarios, const QString &senha, bool somenteAdministrador)
{
    return ConferirSenha(usuarios, senha, somenteAdministrador, ChaveCriptografia());
}

QString SufixoOperacao(const QString &operacao)
{
    return QStringLiteral("   ->   ") + operacao.toUpper();
}

QString SenhaFixaPreenchida(const QString &arquivoConfig)
{
    const QString secao = QString::fromLatin1(kSecaoSenhaFixa);
    if (LerIni(arquivoConfig, secao, QString::fromLatin1(kChaveFixaSenha)) != QLatin1String("S"))
        return QString();
    const QString guardada = LerIni(arquivoConfig, secao, QString::fromLatin1(kChaveSenhaFixa));
    const QString senha = Desembaralhar(guardada, ChaveCriptografia());
    // A kept text that unscrambles to nothing gives "000", just long enough for kMinimoSenha.
    return senha.isEmpty() ? QString::fromLatin1(kSenhaFixaPadrao) : senha;
}

bool GravarSenhaFixa(const QString &arquivoConfig, const QString &senha, QString *erro)
{
    // No key is passed here, while SenhaFixaPreenchida() unscrambles with ChaveCriptografia():
    // both must mean the same key for the password to read back.
    return GravarIni(arquivoConfig, QString::fromLatin1(kSecaoSenhaFixa), QString::fromLatin1(kChaveSenhaFixa),
                     Criptografar(QStringLiteral("C"), senha), erro);
}

} // namespace acesso
