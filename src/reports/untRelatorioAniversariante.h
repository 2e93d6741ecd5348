#pragma once
// TfrmRelatorioAniversariante: parameters of the birthday and contract-start
// listing: a period or a month.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;

class TfrmRelatorioAniversariante : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioAniversariante(QWidget *parent = nullptr);

    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibirSomente;
    QButtonGroup *rdgrpTipoListagem;
    QButtonGroup *rdgrpTipoCliente;
    QGroupBox *grpbxTipoCliente;
    QComboBox *cmbbxMesCliente;

protected:
    void imprimir() override;
};
