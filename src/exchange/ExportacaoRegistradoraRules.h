#pragma once
// The export of the active products to the cash register's CADAPROD table,
// without widgets. The register's table is a dBase file in a folder of its
// own; its structure is the register's and is never changed: the new table
// is written beside the old one with the old one's field descriptors and
// takes its name only when it is complete.

#include "platform/dbase/DbfTable.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace fb { class Connection; }

namespace trocadados {

inline constexpr char kMsgInformeCaminho[] = "Informe o caminho do banco de dados corretamente.";
inline constexpr char kMsgErroConexaoRegistradora[] = "Erro na conexão com o banco de dados! Verifique.";
inline constexpr char kMsgNaoConectado[] = "Banco de dados não está conectado! Verifique.";
inline constexpr char kMsgAguarde[] = "Aguarde a finalização do processo....";
inline constexpr char kMsgEnvioConcluido[] = "Processo finalizado com sucesso! Tecle <ENTER>.";
inline constexpr char kMsgErroEnvio[] = "Erro no envio dos dados! Verifique.";
inline constexpr char kTabelaRegistradora[] = "CADAPROD.DBF";

// The register's table as the test found it.
struct TabelaRegistradora {
    QString arquivo; // empty: not connected
    QList<qel::dbase::FieldDef> campos;
    quint8 idioma = 0x02;
    QStringList indices; // index files beside it, which this export does not rebuild
    bool conectada() const { return !arquivo.isEmpty(); }
};

// "Testar comunicação": an empty folder gives kMsgInformeCaminho (the table
// stays as it was); otherwise the folder is stored in Config.ini first, then
// its CADAPROD.DBF (any case) is opened; when that fails `tabela` is left
// not connected and kMsgErroConexaoRegistradora is the message. An empty
// message: connected.
QString testarComunicacao(const QString &pasta, TabelaRegistradora *tabela);

struct ResultadoExportacao {
    bool ok = false;
    int enviados = 0;
    QStringList naoEnviados; // "code: reason", products left out
    QString erro;            // why the table was left as it was
};

// Every active product with a group, in code order, into a new CADAPROD.
// `progresso(feitos, total)` is called while rows are written.
ResultadoExportacao exportarProdutos(fb::Connection &conexao, const TabelaRegistradora &tabela, const QDate &hoje,
                                     const std::function<void(int, int)> &progresso = {});

// The message naming the products left out, empty when none was.
QString mensagemNaoEnviados(const ResultadoExportacao &resultado);
// The warning about the index files beside the table, empty when none.
QString avisoIndices(const TabelaRegistradora &tabela);

} // namespace trocadados
