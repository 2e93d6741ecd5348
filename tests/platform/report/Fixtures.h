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

// A long grouped sales list on A4, as the shop's frame reports print it:
// company, title, date, time and "Pagina : n de m" on every page, 500 rows a
// group with a sub-total, the count and the total in the summary.
struct LongList {
    RowSet rows;
    Report report;
    ReportData data;
    explicit LongList(int rowCount = 5000, bool pageCount = true);
};

QDateTime printedAt();

} // namespace fixtures
