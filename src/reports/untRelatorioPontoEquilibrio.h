#pragma once
// TfrmRelatorioPontoEquilibrio: parameters of "Ponto de Equilíbrio".

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;

class TfrmRelatorioPontoEquilibrio : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioPontoEquilibrio(QWidget *parent = nullptr);

    QButtonGroup *rdgrpExibirPor;

protected:
    void imprimir() override;
};
