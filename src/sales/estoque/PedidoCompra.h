#pragma once
// A purchase order (PEDIDO and its ITEM_PEDIDO rows) as its form keeps it:
// each item names the supplier it is ordered from, so one order collects
// goods of several suppliers. Orders move no stock and create no payable.
//
//   vendas::PedidoCompra pedido(*Dados);
//   pedido.novo();
//   pedido.itens().adicionar({...});
//   pedido.gravar(QDate::currentDate());    // header and items, one transaction

#include "data/untDados.h"
#include "kit/documento/GravacaoComItens.h"
#include "kit/documento/ListaItens.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace vendas {

inline constexpr int kTamanhoDescricaoPedido = 50;
inline constexpr int kTamanhoNomeFornecedorPedido = 50;

struct ItemPedido {
    QString idProduto;
    QString codigoExterno;
    QString descricao;      // cut to 50 characters when copied
    qel::Money quantidade;
    qel::Money precoUnitario;
    QVariant idFornecedor;  // the supplier's CODIGO_FOR; NULL when the typed name matched none
    QString nomeFornecedor; // cut to 50 characters when copied

    qel::Money total() const { return qel::Money::product(quantidade, precoUnitario); }
};

using ItensPedido = documento::ListaItens<ItemPedido>;

class PedidoCompra : private documento::DocumentoGravado {
public:
    explicit PedidoCompra(TDados &dados);

    void novo();
    // Reads the order and its items (by supplier name, then description);
    // false when it is not there.
    bool carregar(int idPedido, QDate *emissao);
    void fechar();

    ItensPedido &itens() { return m_lista; }
    const ItensPedido &itens() const { return m_lista; }
    std::optional<int> idPedido() const { return m_id; }

    // Header, the stored items deleted, the list inserted in its order, in
    // one transaction. Refused: nothing stored, everything kept, and
    // `itensRecusados` tells whether an item row was refused.
    data::Gravacao gravar(const QDate &emissao, bool *itensRecusados = nullptr);
    // Deletes the loaded order; its items go with it (the database's cascade).
    data::Gravacao excluir();

private:
    ItensPedido m_lista;
};

} // namespace vendas
