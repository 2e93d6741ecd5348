#pragma once
// Which columns of other tables use a row of a master table. The database
// declares no foreign keys (imports bring old keys; service lines hold "1" or
// "0" where a product code goes), so the record forms look before they
// delete a row or change a code that others hold, in the same transaction as
// the delete or the change. A reference written by another workstation in
// that same instant is not seen.
//
//   cadastro::ReferenciasCadastro referencias("UNIDADE");
//   referencias.usadoPor(transacao, "COD_UNIDADE", "UN")   // "PRODUTO" or ""

#include "data/untDados.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace fb {
class Transaction;
}
namespace ds {
class ClientDataSet;
}

namespace cadastro {

struct Referencia {
    QString mestre;       // the master table
    QString colunaMestre; // its column the others hold (its key)
    QString tabela;       // the table using it
    QString coluna;       // the column holding it
    QString condicao = {}; // which of its rows hold it ("TIPO = 'P'"); empty: all
};

// The declared references, in their order.
const QList<Referencia> &referencias();

// A row the program itself expects to exist, held as if `tabela` used it
// (payment form 1: stored counter quotes carry it).
struct Reservado {
    QString mestre;
    QString colunaMestre;
    QVariant valor;
    QString tabela; // named by the refusal
};
const QList<Reservado> &reservados();

class ReferenciasCadastro {
public:
    // A step of the same unit of work (the rows that go with a deleted one).
    using Passo = std::function<void(fb::Transaction &transacao)>;

    explicit ReferenciasCadastro(const QString &mestre);

    const QString &mestre() const { return m_mestre; }
    const QList<Referencia> &linhas() const { return m_linhas; }
    bool vazia() const { return m_linhas.isEmpty(); }
    // The master's columns that other tables hold.
    QStringList colunasReferidas() const;

    // The first table (in the declared order) holding `valor` in a column
    // that uses `colunaMestre`, or the table a reserved row names; empty when
    // none does.
    QString usadoPor(fb::Transaction &transacao, const QString &colunaMestre, const QVariant &valor) const;

    // Applies the dataset's pending delete or change in one unit of work,
    // after looking for each of `valores` (master column -> value the others
    // would hold) and running `antes`. When a table uses one, nothing is
    // written, the pending change is dropped and the refusal is shown (unless
    // SemMensagem): Fechar for a delete, Corrigir for a change. A server error
    // of `antes` is reported, after the rollback, as a refused row.
    data::Gravacao gravar(TDados &dados, ds::ClientDataSet &dataSet, const QHash<QString, QVariant> &valores,
                          data::Integridade mudanca, const Passo &antes = {}) const;

private:
    QString m_mestre;
    QList<Referencia> m_linhas;
    QList<Reservado> m_reservados;
};

} // namespace cadastro
