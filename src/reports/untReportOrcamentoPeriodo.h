#pragma once
// TfrmReportOrcamentoPeriodo: sale items of a period, by sale, customer,
// supplier or group.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamentoPeriodo : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Agrupar: "Orçamento", "Cliente", "Fornecedor", "Grupo"; Status: the status rule.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Grupo, const QString &Produto,
                  const QString &Cliente, const QString &Fornecedor, int Agrupar, int Status);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &grupo,
                                                  const QString &produto, const QString &cliente,
                                                  const QString &fornecedor, int agrupar, int status);
};
