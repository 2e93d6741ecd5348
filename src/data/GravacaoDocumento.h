#pragma once
// Saving a document (sale, quote, service order, stock document, purchase
// order, invoice): header, items and the caller's extra rows in one
// transaction, everything or nothing.
//
//   data::GravacaoDocumento gravacao(*Dados, venda);
//   gravacao.itens(itensVenda, {"ID_CONTROLE"}, data::ModoItens::ExcluirEReinserir, "ID_PRODUTO");
//   gravacao.depois([&](ds::UnitOfWork &unidade) { /* cash rows, receivables */ return true; });
//   switch (gravacao.gravar()) { ... }  // Gravado; Corrigir: stay, nothing lost; Fechar: close
//
// excluir() is the delete of a stored document: the products of its stored
// items locked first in the same order, the items deleted (their stock comes
// back by the triggers), the header deleted with its values as read checked,
// then the extra steps (the money rows of MovimentoFinanceiro).
//
// A step may refuse the save by throwing RecusaGravacao (its text is shown
// after the rollback, the form stays as it was). Dialogs belong before
// gravar(): an attempt only writes values, so running it again is harmless.
//
// An attempt, in order: the rows of the products the items name (as typed and
// as read) are locked in ascending code, so two workstations never deadlock on
// the stock the triggers move; the header is applied and a new key comes back
// through RETURNING; the header's key goes into the items' link fields; the
// items are written; the extra steps run. An update conflict with another
// workstation runs the attempt again, a few times. When anything is refused
// the transaction is rolled back, every dataset is put back exactly as before
// the attempt (what the user typed still pending, nothing saved twice on the
// next try), and only then the data module reports why. Steps given to
// antes() run after the locks and before the header.

#include "data/RecusaGravacao.h"
#include "data/untDados.h"
#include "platform/dataset/UnitOfWork.h"

#include <QList>
#include <QStringList>
#include <QString>

#include <functional>
#include <vector>

namespace data {

enum class ModoItens {
    LinhaALinha,       // the pending changes, row by row (items with a key of their own)
    ExcluirEReinserir, // the stored items are deleted and every item is inserted again
};

// A header field whose value goes into an item field of the same name, or of
// the name given.
struct Vinculo {
    Vinculo(const char *campo) : cabecalho(QString::fromLatin1(campo)), item(cabecalho) {}
    Vinculo(const QString &campo) : cabecalho(campo), item(campo) {}
    Vinculo(const QString &campoCabecalho, const QString &campoItem) : cabecalho(campoCabecalho), item(campoItem) {}
    QString cabecalho;
    QString item;
};

class GravacaoDocumento {
public:
    // A step run after the items in the same transaction: statements through
    // unidade.transaction(), datasets through unidade.keep() and then
    // unidade.apply(). Returns false when something it applied was refused;
    // an fb::Error it throws is reported like a refused row.
    using Passo = std::function<bool(ds::UnitOfWork &unidade)>;

    // The header dataset's current row is the document.
    GravacaoDocumento(TDados &dados, ds::ClientDataSet &cabecalho);
    // No document row: only the caller's steps, in one transaction (the
    // receivables of an instalment plan saved on their own).
    explicit GravacaoDocumento(TDados &dados);

    // Items of the document. `campoProduto` names the item field with the
    // product code whose row is locked first (empty: items move no stock).
    GravacaoDocumento &itens(ds::ClientDataSet &itens, const QList<Vinculo> &vinculos, ModoItens modo,
                             const QString &campoProduto = {});
    GravacaoDocumento &depois(Passo passo);
    // A step run before the header, after the product locks: the rows the
    // header points to (a service order's vehicle, whose new key the step
    // puts into the header), or a check of the stored header.
    GravacaoDocumento &antes(Passo passo);
    // Options of the transaction and how many times a conflict is tried.
    GravacaoDocumento &opcoes(const fb::TransactionOptions &opcoes, int tentativas = 3);

    // Saves; refused rows have been reported (unless Dados->SemMensagem) when
    // it returns.
    Gravacao gravar();
    // Deletes the stored document (header's current row) with its items and
    // runs the steps; reported as gravar() is.
    Gravacao excluir();
    // Attempts the last gravar() or excluir() made: 1 when no other
    // workstation's change conflicted with it.
    int tentativasFeitas() const { return m_tentativasFeitas; }

private:
    struct Itens {
        ds::ClientDataSet *dados;
        QList<Vinculo> vinculos;
        ModoItens modo;
        QString campoProduto;
    };

    enum class Operacao { Gravar, Excluir };
    Gravacao executar(Operacao operacao);
    bool tentativa(ds::UnitOfWork &unidade);
    bool tentativaExclusao(ds::UnitOfWork &unidade);
    bool passos(ds::UnitOfWork &unidade);
    void travarProdutos(fb::Transaction &transacao, bool cabecalhoNovo, bool exclusao);
    void excluirGravados(fb::Transaction &transacao, const Itens &itens) const;
    // "A = ? AND B = ?" over the items' link columns, with the header's values.
    QString condicaoVinculo(const Itens &itens, QVariantList &valores) const;

    TDados &m_dados;
    ds::ClientDataSet *m_cabecalho = nullptr;
    std::vector<Itens> m_itens;
    std::vector<Passo> m_passos;
    std::vector<Passo> m_antes;
    fb::TransactionOptions m_opcoes;
    int m_tentativas = 3;
    int m_tentativasFeitas = 0;
};

// Locks the PRODUTO rows of these codes for the transaction, in ascending
// code and in blocks (what every document save does before its writes).
void TravarProdutos(fb::Transaction &transacao, QStringList codigos);
// Its statement: up to `tamanho` codes as parameters (NULL locks nothing),
// and the block size it takes for that many codes.
QString SqlTravaProdutos(int tamanho);
int TamanhoTravaProdutos(qsizetype codigos);

} // namespace data
