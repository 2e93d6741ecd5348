#pragma once
// TfrmPesquisaVendaOrdemServico: "Pesquisa de Vendas e Ordem de Serviço",
// the main window's F5 (and its banner). Opens a stored sale by its number
// on the sales counter, or a service order by its number or by its
// customer's CPF/CNPJ on the service-order form; the form stays open for the
// next number. What a number finds is PesquisaVendaOSRules'; the forms that
// show the documents are reached through vendas::AbrirVenda and
// vendas::AbrirOrdemServico (kit/search/AberturaDocumentos.h).

#include "platform/widgets/QelForm.h"
#include "sales/balcao/PesquisaVendaOSRules.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmPesquisaVendaOrdemServico : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmPesquisaVendaOrdemServico(QWidget *parent = nullptr);
    ~TfrmPesquisaVendaOrdemServico() override;

    // What the user may open; the opener sets it from the main window's rights
    // before showing the form. Nothing by default.
    vendas::DireitosPesquisaVendaOS Direitos;

    void btbtnPesquisaClick();

    QRadioButton *rdbtnVenda;
    QRadioButton *rdbtnOrdemServico;
    QLineEdit *edtNumero;
    QPushButton *btbtnPesquisa;
    QPushButton *btbtnFechar;

private:
    void escolherOrdem(qint64 cliente);
};

namespace vendas {

// The main window's "pesquisaVendaOS" command: the lookup with the rights of
// the logged-in user, shown modally.
void AbrirPesquisaVendaOS(QWidget *parent, const DireitosPesquisaVendaOS &direitos);

} // namespace vendas
