#pragma once
// TfrmReportLucroProdutoFornecedor: the profit of each purchased item, the
// product's current sale price against the item's unit price, by supplier.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportLucroProdutoFornecedor : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Codes as typed, empty for any.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Fornecedor, const QString &Produto,
                  const QString &Grupo);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &fornecedor,
                                                  const QString &produto, const QString &grupo);
};
