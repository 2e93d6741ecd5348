#pragma once
// TfrmDadosEmpresa: the shop's own identification (names, address,
// telephones, registrations, e-mail, site) in the single DADOSEMPRESA row,
// kept through the data module's principal chain.

#include "platform/widgets/QelForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qel {
class MaskEdit;
}

class TfrmDadosEmpresa : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmDadosEmpresa(QWidget *parent = nullptr);
    ~TfrmDadosEmpresa() override;

    QLineEdit *edtFantasia;
    QLineEdit *edtRazao;
    QLineEdit *edtEndereco;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QComboBox *cbxEstado;
    qel::MaskEdit *edtCep;
    qel::MaskEdit *edtTelefone1;
    qel::MaskEdit *edtTelefone2;
    qel::MaskEdit *edtFax;
    qel::MaskEdit *edtCnpj;
    QLineEdit *edtInscricao;
    QLineEdit *edtRegistroIma;
    QLineEdit *edtEmail;
    QLineEdit *edtSite;
    QPushButton *btnSalvar;
    QPushButton *btnFechar;

    // "&Salvar": closes the form only when the row was stored.
    void Salvar();

private:
    void carregar();
};
