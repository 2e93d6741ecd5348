#pragma once
// TfrmReportOrcamentoProduto: quantities, cost and sales per product.

#include "kit/impressao/FonteRelatorio.h"

class TfrmReportOrcamentoProduto : public relatorios::FormRelatorio {
    Q_OBJECT
public:
    using FormRelatorio::FormRelatorio;

    void Imprimir(const QString &DataIni, const QString &DataFim, const QString &Produto, const QString &HoraIni,
                  const QString &HoraFim, int Status);

    // Null when an hour is no time (its message in `mensagem`).
    static std::optional<relatorios::ConsultaRelatorio> consulta(const QDate &inicial, const QDate &final_,
                                                                 const QString &produto, const QString &horaIni,
                                                                 const QString &horaFim, int status,
                                                                 QString *mensagem = nullptr);
};
