#pragma once
// TfrmReportLancamentoCartao: card entries per operator, gross or net.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportLancamentoCartao : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Exibir: "BAIXADAS", "EM ABERTO", "TODAS"; Ordem "0" by due date (also
    // the period column), otherwise by entry date; ExibirValor "BRUTO" or
    // "LIQUIDO" (the value column, its heading and sums). No rows: nothing.
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Operadora, const QString &Exibir,
                  const QString &Ordem, const QString &ExibirValor);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &operadora,
                                                  const QString &exibir, const QString &ordem);
    static qel::report::Report layout(const QString &exibirValor);
};
