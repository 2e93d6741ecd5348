#pragma once
// Connecting the data module from DATA.INI in the shop folder, asking for the
// database folder up to three times when the connection fails.

#include <QString>

#include <functional>

class TDados;

namespace fb {
class Connection;
}

namespace data {

enum class ResultadoConexao {
    Conectado,
    SemDataIni, // no DATA.INI: the caller ends the program with its message
    Desistiu,   // three folders tried in vain; the message was shown
};

struct InteracaoConexao {
    // Shows the folder dialog; returns the folder, empty when cancelled.
    std::function<QString(const QString &titulo, const QString &pergunta)> informarCaminho;
    std::function<void(const QString &texto)> mensagemErro;
    QString telefoneSuporte;
    QString senhaBanco; // the Password= line written for a folder the user gives
    // The silent attempt with DATA.INI as it is was already made (at start-up,
    // on its own thread) and failed or was given up: go straight to the
    // folder dialog instead of waiting on the same server again.
    bool semTentativaSilenciosa = false;
};

// Attaches with DATA.INI as it is, asking nothing and showing nothing; false
// when that fails. The program runs it on a second thread into a connection
// of its own while the main window is being built (app::PrimeiraConexao);
// ConectarBanco then finds the connection open, or goes through its dialogs.
bool ConectarSemPerguntar(fb::Connection &conexao, const QString &pastaLoja);
bool ConectarSemPerguntar(TDados &dados, const QString &pastaLoja);

// "O banco de dados ... está aberto por outro programa ..."
QString MensagemBancoEmUso(const QString &banco);

// `tentativa` is TfrmPrincipal's TentativaConexao (1 when the window is made).
// When DATA.INI's database is held by another program the user is told so
// first, and the folders typed then are tried without being written into
// DATA.INI. A DATA.INI that cannot be written is told, and the typed folder
// is tried all the same.
ResultadoConexao ConectarBanco(TDados &dados, const QString &pastaLoja, int &tentativa,
                               const InteracaoConexao &interacao);

} // namespace data
