#pragma once
// TfrmCadastroPlanoConta: the chart of accounts, two levels deep. A master
// account groups; a sub-account names its master by the master's code. Each
// account is a receipt or an expense, carries the entry type the financial
// statements sum by, and may be the account of direct cash entries.

#include "kit/cadastro/CadastroBase.h"

namespace cadastro {
class CampoPesquisa;
}
namespace qel {
class SearchEdit;
}

class TfrmCadastroPlanoConta : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroPlanoConta(QWidget *parent = nullptr);
    ~TfrmCadastroPlanoConta() override;

    qel::UpperCaseEdit *edtNome;
    cadastro::CampoPesquisa *contaMaster;
    qel::SearchEdit *cmbedtCodigoContaMaster;
    QLineEdit *EdtNomeContaMaster;
    QCheckBox *chckbxReceita;
    QCheckBox *chckbxDespesa;
    qel::UpperCaseEdit *edtTipoLancamento;
    QCheckBox *chckbxCaixa;

protected:
    void aoCarregar() override;
    bool conferir() override;
    void aoGravar(ds::ClientDataSet &dataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The pair rule, after `caixa` was released or left.
    void ajustarTipoConta(QCheckBox *caixa);
    // Leaving the entry type: a letter that is none is cleared, the focus stays.
    void conferirTipoLancamento();
};
