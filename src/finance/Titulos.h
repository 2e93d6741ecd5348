#pragma once
// Reading and writing the titles of either side: receivables (CONTA_RECEBER,
// the customer's CODIGO_CLI in CLIENTE) and payables (CONTA_PAGAR, the
// supplier's CODIGO_FOR in FORNECEDOR). The editors, the lists, the window
// that settles several titles and the financial reports go through here.
//
//   financeiro::Titulos titulos(financeiro::Lado::Pagar);
//   Dados->ClientePrincipal->setSql(titulos.sqlTitulo());          // :NR_DUPLICATA
//   financeiro::Titulo t = titulos.deLinha(*Dados->ClientePrincipal);
//   titulos.cancelarBaixa(transacao, listado);                     // in the caller's transaction
//
// The payable's OBSERVACAO is a binary blob holding Latin-1 text, the
// receivable's a text blob: both read and written here as text.

#include "data/LancamentosCaixa.h"
#include "finance/TituloRules.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Transaction;
}

namespace financeiro {

// One title of a settlement of several: its number, its description as
// listed (the cash row's history) and the amount typed for it.
struct ItemBaixa {
    int numero = 0;
    QString descricao;
    Money valor;
};

struct ResultadoBaixa {
    std::vector<int> baixados;  // settled or partly paid now, one cash row each
    std::vector<int> ignorados; // settled meanwhile or gone: nothing written
};

class Titulos {
public:
    explicit Titulos(Lado lado);

    Lado lado() const { return m_lado; }
    QString tabela() const;      // CONTA_RECEBER / CONTA_PAGAR
    QString colunaParte() const; // CODIGO_CLI / CODIGO_FOR
    QString tabelaParte() const; // CLIENTE / FORNECEDOR
    QString colunaNome() const;  // NOME_CLI / NOME_FOR
    data::LancamentosCaixa::Titulo tipoCaixa() const;

    // Every column of one title, by the parameter :NR_DUPLICATA.
    QString sqlTitulo() const;
    // The table's empty row shape (no row).
    QString sqlVazio() const;
    // The list: every column but OBSERVACAO (the editor reads the title
    // afresh); payables with the supplier's NOME_FOR, left joined so that a
    // title whose supplier is gone is still listed. The conditions are
    // joined by AND under one WHERE; `ordem` follows as it stands.
    QString sqlLista(const QStringList &condicoes, const QString &ordem) const;

    // The title in the dataset's current row; columns it lacks stay empty.
    Titulo deLinha(const ds::ClientDataSet &linha) const;
    // The title's columns into the current row (in insert or edit state):
    // all but the key. MULTA only for payables (the receivable's editor
    // never writes it), PARCELA only when set.
    void paraLinha(const Titulo &t, ds::ClientDataSet &linha) const;

    // ---- in the caller's transaction
    std::optional<Titulo> ler(fb::Transaction &transacao, int numero) const;
    // A new title; its NR_DUPLICATA, filled by the database.
    int inserir(fb::Transaction &transacao, const Titulo &t) const;
    // The customer's or supplier's name; none when no row has the code.
    std::optional<QString> nomeParte(fb::Transaction &transacao, int codigo) const;
    // Reopens the settlement of a title as it was listed: open again, owing
    // its VALOR as stored, payments cleared; the cash rows of its
    // settlements removed and, for a receivable of a sale or a service
    // order, the automatic credit of its instalment. False when no title
    // has the number; a RecusaGravacao with the data module's "changed by
    // another user" text when its balances are no longer those listed.
    bool cancelarBaixa(fb::Transaction &transacao, const Titulo &listado) const;

    // Settles the titles with an amount above 0, in list order, each from
    // its row as read here (TituloRules::baixarVarias), with one cash row
    // on the account (ID_PLANO_CONTA) and payment form of the run, linked
    // to the title. A title settled meanwhile or gone is passed over.
    ResultadoBaixa baixarVarias(fb::Transaction &transacao, const std::vector<ItemBaixa> &itens, const QDate &data,
                                int idConta, int codPagamento) const;
    // Deletes the title by number, without the editor's checks and leaving
    // its cash rows; false when no row had it.
    bool excluir(fb::Transaction &transacao, int numero) const;

private:
    Titulo deValores(const std::function<QVariant(const char *)> &valor) const;

    Lado m_lado;
};

} // namespace financeiro
