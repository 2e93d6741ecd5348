#pragma once
// Card entries in the database: the operators by name, the open entries of
// one operator in a due period, and the writes of the two card windows
// (inside the caller's transaction, so a sale's instalments or a run of
// settlements are one unit of work).

#include "finance/CartaoRules.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace fb {
class Connection;
class Transaction;
}

namespace financeiro {

class Cartoes {
public:
    // NOME_OPERADORA of every operator, by name.
    static QStringList nomesOperadoras(fb::Connection &conexao);
    // The operator whose name is exactly `nome`.
    static std::optional<Operadora> operadoraPorNome(fb::Connection &conexao, const QString &nome);
    // The open entries ("N") of the operator named `nome` due from ini to fim,
    // by due date.
    static std::vector<LancamentoCartao> abertos(fb::Connection &conexao, const QString &nome, const QDate &ini,
                                                 const QDate &fim);

    // Writes the entry open ("N"); the key is the database's.
    static int inserir(fb::Transaction &transacao, const LancamentoCartao &lancamento);
    // Settles the entry when it is still stored open; false when another
    // workstation deleted or settled it meanwhile (nothing written).
    static bool baixar(fb::Transaction &transacao, int id);
    static void excluir(fb::Transaction &transacao, int id);
};

} // namespace financeiro
