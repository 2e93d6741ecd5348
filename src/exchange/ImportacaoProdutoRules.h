#pragma once
// The two steps of the product import without widgets: fetching the other
// database's products into PRODUTO.TXT, and taking the file into PRODUTO.

#include <QDate>
#include <QString>
#include <QStringList>

class TDados;
namespace fb { class Connection; }

namespace trocadados {

inline constexpr char kArquivoDataExterna[] = "DataExterna.ini";
inline constexpr char kMsgErroConexaoExterna[] =
    "Erro ao conectar no banco de dados informado, verifique se o caminho está correto.";
inline constexpr char kMsgArquivoNaoEncontrado[] = "Arquivo não encontrado.";
inline constexpr char kMsgProcessoFinalizado[] = "Processo finalizado.";
inline constexpr char kMsgErroGravarRegistros[] = "Erro ao gravar registros";

// The connection to the other database, three attempts at most. The first
// takes DataExterna.ini of `pasta` as it is. After a failure the file is
// mended and tried again: a missing one gets the 13 standard lines (owner
// only) naming `bancoEscolhido`; an existing one keeps its lines, and its
// "Database=" takes `bancoEscolhido` when one was chosen. True when attached
// (at once when it already was); after three failures the connection
// message goes to `memo`.
bool conectarBancoExterno(fb::Connection &externa, const QString &pasta, const QString &bancoEscolhido,
                          const QString &senhaPadrao, QStringList *memo);

struct ResultadoBusca {
    enum Estado { SemProdutos, Gravado, Falhou } estado = SemProdutos;
    int produtos = 0;
    QString erro; // Falhou: why the file was not written (the old one stays)
};
// Reads the other database's products and writes them whole as the file
// `arquivo`. No product: no file is touched.
ResultadoBusca buscarProdutos(fb::Connection &externa, const QString &arquivo);

struct ResultadoAtualizacao {
    QStringList memo;   // the lines to add to the form's log
    bool gravado = false;
    QString erroArquivo; // a line that could not be read: nothing was written
};
// Takes the file into PRODUTO in one transaction: new codes are inserted,
// known ones get the file's sale price, unit and cost when the price rounded
// to cents differs. A refused row leaves PRODUTO as it was (the data
// module's message, then kMsgErroGravarRegistros).
ResultadoAtualizacao atualizarCadastro(TDados &dados, const QString &arquivo, const QDate &hoje);

} // namespace trocadados
