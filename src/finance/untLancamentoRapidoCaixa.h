#pragma once
// "Lançamento em Caixa": after a title was settled, the settlement posted to
// the cash book as one manual row linked to its title (data::LancamentosCaixa).
// A receipt goes only to a revenue account ("R"), a payment only to an
// expense account ("D"): the account search and look-up are narrowed so.
//
//   qel::runModal<financeiro::TfrmLancamentoRapidoCaixa>(this, [&](auto &caixa) {
//       caixa.PrepararLancamento("57", "", "10/03/2024", "ALUGUEL", "", "", 150.0);
//   });

#include "data/LancamentosCaixa.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/widgets/QelForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qel {
class CurrencyEdit;
class DateEdit;
class SearchEdit;
}

namespace financeiro {

inline constexpr char kMsgInformeTodosDados[] = "Informe todos os dados corretamente! Tecle <ENTER>.";

class TfrmLancamentoRapidoCaixa : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmLancamentoRapidoCaixa(QWidget *parent = nullptr);

    // The two keys (the title number as text, or empty), the date as
    // "dd/mm/yyyy", the history, the account code, the payment-form flag (not
    // empty: the payment form of the title passed in) and the value.
    void PrepararLancamento(const QString &contaReceber, const QString &contaPagar, const QString &data,
                            const QString &historico, const QString &conta, const QString &flag, double valor);
    void btbtnGravarClick();

    qel::DateEdit *mskedtData;
    QLineEdit *edtHistorico;
    cadastro::CampoPesquisa *conta;
    qel::SearchEdit *cmbedtCodigoConta;
    QLineEdit *EdtNomeConta;
    qel::CurrencyEdit *crrncedtValor;
    QComboBox *cmbbxFormaPagamento;
    QPushButton *btbtnGravar;
    QPushButton *btbtnFechar;

private:
    data::LancamentosCaixa::Titulo m_titulo = data::LancamentosCaixa::Titulo::Nenhum;
    int m_numero = 0;
};

} // namespace financeiro
