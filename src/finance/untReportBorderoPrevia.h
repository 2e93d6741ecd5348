#pragma once
// "Prévia do Bordero": the deposit list of the cheques the register lists,
// run on the list's own query (its conditions with their bound values), with
// the count and the total; nothing is shown when it holds no cheque.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportBorderoPrevia : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // False when there was nothing to show.
    bool Imprimir(const relatorios::ConsultaRelatorio &consulta);

    static qel::report::Report layout();
};
