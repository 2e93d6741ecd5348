#pragma once
// The items of a document while it is on screen (stock document, purchase
// order): a plain list at four decimals, its sums always taken from the list
// as it is. An item has `quantidade` and `total()`.

#include "platform/format/Money.h"

#include <vector>

namespace documento {

template <class Item>
class ListaItens {
public:
    void adicionar(const Item &item) { m_itens.push_back(item); }
    void remover(int linha)
    {
        if (linha >= 0 && linha < tamanho())
            m_itens.erase(m_itens.begin() + linha);
    }
    void limpar() { m_itens.clear(); }

    int tamanho() const { return int(m_itens.size()); }
    bool vazio() const { return m_itens.empty(); }
    const Item &at(int linha) const { return m_itens.at(size_t(linha)); }
    Item &operator[](int linha) { return m_itens.at(size_t(linha)); }

    // The list with `item` added keeps the item and both sums within what
    // the program keeps (Money::max()): a document's total is never cut down.
    // With `linha` given, `item` takes that line's place (an edit in place).
    bool cabe(const Item &item, int linha = -1) const
    {
        qel::Money quantidade = quantidadeTotal();
        qel::Money valor = valorTotal();
        if (linha >= 0 && linha < tamanho()) {
            quantidade -= at(linha).quantidade;
            valor -= at(linha).total();
        }
        return qel::Money::checkedSum(quantidade, item.quantidade) && qel::Money::checkedSum(valor, item.total());
    }

    qel::Money quantidadeTotal() const
    {
        qel::Money soma;
        for (const Item &item : m_itens)
            soma += item.quantidade;
        return soma;
    }
    qel::Money valorTotal() const
    {
        qel::Money soma;
        for (const Item &item : m_itens)
            soma += item.total();
        return soma;
    }

private:
    std::vector<Item> m_itens;
};

} // namespace documento
