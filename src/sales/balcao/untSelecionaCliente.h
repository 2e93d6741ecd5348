#pragma once
// TfrmSelecionaCliente ("SELECIONE O CLIENTE DESEJADO"): the customer of a
// new sale, chosen by name, code, CPF/CNPJ or telephone before the first
// line. "Voltar" with an active customer writes CodigoCliente and the
// customer's name into the counter's SessaoVenda, and is the only way out:
// Esc and the window's close do nothing.

#include "platform/widgets/QelForm.h"
#include "sales/balcao/EscolhaClienteRules.h"

class QComboBox;
class QPushButton;

namespace qel {
class SearchEdit;
}
namespace vendas {
class SessaoVenda;
}

class TfrmSelecionaCliente : public qel::QelForm {
    Q_OBJECT
public:
    TfrmSelecionaCliente(vendas::SessaoVenda &sessao, QWidget *parent = nullptr);

    QComboBox *cmbbxCliente;
    qel::SearchEdit *cmbedtCodigoCliente;
    QPushButton *btbtnSelecionar;

    void cmbedtCodigoClienteButtonClick();
    void cmbedtCodigoClienteExit();
    void cmbbxClienteExit();
    void btbtnSelecionarClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool canClose() override { return m_confirmado; }

private:
    vendas::SessaoVenda &m_sessao;
    vendas::EscolhaClienteRules m_regras;
    bool m_confirmado = false;
};
