#pragma once
// TfrmRelatorioLucroEstatistico: the two months of "Lucro Estatístico de
// Produtos" and the codes of both of its reports.

#include "kit/impressao/RelatorioBase.h"

class QComboBox;
class QLineEdit;

namespace qel {
class MaskEdit;
} // namespace qel

class TfrmRelatorioLucroEstatistico : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioLucroEstatistico(QWidget *parent = nullptr);

    QComboBox *cmbbxMesAtual;
    qel::MaskEdit *mskedtAnoAtual;
    QComboBox *cmbbxMesDesejado;
    qel::MaskEdit *mskedtAnoDesejado;
    relatorios::CampoCodigo *cmbedtCodigoFornecedor;
    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QLineEdit *edtTipo;
    QPushButton *BitBtn1;

protected:
    void imprimir() override;
    void showEvent(QShowEvent *event) override;

private:
    void mes(const QString &titulo, QComboBox **mes, qel::MaskEdit **ano, const QString &nomeMes,
             const QString &nomeAno);
    void porProduto();
};
