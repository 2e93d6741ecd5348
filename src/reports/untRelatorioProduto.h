#pragma once
// TfrmRelatorioProduto and TfrmRelatorioProdutoResumido: parameters of the
// product listings.

#include "kit/impressao/RelatorioBase.h"

class QButtonGroup;

class TfrmRelatorioProduto : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioProduto(QWidget *parent = nullptr);

    relatorios::CampoCodigo *cmbedtCodigoProduto;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    QButtonGroup *rdgrpExibirTudo;
    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibirSomente;
    QButtonGroup *rdgrpAgrupar;

protected:
    void imprimir() override;
};

class TfrmRelatorioProdutoResumido : public relatorios::TfrmRelatorioBase {
    Q_OBJECT
public:
    explicit TfrmRelatorioProdutoResumido(QWidget *parent = nullptr);

    QButtonGroup *rdgrpOrdem;
    QButtonGroup *rdgrpExibirSomente;
    relatorios::CampoCodigo *cmbedtCodigoGrupo;
    relatorios::CampoCodigo *cmbedtCodigoFornecedor;

protected:
    void imprimir() override;
};
