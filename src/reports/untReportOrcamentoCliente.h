#pragma once
// TfrmReportOrcamentoCliente: one line per sale, by payment form or customer.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamentoCliente : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Agrupar: "Forma de Pagamento", "Cliente"; Status: the status rule.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Pagamento, const QString &Cliente,
                  int Agrupar, int Status);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &pagamento,
                                                  const QString &cliente, int agrupar, int status);
};
