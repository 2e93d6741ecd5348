#pragma once
// "Movimento de Caixa": the cash rows of one day with the previous, running
// and current balance, the day's credits and debits and its totals per
// payment form (CaixaDia); an optional account narrows the day's rows. From
// here the printed day ("&Imprimir") and the daily closing report ("Fluxo de
// Caixa", its template edited from the button's menu). Nothing is written:
// what is typed in the per-form grid changes only what the closing report
// prints.
//
//   qel::runModal<financeiro::TfrmControleCaixa>(this);

#include "finance/CaixaDia.h"
#include "platform/widgets/QelForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

class QMenu;

namespace cadastro {
class CampoPesquisa;
}
namespace documento {
class GradeItens;
class ModeloItens;
}
namespace qel {
class DateEdit;
class SearchEdit;
}

namespace financeiro {

inline constexpr char kFluxoCaixa[] = "FluxoCaixa.fr3";

class TfrmControleCaixa : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleCaixa(QWidget *parent = nullptr);

    // "&Exibir Caixa": the day in the date box; an empty box does nothing.
    void btnExibirClick();
    // "&Imprimir" and "Fluxo de Caixa": when the box holds another day than
    // the one shown, that day is shown first, so one printout is one day.
    void btnImprimirClick();
    void btnFluxoCaixaClick();
    void mnitmEditarRelatorioClick();

    // The day as last shown (with the per-form totals as typed over).
    const CaixaDia &caixa() const { return m_caixa; }
    bool exibido() const { return m_exibido; }

    qel::DateEdit *dtedtData;
    QPushButton *btnExibir;
    cadastro::CampoPesquisa *conta;
    qel::SearchEdit *cmbedtCodigoConta;
    QLineEdit *edtNomeConta;
    QLineEdit *edtSaldoAnterior;
    documento::GradeItens *dbgrdCaixa;
    documento::GradeItens *dbgrdPagamento;
    QLineEdit *edtCredito;
    QLineEdit *edtDebito;
    QLineEdit *edtSaldoAtual;
    QPushButton *btnFluxoCaixa;
    QMenu *pmnFluxoCaixa;
    QCheckBox *chkbxAgrupar;
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

private:
    bool diaAtual();
    void ordenarDia(int coluna);
    void ordenarFormas(int coluna);

    CaixaDia m_caixa;
    bool m_exibido = false;
    documento::ModeloItens *m_modeloCaixa;
    documento::ModeloItens *m_modeloFormas;
};

} // namespace financeiro
