#pragma once
// TfrmReportInventarioEstoqueProduto: per product, what came in (stock
// entries) and went out (sales and stock exits) in a period, and the balance.

#include "kit/impressao/FonteRelatorio.h"
#include "reports/LeituraRelatorio.h"

class TfrmReportInventarioEstoqueProduto : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Ordem 0 "Descrição do Produto", 1 "Grupo", 2 "Entradas", 3 "Saídas";
    // Tipo the item-type text as typed.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Produto, const QString &Grupo,
                  int Ordem, const QString &TextoOrdem, const QString &Tipo);

    // The three grouped selects joined by UNION ALL, each with the same parameters.
    static relatorios::Selecao consulta(const QDate &inicial, const QDate &final_, const QString &produto,
                                        const QString &grupo, int ordem, const QString &tipo);
};
