#pragma once
// TfrmRelatorioContaPagar: parameters of the payable titles report.

#include "kit/impressao/RelatorioBase.h"

class TfrmRelatorioContaPagar : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioContaPagar(QWidget *parent = nullptr);

    // Opened from elsewhere with a period and a supplier filled in.
    void definirPeriodo(const QDate &inicial, const QDate &final_);
    void definirFornecedor(const QString &codigo);

    QButtonGroup *rdgrpFiltro;
    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibe;
    relatorios::CampoCodigo *cmbedtCodigoFornecedor;

protected:
    void imprimir() override;
};
