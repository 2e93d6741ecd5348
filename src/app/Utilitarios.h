#pragma once
// The utilities the main window carries out itself: zeroing the stock, the
// repair script, the calculator and the help file; and the registration of
// the utilities menu's commands.

#include <QString>

#include <functional>

class QWidget;
class TDados;
namespace fb { class Connection; }
class TfrmPrincipal;

namespace app {

inline constexpr char kScriptReorganizar[] = "corrigir.sh";
inline constexpr char kMsgEstoqueZerado[] = "Estoque zerado com sucesso! Tecle <ENTER>.";
inline constexpr char kMsgReorganizado[] = "Reorganização dos dados realizada com sucesso! Tecle <ENTER>.";
inline constexpr char kMsgErroExecucao[] = "Erro na execução. Verifique com o programador.";
inline constexpr char kMsgSemCalculadora[] = "Calculadora não encontrada! Tecle <ENTER>.";
inline constexpr char kMsgSemAjuda[] =
    "Manual do sistema não encontrado (Manual.pdf ou Manual.html na pasta do programa). Tecle <ENTER>.";
inline constexpr char kMsgNaoDisponivel[] = "Função ainda não disponível.";

// Asks the password of the user who allows an operation; returns his
// ID_USUARIO, empty when nobody did.
using PedirLiberacao = std::function<QString()>;

// The question, then the password of an administrator, then both balances of
// every product set to 0 in one statement. True when the stock was zeroed.
// A database error is not caught: it reaches the application's handler.
bool ZerarEstoque(TDados &dados, QWidget *parent, const PedirLiberacao &pedirSenha);

// Runs the shop folder's corrigir.sh with sh and waits for it under a busy
// cursor. The repair needs the database to itself: when other workstations
// are attached (a server database) it says they must leave and runs
// nothing; otherwise the program's own connection is closed while the
// script runs and opened again after. The script gets the database path in
// QEL_BANCO. True, with the success message, only when the script ended
// with 0.
bool ReorganizarDados(TDados &dados, const QString &pasta, QWidget *parent);

// Attachments to the connection's database other than its own (monitoring
// tables; the server's system attachments left out).
int OutrasConexoes(fb::Connection &conexao);
// "Há 2 outras estações conectadas ao banco de dados. Peça que ..."
QString MensagemOutrasConexoes(int outras);

// Starts the first program of the ";"-separated list found on PATH, without
// a shell or arguments. False, with the message, when none could start.
bool AbrirCalculadora(const QString &programas, QWidget *parent);

// The shop folder's Manual.pdf, else its Manual.html; empty when neither.
QString ArquivoAjuda(const QString &pasta);
// Opens the manual with the desktop's viewer; false, with a message, when
// there is none or it could not be opened.
bool AbrirAjuda(const QString &pasta, QWidget *parent);

void registrarUtilitarios(TfrmPrincipal &principal);

} // namespace app
