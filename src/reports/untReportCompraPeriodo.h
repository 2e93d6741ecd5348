#pragma once
// TfrmReportCompraPeriodo: the stock-document items of a period, by note or
// by supplier.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportCompraPeriodo : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Agrupar 0 "Nota", 1 "Fornecedor"; Exibir 0 "Tudo", 1 "Entrada", 2 "Saída";
    // Tipo 0 "Tudo", 1 "NF", 2 "NB". Codes as typed, empty for any.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Fornecedor, const QString &Grupo,
                  const QString &Produto, int Agrupar, int Exibir, int Tipo);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &fornecedor,
                                                  const QString &grupo, const QString &produto, int agrupar,
                                                  int exibir, int tipo);
};
