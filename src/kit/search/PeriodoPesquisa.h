#pragma once
// The last period and status of the advanced searches (sales, service
// orders), kept in "GridPesquisa.ini" in the program's folder, one section
// per search ([PESQUISA_ORCAMENTO], [PESQUISA_ORDEMSERVICO]):
//   data_ini=dd/mm/yyyy   data_fim=dd/mm/yyyy   status=<index of the status choice>
// Read when the search is shown, written when it closes. Each search decides
// what an unreadable value becomes, so the reading only says what it could read.
//
//   const search::PeriodoLido lido = search::lerPeriodoPesquisa("PESQUISA_ORCAMENTO");
//   if (!lido.inicial || !lido.final_ || !lido.status) ... // the search's own defaults
//   search::gravarPeriodoPesquisa("PESQUISA_ORCAMENTO", dtedtDataInicial->text(), ..., 2);

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

namespace search {

inline constexpr char kSecaoPesquisaOrcamento[] = "PESQUISA_ORCAMENTO";
inline constexpr char kSecaoPesquisaOrdemServico[] = "PESQUISA_ORDEMSERVICO";

struct PeriodoLido {
    std::optional<QDate> inicial; // missing or not a date: none
    std::optional<QDate> final_;
    std::optional<int> status;    // missing or not a whole number: none
};

PeriodoLido lerPeriodoPesquisa(const QString &secao);

// The dates as the fields show them ("  /  /    " when blank: such a value
// reads back as no date) and the status index, in one write; false, with the
// reason, when the file could not be written (it then stays as it was).
bool gravarPeriodoPesquisa(const QString &secao, const QString &dataInicial, const QString &dataFinal, int status,
                           QString *erro = nullptr);
// The same as a search form does on closing: a file that cannot be written
// is said in a warning on `parent`, and the form closes all the same.
void gravarPeriodoPesquisaAvisando(const QString &secao, const QString &dataInicial, const QString &dataFinal,
                                   int status, QWidget *parent);

} // namespace search
