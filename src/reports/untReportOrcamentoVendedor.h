#pragma once
// TfrmReportOrcamentoVendedor: the commission of each salesman on the sales
// of the customers assigned to him.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamentoVendedor : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Vendedor);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &vendedor);
};
