#pragma once
// The minimum-stock report: the products at or below their minimum stock that
// moved in the period, printed through "RelEstoqueMinimo.fr3".

#include "platform/report/template/TemplateReport.h"

#include <QDate>
#include <memory>

class QWidget;
namespace fb { class Connection; }

namespace modelos {

// The report with its rows read and its variable answered; `rows` receives
// the procedure's result and must outlive the report. Database errors reach
// the caller as fb::Error.
std::unique_ptr<qel::report::TemplateReport> prepararEstoqueMinimo(fb::Connection &conexao, const QDate &inicio,
                                                                   const QDate &fim, qel::report::RowSet &rows);

// Reads, shows the template's message (if any) and the preview, whose
// "Editar" opens the designer on the template.
void RelatorioEstoqueMinimo(fb::Connection &conexao, const QDate &inicio, const QDate &fim, QWidget *parent = nullptr);

} // namespace modelos
