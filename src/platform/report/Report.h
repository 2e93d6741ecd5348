#pragma once
// Band reports: the one header to include.
//
//   ReportModel.h  the model, plain data a template file can hold:
//                  Report { title, Page, bands, aggregates, variables }.
//                  Page: A4, Letter or custom mm, landscape, margins, label
//                  columns, copies side by side. Bands: Title, PageHeader,
//                  ColumnHeader, GroupHeader/Footer (levels, key template),
//                  Detail, SubDetail (+Header/Footer, linked by field),
//                  Summary, PageFooter, Child. Elements: Text (template with
//                  [FIELD], [FIELD|#,0.00], [Page] de [Pages], aggregates,
//                  variables), Line, Box, Picture (file or blob), Barcode
//                  (EAN-13, Code 128, Interleaved 2 of 5).
//   DataSource.h   DataSource (rows, field names, values) and RowSet.
//   Renderer.h     render(report, data, sink): lays out once, page by page
//                  into a PageSink; renderPages() keeps them (preview).
//   Exports.h      PDF, XLSX, RTF, JPEG sinks and functions, printing,
//                  the plain-text dump used by tests.
//   DraftText.h    the same pages as characters for dot-matrix printers,
//                  written through platform/textprint.
//   ReportPreview.h the modal preview window.
//
// Typical use:
//   Report r; r.title = "TABELA DE PREÇO"; r.page.paper = PaperSize::Letter;
//   r.addBand(BandKind::Detail, 5).add(Element::textAt(0, 0, 30, 5, "[ID_PRODUTO]"));
//   ReportData data; data.master = &rows;
//   ReportPreview::preview(r, data, parentWidget);

#include "platform/report/DataSource.h"
#include "platform/report/DraftText.h"
#include "platform/report/Exports.h"
#include "platform/report/Renderer.h"
#include "platform/report/ReportModel.h"
#include "platform/report/ReportPreview.h"
