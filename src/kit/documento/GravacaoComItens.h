#pragma once
// The save the stored documents with items share: the header row,
// the stored items deleted and the list's rows inserted, in one transaction
// through data::GravacaoDocumento. A loaded document must still be there
// (its header may be unchanged and so not written): otherwise its items would
// be written under a deleted document's key.

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"

#include <QString>

#include <functional>
#include <optional>

namespace documento {

struct ResultadoGravacao {
    data::Gravacao gravacao = data::Gravacao::Corrigir;
    bool itensRecusados = false; // an item row was among the refused ones
    int tentativas = 0;          // more than one: update conflicts retried
};

// `cabecalho`'s current row is the document (posted); `itens` holds every
// item as a new row. `chave` is the header's key field, also the items' link;
// `carregado` the key of a loaded document (none for a new one); the rows of
// the products in `campoProduto` are locked first (empty: items move no stock).
ResultadoGravacao gravarComItens(TDados &dados, ds::ClientDataSet &cabecalho, ds::ClientDataSet &itens,
                                 const QString &chave, std::optional<int> carregado, const QString &campoProduto);

// Deletes the stored document `cabecalho` holds (its items go with it, by the
// header's delete trigger); a refused delete leaves it loaded as it was.
data::Gravacao excluirCabecalho(TDados &dados, ds::ClientDataSet &cabecalho);

// A stored document with items (quote, purchase order, stock document): its
// header opened by its key, the list's rows written through their column map,
// the save with items and the delete. The document classes add their list,
// their columns and their loading.
class DocumentoGravado {
protected:
    struct Tabelas {
        QString cabecalho;    // "PEDIDO"
        QString chave;        // "ID_PEDIDO": the header's key and the items' link
        QString itens;        // "ITEM_PEDIDO"
        QString campoProduto; // the items' product column when they move stock, else empty
    };

    DocumentoGravado(TDados &dados, Tabelas tabelas);
    ~DocumentoGravado();
    DocumentoGravado(const DocumentoGravado &) = delete;
    DocumentoGravado &operator=(const DocumentoGravado &) = delete;

    void abrirCabecalho(const QVariant &id);
    // Both datasets closed and no document loaded.
    void fecharDocumento();
    // The header row ready for the caller's columns: the stored one, or a new
    // row appended once (after a refused save it is still there, pending).
    void editarCabecalho();
    // Every save writes the whole list again, in list order: one row per item
    // through `mapa`, then `completar` on it; false at the first refused row.
    template <class Lista, class Item>
    bool escreverItens(const Lista &lista, const ds::ColumnMap<Item> &mapa,
                       const std::function<void(ds::ClientDataSet &)> &completar = {})
    {
        abrirItens();
        for (int i = 0; i < lista.tamanho(); ++i) {
            m_itensGravar.append();
            mapa.write(lista.at(i), m_itensGravar);
            if (completar)
                completar(m_itensGravar);
            if (!m_itensGravar.post())
                return false;
        }
        return true;
    }
    // The header and the written items saved in one transaction; the key is
    // kept once it was stored.
    ResultadoGravacao gravarDocumento(bool *itensRecusados);
    data::Gravacao excluirDocumento();

    TDados &m_dados;
    ds::ClientDataSet m_cabecalho;
    ds::ClientDataSet m_itensGravar;
    std::optional<int> m_id; // the stored document's key; none for a new one

private:
    void abrirItens();

    Tabelas m_tabelas;
};

} // namespace documento
