#pragma once
// A stock document (ESTOQUE_PRODUTO and its ITEM_ESTOQUE_PRODUTO rows) as the
// stock document form keeps it: the items in memory at four decimals, and the
// document loaded, saved and deleted through the data module. The form never
// moves a balance: the database's triggers do, from the item rows written.
//
//   vendas::LancamentoEstoque doc(*Dados);
//   doc.novo();
//   doc.itens().adicionar({...});
//   switch (doc.gravar(cabecalho)) { ... }   // header, items, stock: one transaction

#include "data/untDados.h"
#include "kit/documento/GravacaoComItens.h"
#include "kit/documento/ListaItens.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace vendas {

struct ItemEstoque {
    QString idProduto;
    QString referencia;
    QString descricao;
    QString grupo; // the group's DESCRICAO
    qel::Money quantidade;
    qel::Money precoUnitario;
    QString tipo = QStringLiteral("N");   // "N" with invoice, "S" without
    QString entSai = QStringLiteral("E"); // "E" entry, "S" exit

    qel::Money total() const { return qel::Money::product(quantidade, precoUnitario); }
    bool semNota() const { return tipo != QLatin1String("N"); }
};

using ItensEstoque = documento::ListaItens<ItemEstoque>;

// The question "Estoque insuficiente! Deseja Continuar?": only an exit asks,
// and only when the balance the last look-up read is below the quantity
// (what the list already holds of that product is not counted).
bool estoqueInsuficiente(bool saida, qel::Money estoqueContabil, qel::Money quantidade);

// Header columns as the form gives them; a NULL QVariant stores NULL.
struct CabecalhoEstoque {
    QString numNota;
    QDate data;
    QVariant codigoFor;   // CODIGO_FOR as typed (a whole number, or NULL)
    QString tipoEstoque;  // "E" or "S"
    QString codigoCla;    // empty: NULL
    QVariant codPagamento;
    QString observacao;
};

class LancamentoEstoque : private documento::DocumentoGravado {
public:
    explicit LancamentoEstoque(TDados &dados);

    // A new document: no header row yet, an empty list.
    void novo();
    // Reads the document and its items; false when it is not there.
    bool carregar(int idEstoque, CabecalhoEstoque *cabecalho);
    // Back to nothing loaded.
    void fechar();

    ItensEstoque &itens() { return m_lista; }
    const ItensEstoque &itens() const { return m_lista; }
    bool novoDocumento() const { return m_novo; }
    // The key of the loaded document, or of the new one once saved.
    std::optional<int> idEstoque() const { return m_id; }

    // Header, the stored items deleted, the list inserted (NOVO "S" at a new
    // document's save, "N" later), in one transaction with the products
    // locked first; a loaded document's header is written by its key and
    // must still be there as it was read. Refused: nothing stored, the list
    // and the header kept, and `itensRecusados` tells whether an item row
    // was among the refused ones (the data module has spoken first).
    data::Gravacao gravar(const CabecalhoEstoque &cabecalho, bool *itensRecusados = nullptr);
    // Deletes the loaded document's header; its items and their stock go
    // with it (the database's cascade).
    data::Gravacao excluir();

    // Attempts the last save made (more than one: update conflicts retried).
    int tentativasUltimaGravacao() const { return m_tentativas; }

private:
    ItensEstoque m_lista;
    bool m_novo = true;
    int m_tentativas = 0;
};

} // namespace vendas
