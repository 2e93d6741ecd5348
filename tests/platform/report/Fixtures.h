#pragma once
// Small reports shared by the report tests, each with its rows.

#include "platform/report/Report.h"

namespace fixtures {

using namespace qel::report;

// A grouped price list on a small custom page: three pages, page numbers
// "n de m", group heads and sums per group, totals in the summary.
struct PriceList {
    RowSet rows;
    Report report;
    ReportData data;
    PriceList();
};

// Address labels in two columns; the two first positions of the sheet are blank.
struct Labels {
    RowSet rows;
    Report report;
    ReportData data;
    Labels();
};

// Service orders with their items as a linked sub-detail and a child band.
struct Orders {
    RowSet orders;
    RowSet items;
    Report report;
    ReportData data;
    Orders();
};

QDateTime printedAt();

} // namespace fixtures
