#pragma once
// The password check every protected operation asks for, the user rows it
// reads and the password kept in Config.ini. The login and the users form
// stand on the same rows.

#include <QList>
#include <QString>

namespace ds {
class ClientDataSet;
}

namespace acesso {

// A row of USUARIO as read; SENHA is scrambled.
struct Usuario {
    qint64 ID_USUARIO = 0;
    QString NOME;
    QString SENHA;
    QString ADMINISTRADOR;
    QString ACESSO;
};

// The rows of an open dataset on USUARIO, in the dataset's order, without
// moving its cursor.
QList<Usuario> UsuariosDe(const ds::ClientDataSet &usuarios);

inline constexpr char kMsgSenhaIncorreta[] = "Senha incorreta, digite novamente.";
inline constexpr char kMsgSomenteAdministrador[] = "Acesso permitido apenas para admistradores.";

inline constexpr int kMinimoSenha = 3;

// SENHA as typed: the stored text unscrambled with the key.
QString Desembaralhar(const QString &senha, const QString &chave);

struct ResultadoSenha {
    QString IdUsuarioLiberado; // empty: nobody confirmed
    QString mensagem;          // status text on failure
};

// The first row whose unscrambled SENHA equals the password; the name is not
// asked. With somenteAdministrador a non-administrator is refused.
ResultadoSenha ConferirSenha(const QList<Usuario> &usuarios, const QString &senha,
                             bool somenteAdministrador, const QString &chave);
ResultadoSenha ConferirSenha(const QList<Usuario> &usuarios, const QString &senha,
                             bool somenteAdministrador);

inline constexpr char kCaptionAcessoSenha[] = "Acesso de Usuário";
// "   ->   ZERAR ESTOQUE" for "Zerar Estoque".
QString SufixoOperacao(const QString &operacao);

// Config.ini [VENDA] fixa_senha = "S" pre-fills the password dialog with the
// password kept in [VENDA] senha_fixa (scrambled like USUARIO.SENHA).
inline constexpr char kSecaoSenhaFixa[] = "VENDA";
inline constexpr char kChaveFixaSenha[] = "fixa_senha";
inline constexpr char kChaveSenhaFixa[] = "senha_fixa";
// Pre-filled while the shop has kept no password of its own.
inline constexpr char kSenhaFixaPadrao[] = "000";
// The text to pre-fill: empty unless fixa_senha is exactly "S".
QString SenhaFixaPreenchida(const QString &arquivoConfig);
bool GravarSenhaFixa(const QString &arquivoConfig, const QString &senha, QString *erro = nullptr);

} // namespace acesso
