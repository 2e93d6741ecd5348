#pragma once
// "Manutenção de Cheques": one cheque of the register on the record kit,
// added ("Incluir") or changed ("Alterar"). "Cpf / Cnpj" shows its mask
// after leaving it (by its length) and is stored bare; the telephone is
// stored with its mask; a save marks the cheque passed on ("Sim") and writes
// its destination only when "Data do Repasse" is given, else "Nao" with the
// stored destination kept; an empty "Bom para" keeps the stored date.

#include "kit/cadastro/CadastroBase.h"

namespace financeiro {

class TfrmCadastroCheque : public cadastro::CadastroBase {
    Q_OBJECT
public:
    explicit TfrmCadastroCheque(QWidget *parent = nullptr);

    // A key below 1: a new cheque; otherwise the cheque of that key.
    bool PrepararOperacao(int chave);
    // The row read into the boxes, the focus on "Data Emissão".
    void CarregarCheque();

    bool Inclusao = true;

    qel::DateEdit *dtedtDataEmissao;
    qel::CurrencyEdit *crrncedtValor;
    qel::UpperCaseEdit *edtBanco;
    qel::UpperCaseEdit *edtNumCheque;
    qel::UpperCaseEdit *edtNomeCliente;
    qel::UpperCaseEdit *edtCpfCnpj;
    qel::DateEdit *dtedtBomPara;
    qel::UpperCaseEdit *edtNumPedido;
    QComboBox *cmbbxTipo;
    qel::UpperCaseEdit *edtEndereco;
    qel::MaskEdit *mskedtTelefone;
    qel::UpperCaseEdit *edtEmitente;
    qel::DateEdit *dtedtDataRepasse;
    qel::UpperCaseEdit *edtDestino;

protected:
    void aoAbrir() override;
    void aoCarregar() override;
    bool conferir() override;
    void aoGravar(ds::ClientDataSet &dataSet) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace financeiro
