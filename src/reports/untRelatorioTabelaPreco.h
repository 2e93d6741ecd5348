#pragma once
// TfrmRelatorioTabelaPreco: parameters of the price table.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

class TfrmRelatorioTabelaPreco : public relatorios::TfrmRelatorioBase {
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

protected:
    void imprimir() override;

private:
    QButtonGroup *m_ordem;
};
