#pragma once
// Checks a printout's rendered pages as a reader would: no two texts of one
// band overlap, no text is wider (or, wrapped, taller) than its box, measured
// with the fonts the page is printed with, and no text leaves its band or
// crosses the frame of a box it lies in. Each page is also painted into the
// test's temporary folder ("<nome>-<page>.png") to be looked at.
//
//   const QStringList faults = testkit::falhasDeLayout(pages, "recibo");
//   QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

#include "platform/report/Pages.h"

#include <QStringList>

namespace testkit {

QStringList falhasDeLayout(const qel::report::PageList &pages, const QString &nome);

} // namespace testkit
