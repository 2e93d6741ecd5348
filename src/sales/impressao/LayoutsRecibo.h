#pragma once
// The page layouts of the sale receipt, as report models bound to the rows
// of the sale's query (one row per item); the page header and title bands
// read the sale's first row as the source "Venda". What the query does not hold comes
// as report variables: Titulo (model 2), FormaPag (the forms' payment line),
// FormaPag1 and FormaPag2 (the 80 mm receipt), Parcelas (the instalment
// lines, one per line) and Logo (the logo picture's bytes).

#include "platform/report/ReportModel.h"

namespace vendas {

// qckrpRelatorioModelo1 (modelo 1) and qckrpRelatorioModelo2 (modelo 2); the
// caller sets the page (A4 or the short sheet, margins).
qel::report::Report layoutFormulario(int modelo);
// rlrprtRelatorioDuplo: A4 without margins, two identical copies side by side.
qel::report::Report layoutDuplo();
// rlrprtCupom1: 80 mm wide and 300 mm high, 5 mm at the bottom.
qel::report::Report layoutCupom80();

} // namespace vendas
