#pragma once
// What "Imprimir" would have shown, kept for the report tests: the report, its
// whole text at a fixed moment of printing, and the laid-out pages.
//
//   relatorios::CapturaRelatorio captura;     // replaces the preview while it lives
//   form.btbtnImprimir->click();
//   QCOMPARE(captura.vezes, 1);
//   golden::comparar(captura.texto, "reports/expected/x.txt");

#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Report.h"

namespace relatorios {

struct CapturaRelatorio {
    int vezes = 0;
    qel::report::Report relatorio;
    QString texto;
    qel::report::PageList paginas;
    QStringList campos; // the dataset's field names

    CapturaRelatorio()
    {
        definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            ++vezes;
            relatorio = r;
            qel::report::ReportData fixo = d;
            fixo.printedAt = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
            texto = qel::report::textDump(r, fixo);
            paginas = qel::report::renderPages(r, fixo);
            campos = d.master ? d.master->fieldNames() : QStringList();
        });
    }
    ~CapturaRelatorio() { definirVisualizador({}); }
    CapturaRelatorio(const CapturaRelatorio &) = delete;
    CapturaRelatorio &operator=(const CapturaRelatorio &) = delete;
};

} // namespace relatorios
