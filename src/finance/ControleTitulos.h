#pragma once
// The lists of the finance desk, "Controle de Contas a Receber" and
// "Controle de Contas a Pagar": one form for both sides. The titles filtered
// by status and by a due-date period, searched and sorted in the grid,
// overdue ones in red, four totals at the foot; the buttons open the title
// editor in its modes, and "Cancelar Baixa" reopens a title with its cash
// rows removed, in one transaction.
//
// The period button's text is the filter's state: every requery but the
// one after "Cancelar Baixa" drops an active period, and one date alone
// clears both.

#include "finance/TituloRules.h"
#include "platform/widgets/QelForm.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qel {
class CurrencyEdit;
class DataGrid;
class DateEdit;
}
namespace search {
class GradePesquisa;
}

namespace financeiro {

class ControleTitulos : public qel::QelForm {
    Q_OBJECT
public:
    ControleTitulos(Lado lado, QWidget *parent);
    ~ControleTitulos() override;

    void AbrirConsulta();
    void FiltrarSituacao();
    void AbrirLancamento(const QString &modo);
    void btbtnCancelaBaixaClick();
    void btbtnFiltroClick();

    Lado lado() const { return m_lado; }
    search::GradePesquisa &grade() const { return *m_grade; }
    // The status part and the period part of the last query.
    const QString &condicaoStatus() const { return m_status; }
    const QString &condicaoPeriodo() const { return m_periodo; }
    // The current title's number; empty when the list is empty.
    QString tituloAtual() const;

    QGroupBox *grpbxPesquisa;
    QLineEdit *edtTextoPesquisa;
    QPushButton *btbtnPesquisar;
    QButtonGroup *rdgrpExibe;
    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    QPushButton *btbtnFiltro;
    qel::DataGrid *dbgrdDados;
    qel::CurrencyEdit *crrncedtTotalPagar;
    qel::CurrencyEdit *crrncedtTotalPago;
    qel::CurrencyEdit *crrncedtTotalRestante;
    qel::CurrencyEdit *crrncedtTotalParcial;
    QPushButton *btbtnFechar;
    QPushButton *btbtnIncluir;
    QPushButton *btbtnAlterar;
    QPushButton *btbtnExcluir;
    QPushButton *btbtnBaixar;
    QPushButton *btbtnCancelaBaixa;

protected:
    void showEvent(QShowEvent *event) override;

private:
    Titulo linhaAtual() const;

    Lado m_lado;
    search::GradePesquisa *m_grade;
    QString m_lembrado;
    QString m_status;
    QString m_periodo;
    QString m_ordem;
    bool m_mostrado = false;
};

class TfrmControleContaReceber : public ControleTitulos {
    Q_OBJECT
public:
    explicit TfrmControleContaReceber(QWidget *parent = nullptr);
};

class TfrmControleContaPagar : public ControleTitulos {
    Q_OBJECT
public:
    explicit TfrmControleContaPagar(QWidget *parent = nullptr);
};

} // namespace financeiro
