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

// Saves the single row: inserted when the table has none, edited otherwise.
// An empty dataset is looked at again first, so a row another workstation
// created meanwhile is edited instead of getting a second one. Texts are
// trimmed, empty ones stored as NULL. When the server refused the row the
// data module showed why, and the dataset is open again with the row as
// stored, ready for another try.
data::Gravacao gravarDadosEmpresa(ds::ClientDataSet &empresa, const DadosEmpresa &dados);

} // namespace app
