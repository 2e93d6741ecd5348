#pragma once
// TfrmRelatorioContaReceber: parameters of the receivable titles report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioContaReceber : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioContaReceber(QWidget *parent = nullptr);

    // Opened from elsewhere with a period and a customer filled in.
    void definirPeriodo(const QDate &inicial, const QDate &final_);
    void definirCliente(const QString &codigo);

    QButtonGroup *rdgrpFiltro;
    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibe;
    relatorios::CampoCodigo *cmbedtCodigoCliente;

protected:
    void imprimir() override;
};
