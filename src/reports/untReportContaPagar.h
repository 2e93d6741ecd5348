#pragma once
// TfrmReportContaPagar: payable titles, plain or grouped by supplier.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportContaPagar : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Ordem: "Descrição", "Data Vencimento", "Valor", "Data Pagamento",
    // "Valor Pago", "Total Pago"; Exibe: all, open, paid, partly paid;
    // Filtro: due date or payment date. The grouped layout exactly when a
    // supplier is given.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Fornecedor, int Ordem, int Exibe,
                  int Filtro);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_,
                                                  const QString &fornecedor, int ordem, int exibe, int filtro);
};
