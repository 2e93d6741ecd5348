#pragma once
// TfrmReportFatura: invoice instalments, one group per invoice.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportFatura : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Filtrar: "Vencimento", "Lançamento", "Pagamento" (its text for the
    // header in TextoFiltrar); Exibir: "Todas", "Baixada", "Em aberto".
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Cliente, const QString &TextoFiltrar,
                  const QString &TextoExibir, int Filtrar, int Exibir);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &cliente,
                                                  int filtrar, int exibir);
};
