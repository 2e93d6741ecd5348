#pragma once
// The company's own data in the single DADOSEMPRESA row: which columns the
// company form keeps, and how the row is created or edited.

#include <QMap>
#include <QString>
#include <QStringList>

namespace ds {
class ClientDataSet;
}
namespace data {
enum class Gravacao;
}

namespace app {

// Column -> text as typed; a column left out is written as NULL.
using DadosEmpresa = QMap<QString, QString>;

// The fifteen columns of the company form, in the order of its controls.
const QStringList &colunasDadosEmpresa();

// Selects only those columns, so saving them neither rewrites nor checks the
// parameters another workstation may be editing.
QString sqlDadosEmpresa();

// The current row's values (empty texts when the table has no row).
DadosEmpresa lerDadosEmpresa(const ds::ClientDataSet &empresa);

// The trade name is the one required column.
bool fantasiaInformada(const DadosEmpresa &dados);

enum class GravacaoLinhaUnica {
    Gravado,
    AlteradoPorOutro, // another workstation saved the row since it was read: nothing written
    Recusado,         // the server refused it; the data module's handlers said why
};

// Applies the pending change of a dataset on the single DADOSEMPRESA row only
// when the row, read again inside the saving transaction, is still the one
// the dataset read (for a new row: when there is still none). The table is
// reserved for write in that transaction, so of two workstations saving at
// once the second waits and then finds the first one's row. Unless saved the
// dataset is open again with the row as stored: after AlteradoPorOutro the
// form shows it before the user saves again, so nothing is reverted.
GravacaoLinhaUnica gravarLinhaUnica(ds::ClientDataSet &linha);
// What the user is told after AlteradoPorOutro.
QString MensagemAlteradoPorOutro();

// Saves the single row: inserted when the table had none, edited otherwise.
// Texts are trimmed, empty ones stored as NULL.
GravacaoLinhaUnica gravarDadosEmpresa(ds::ClientDataSet &empresa, const DadosEmpresa &dados);

} // namespace app
