#pragma once
// The editable drop-down of every supplier name or every product description
// (purchase orders, quotes): the whole column is read once, when the form
// goes idle, into one in-memory list handed to the combo in a single step;
// typing completes from that list in memory, never querying again.
//
//   auto *nomes = new documento::ListaSuspensa(this);
//   nomes->carregar(Dados->Conexao, documento::Lista::NomesFornecedores);

#include <QComboBox>
#include <QStringList>

class QCompleter;
class QStringListModel;

namespace fb {
class Connection;
}

namespace documento {

enum class Lista {
    NomesFornecedores,  // NOME_FOR of every supplier, by name
    DescricoesProdutos, // DESCRICAO_PRODUTO of every product (active or not), by description
};

// The values of the list's column, in its order, read in one pass.
QStringList lerLista(fb::Connection &conexao, Lista lista);

class ListaSuspensa : public QComboBox {
    Q_OBJECT
public:
    explicit ListaSuspensa(QWidget *parent = nullptr);

    // Reads the list again and shows it; the typed text is cleared.
    void carregar(fb::Connection &conexao, Lista lista);
    // Replaces the entries at once (no entry added one by one).
    void definirItens(QStringList itens);
    int quantidade() const;
    QCompleter *completar() const { return m_completar; }

private:
    QStringListModel *m_modelo;
    QCompleter *m_completar;
};

} // namespace documento
