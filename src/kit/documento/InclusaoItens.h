#pragma once
// InclusaoItens: the item entry of the document forms (quote, purchase order,
// stock document). It wires the product code edit (ligarCampoCodigo: its
// look-up on leaving, its search on Enter when empty), the look-up by a typed description and the "Adicionar" button, and
// gives the steps every form takes the same way: nothing for a blank field,
// "Produto não encontrado!" back on the code, "Informe os dados…", an item
// the list cannot keep, the grid and totals after adding. Which query, what
// is shown and which item is built stay with the form. A form whose totals
// are the list's quantity and value (mostrarTotais) also has its item
// deleted and its totals shown here.

#include "kit/documento/ListaItens.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QPushButton;

namespace search {
struct PerfilPesquisa;
} // namespace search

namespace qel {
class CurrencyEdit;
class SearchEdit;
} // namespace qel

namespace documento {

class FormularioDocumento;
class ListaSuspensa;
class ModeloItens;

class InclusaoItens : public QObject {
public:
    // How the form's own notices are shown: plain or as a warning.
    enum class Aviso { Simples, Alerta };

    struct Campos {
        qel::SearchEdit *codigo = nullptr;
        QPushButton *adicionar = nullptr;
        qel::CurrencyEdit *quantidade = nullptr; // back here when an item does not fit
        ListaSuspensa *descricao = nullptr;      // looked up by what is typed; none when only shown
        Aviso aviso = Aviso::Alerta;
        bool limparAoRecusar = true; // an item refused clears the entry too
    };
    struct Acoes {
        std::function<void()> consultarCodigo;
        std::function<void()> consultarDescricao; // with Campos::descricao
        std::function<void()> pesquisar;
        std::function<void()> adicionar;
        std::function<void()> limpar; // the entry's fields and the last look-up
    };

    InclusaoItens(FormularioDocumento *form, ModeloItens *modelo, const Campos &campos, Acoes acoes);
    ~InclusaoItens() override;

    // The typed code looked up by `buscar` (true when found, and then shown
    // by it); a blank code does nothing.
    void consultarCodigo(const std::function<bool(const QString &)> &buscar);
    // The typed description, only while no code is typed.
    void consultarDescricao(const std::function<bool(const QString &)> &buscar);
    // The quick search; its code into the code edit, whose exit fills the
    // item. `manterSeNada`: choosing nothing keeps the code typed.
    void pesquisar(const search::PerfilPesquisa &perfil, bool manterSeNada);

    // The code typed last is the one looked up, also when the button was
    // clicked before the edit's look-up ran.
    void reconsultar(const std::optional<QString> &consultado, const std::function<void(const QString &)> &buscar);
    // Quantity above zero and price not below, both as typed.
    static bool quantiasValidas(const qel::CurrencyEdit *quantidade, const qel::CurrencyEdit *preco);

    // Adds the item built by the form (none: "Informe os dados…").
    template <class Lista, class Item>
    void adicionar(Lista &lista, const std::optional<Item> &item)
    {
        if (!item) {
            recusar();
            return;
        }
        if (!lista.cabe(*item)) {
            naoCabe();
            return;
        }
        lista.adicionar(*item);
        incluido();
    }
    // The entry cleared and the focus back on the code.
    void concluir();

    // The list's quantity and value shown in two edits; the form's
    // ExcluirItem and RecalcularTotais then are excluirItem and
    // recalcularTotais.
    template <class Item>
    void mostrarTotais(ListaItens<Item> &lista, qel::CurrencyEdit *quantidade, qel::CurrencyEdit *valor)
    {
        m_lista.tamanho = [&lista] { return lista.tamanho(); };
        m_lista.remover = [&lista](int linha) { lista.remover(linha); };
        m_lista.quantidade = [&lista] { return lista.quantidadeTotal(); };
        m_lista.valor = [&lista] { return lista.valorTotal(); };
        m_totalQuantidade = quantidade;
        m_totalValor = valor;
    }
    bool mostraTotais() const { return m_totalQuantidade != nullptr; }
    // The line taken from the list (none outside it), the grid and the totals shown again.
    void excluirItem(int linha);
    void recalcularTotais();

private:
    void avisar(const QString &texto);
    void naoEncontrado();
    void recusar();
    void naoCabe();
    void incluido();

    FormularioDocumento *m_form;
    ModeloItens *m_modelo;
    Campos m_campos;
    Acoes m_acoes;
    struct Lista {
        std::function<int()> tamanho;
        std::function<void(int)> remover;
        std::function<qel::Money()> quantidade;
        std::function<qel::Money()> valor;
    } m_lista;
    qel::CurrencyEdit *m_totalQuantidade = nullptr;
    qel::CurrencyEdit *m_totalValor = nullptr;
};

} // namespace documento
