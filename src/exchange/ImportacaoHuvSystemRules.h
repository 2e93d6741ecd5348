#pragma once
// The one-shot take-over of the legacy system's eight dBase tables, without
// widgets. Each table is one transaction: rows go in groups, and a group the
// database refuses is written again row by row, each refused row skipped and
// counted with its code and reason. Afterwards each generator restarts at the
// highest key its table holds. Sale and service-order items move no stock:
// the products' balances are the legacy QUANTIDADE, so what the stock
// triggers take for the imported items is given back in the same transaction.

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDados;

namespace trocadados {

inline constexpr char kMsgImportacaoConcluida[] = "IMPORTAÇÃO REALIZADA COM SUCESSO! TECLE <ENTER>";

// The check list's items, ticked as their tables are done.
QStringList itensImportacao(); // "Produtos" ... "Vendas"

struct RegistroIgnorado {
    QString arquivo; // "CLIENTES.DBF"
    QString codigo;  // the record's legacy code(s)
    QString motivo;
};

struct ResultadoImportacao {
    bool concluida = false;    // every table was done
    QString erro;              // what stopped the run (a missing file or field ...)
    QList<RegistroIgnorado> ignorados;
    QList<int> importados;     // rows written per legacy file, in the run's order
    bool erroGravacao = false; // a refusal the user cannot correct: the form closes
};

class ImportacaoHuvSystem {
public:
    ImportacaoHuvSystem(TDados &dados, const QString &pasta, const QDate &hoje);

    // `tabelaConcluida(item)` is called with the check-list item (0-5) of each
    // table done; `progresso(arquivo, feitos, total)` while records are read.
    ResultadoImportacao executar(const std::function<void(int item)> &tabelaConcluida = {},
                                 const std::function<void(const QString &arquivo, int feitos, int total)> &progresso = {});

private:
    TDados &m_dados;
    QString m_pasta;
    QDate m_hoje;
};

// The final message: the success text when nothing was skipped, otherwise
// the skipped records counted per table, with their codes and reasons.
QString mensagemFinal(const ResultadoImportacao &resultado);

} // namespace trocadados
