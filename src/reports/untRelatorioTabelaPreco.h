#pragma once
// TfrmRelatorioTabelaPreco: parameters of the price table.

#include "platform/widgets/QelForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class TfrmRelatorioTabelaPreco : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmRelatorioTabelaPreco(QWidget *parent = nullptr);

    int ordem() const;

    QGroupBox *rdgrpOrdem;
    QRadioButton *rdbtnCodigo;
    QRadioButton *rdbtnDescricao;
    QCheckBox *chckbxAgrupar;
    QGroupBox *grpbxTipoProduto;
    QComboBox *cmbbxTipoProduto;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnFechar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btbtnImprimirClick();
};
