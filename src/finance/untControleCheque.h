#pragma once
// "Controle de Cheques": the cheque register's list with its filters (the
// situation, the customer, the bearer, a date period on one of three
// columns whose button is the toggle), the total, the editor's commands and
// the deposit list of what is listed.

#include "finance/Cheques.h"
#include "platform/widgets/QelForm.h"

class QButtonGroup;
class QComboBox;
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

class TfrmControleCheque : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleCheque(QWidget *parent = nullptr);
    ~TfrmControleCheque() override;

    // "Cliente" and "Portador" from the stored cheques, every filter empty.
    void CarregarFiltros();
    // The list under the filters; the period goes on only from "Filtrar"
    // with both dates, any other listing turns it off.
    void AbrirConsulta();
    void btbtnFiltrarClick();
    void AbrirCadastro(bool novo);
    void btbtnExcluirClick();
    // The deposit list; false when there was nothing to show.
    bool btbtnGerarBorderoClick();

    search::GradePesquisa &grade() const { return *m_grade; }
    // The filter of the last listing, its query the deposit list's.
    const FiltroCheque &filtro() const { return m_filtro; }

    QComboBox *cmbbxSituacao;
    QComboBox *cmbbxCliente;
    QComboBox *cmbbxPortador;
    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    QButtonGroup *rdgrpColuna;
    QPushButton *btbtnFiltrar;
    qel::DataGrid *dbgrdCheques;
    qel::CurrencyEdit *crrncedtTotal;
    QPushButton *btbtnNovo;
    QPushButton *btbtnAlterar;
    QPushButton *btbtnExcluir;
    QPushButton *btbtnGerarBordero;
    QPushButton *btbtnFechar;

protected:
    void showEvent(QShowEvent *event) override;

private:
    search::GradePesquisa *m_grade;
    FiltroCheque m_filtro;
    bool m_pedidoFiltro = false;
    bool m_mostrado = false;
};

} // namespace financeiro
