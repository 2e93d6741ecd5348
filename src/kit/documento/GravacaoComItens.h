#pragma once
// The save the stock document and the purchase order share: the header row,
// the stored items deleted and the list's rows inserted, in one transaction
// through data::GravacaoDocumento. A loaded document must still be there
// (its header may be unchanged and so not written): otherwise its items would
// be written under a deleted document's key.

#include "data/untDados.h"

#include <QString>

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

} // namespace documento
