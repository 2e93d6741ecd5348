#pragma once
// TfrmReportOrcamento: the stand-alone quotes of a period with their items.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamento : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Every row carries the total of all quotes of the period (TOTAL_LIQUIDO,
    // in memory only), so a quote counts once whatever its items, and quotes
    // without items count too.
    void Imprimir(const QString &DataIni, const QString &DataFim);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_);
};
