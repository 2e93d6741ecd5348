#pragma once
// TfrmReportCaixa: the cash book, plain or by account.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportCaixa : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    // Conta: the account code as typed ("  .   " or "." when empty);
    // Exibir: "Todos", "Crédito", "Débito".
    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Conta, bool Agrupar, int Exibir);

    static relatorios::ConsultaRelatorio consulta(const QDate &inicial, const QDate &final_, const QString &conta,
                                                  bool agrupar, int exibir);
};
