#pragma once
// TfrmReportContaReceber: receivable titles, always the plain layout.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportContaReceber : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Ordem: "Descrição", "Nome do Cliente", "Data Vencimento", "Valor",
    // "Data Recebimento", "Valor Recebido", "Total Recebido"; Exibe: all,
    // open, received, partly received; Filtro: due date or receipt date.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Cliente, int Ordem, int Exibe,
                  int Filtro);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &cliente,
                                                  int ordem, int exibe, int filtro);
};
