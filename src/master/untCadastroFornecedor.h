#pragma once
// TfrmCadastroFornecedor: the suppliers. The database gives the code of a new
// one; the registration date is today's on a new row and written on every
// save; the last purchase date is only shown (the purchases keep it).

#include "kit/cadastro/CadastroBase.h"

class TfrmCadastroFornecedor : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroFornecedor(QWidget *parent = nullptr);

    qel::UpperCaseEdit *edtRazaoSocial;
    qel::UpperCaseEdit *edtFantasia;
    qel::MaskEdit *mskedtCnpj;
    qel::UpperCaseEdit *edtInscricao;
    qel::UpperCaseEdit *edtEndereco;
    qel::UpperCaseEdit *edtBairro;
    qel::UpperCaseEdit *edtCidade;
    QComboBox *cmbbxEstado;
    qel::MaskEdit *mskedtCep;
    qel::MaskEdit *mskedtTelefone;
    qel::MaskEdit *mskedtFax;
    qel::MaskEdit *mskedtCelular;
    qel::UpperCaseEdit *edtContato;
    qel::UpperCaseEdit *edtEmail;
    qel::UpperCaseEdit *edtSite;
    QPlainTextEdit *mmObservacao;
    qel::DateEdit *dtedtDataCadastro;
    qel::DateEdit *dtedtUltimaCompra;

protected:
    void aoAbrir() override;
};
