#pragma once
// Rules of the users and their rights, without widgets: applying a rights
// string to the main menu and tool bar, the rights editor's rows, the login
// and password-dialog matching and the users form's save checks.

#include "app/MenuCommands.h"
#include "kit/acesso/Senha.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace app {

// The kit's user rows and password check, as the login and users form use them.
using acesso::Desembaralhar;
using acesso::kMinimoSenha;
using acesso::kMsgSenhaIncorreta;
using acesso::kMsgSomenteAdministrador;
using acesso::Usuario;

// ---- Rights strings ---------------------------------------------------------

inline constexpr int kTotalPosicoesAcesso = 78;
inline constexpr int kPosicaoReservada = 77;
inline constexpr int kTamanhoAcessoNovo = 150;

// The rights string of a new user: 150 times "N".
QString AcessoNovoUsuario();
// True when the character at the 1-based position is "S"; a string too
// short to have it forbids.
bool PosicaoLiberada(const QString &acesso, int posicao);
// The string written back by the rights editor: one character per position,
// a missing one read as "N", so that no right moves to another position.
QString AcessoNormalizado(const QString &acesso);

// ---- Applying the rights to the main window -------------------------------

struct EstadoJanelaPrincipal {
    QHash<QString, bool> entradas;     // menu entry id -> enabled (every entry with an id)
    QHash<QString, bool> botoes;       // tool button name -> enabled
    QHash<QString, bool> itensContas;  // "Contas" drop-down entry name -> enabled
    bool painelConsultaVisivel = false;

    bool entradaHabilitada(const QString &id) const { return entradas.value(id, false); }
    bool botaoHabilitado(const QString &nome) const { return botoes.value(nome, false); }
};

// Counted entries are enabled exactly when their position is "S"; the other
// entries stay enabled. Then every tool button is enabled and AjustarBotoes
// runs over the result.
EstadoJanelaPrincipal AplicarAcesso(const QString &acesso,
                                    const std::vector<MenuEntry> &menu = mainMenu(),
                                    const std::vector<ToolButton> &botoes = toolBar());

// Buttons tied by tag to a disabled counted entry are disabled; the
// "Contas" drop-down entries (tags 8 and 9) follow their menu entries, the
// "Contas" button is disabled when both are, and the quick panel is visible
// only when both are enabled.
void AjustarBotoes(EstadoJanelaPrincipal &estado,
                   const std::vector<MenuEntry> &menu = mainMenu(),
                   const std::vector<ToolButton> &botoes = toolBar());

// ---- Rights editor ------------------------------------------------------------

struct LinhaAcesso {
    int ID_MODULO = 0;     // the rights position
    QString DESCRICAO;     // the entry's hint ("Cadastro->Clientes")
    QString ACESSO;
};

// "S" becomes "N", anything else "S".
QString AlternarAcesso(const QString &valor);

class EditorAcesso {
public:
    // One row per rights position, in position order, the reserved slot left
    // out; every row starts at "N".
    explicit EditorAcesso(const std::vector<MenuEntry> &menu = mainMenu());

    const QList<LinhaAcesso> &linhas() const { return m_linhas; }

    // Shows a user's stored string: each row gets the character at its
    // position ("N" when the string is shorter).
    void exibir(const QString &acessoGravado);
    void alternar(int linha);
    void marcarTodos();
    void desmarcarTodos();

    // The string to store: the rows in position order with the reserved
    // position carried from the string shown ("N" when it had none).
    QString acessoParaGravar() const;

private:
    QList<LinhaAcesso> m_linhas;
    QChar m_reservado = QLatin1Char('N');
};

// ---- Users ---------------------------------------------------------------------


// The logged-in user as the main window keeps it.
struct IdentidadeUsuario {
    qint64 IdUsuario = 0;
    QString NomeUsuario;
    QString AcessoUsuario;
    bool UsuarioAdministrador = false;
    bool UsuarioLogado = false;
};

inline constexpr char kMsgLoginIncorreto[] = "Senha ou nome de usuário incorreto";
inline constexpr char kMsgCamposIncorretos[] = "Existe campos que não foram preenchidos corretamente.";
inline constexpr char kMsgSenhaRepetida[] = "Senha incorreta, informe novamente.";
inline constexpr char kMsgExcluirUltimoAdministrador[] =
    "Este é o único administrador do sistema e não pode ser excluído.";
inline constexpr char kMsgRetirarUltimoAdministrador[] =
    "Este é o único administrador do sistema e não pode deixar de ser administrador.";
// Characters the database (Latin-1) cannot hold would be stored as "?": the
// user could never log in with what he typed.
inline constexpr char kMsgNomeCaracteres[] =
    "O nome tem caracteres que não podem ser gravados. Use letras (com ou sem acento), números e sinais comuns.";
inline constexpr char kMsgSenhaCaracteres[] =
    "A senha tem caracteres que não podem ser gravados. Use letras (com ou sem acento), números e sinais comuns.";


struct ResultadoLogin {
    std::optional<IdentidadeUsuario> identidade; // set on a match
    QString mensagem;                            // status text on failure
};

// The first row, in the order given, whose unscrambled SENHA equals the
// typed password and whose NOME equals the selected name.
ResultadoLogin ConferirLogin(const QList<Usuario> &usuarios, const QString &nome,
                             const QString &senha, const QString &chave);
ResultadoLogin ConferirLogin(const QList<Usuario> &usuarios, const QString &nome,
                             const QString &senha);



// ---- Users form ------------------------------------------------------------------

struct DadosUsuario {
    QString nome;
    QString funcao;
    QString senha; // as typed
    bool administrador = false;
};

enum class CampoUsuario { Nenhum, Nome, Senha, Administrador };

struct ResultadoValidacao {
    QString mensagem; // empty: may be saved
    CampoUsuario foco = CampoUsuario::Nenhum;
    bool ok() const { return mensagem.isEmpty(); }
};

// The checks before a user is saved. idEditado is the key of the user being
// edited, empty for a new user. With an empty list only the typed values are
// checked (the rules that compare with other users then pass).
ResultadoValidacao ValidarGravacaoUsuario(const QList<Usuario> &usuarios, const DadosUsuario &dados,
                                          std::optional<qint64> idEditado, const QString &chave);
ResultadoValidacao ValidarGravacaoUsuario(const QList<Usuario> &usuarios, const DadosUsuario &dados,
                                          std::optional<qint64> idEditado);
// The check before a user is deleted.
ResultadoValidacao ValidarExclusaoUsuario(const QList<Usuario> &usuarios, qint64 idUsuario);

} // namespace app
