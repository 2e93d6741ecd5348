#pragma once
// TfrmPesquisaAvancadaOrdemServico: "Pesquisa de Ordem de Serviço", the
// service-order form's "Buscar O. S.". Lists the orders of a period, of one
// customer (by code or CPF/CNPJ) and of one status, read once into memory,
// and hands the chosen order's number back. The period and status of the
// last search come back from "GridPesquisa.ini" [PESQUISA_ORDEMSERVICO].
//
//   const QString numero = vendas::PesquisarOrdemServicoAvancada(this); // empty: none chosen

#include "platform/widgets/QelForm.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qel {
class DataGrid;
class DateEdit;
class SearchEdit;
} // namespace qel
namespace search {
class GradePesquisa;
}

namespace vendas {

// The search shown modally and freed: the chosen order's number, empty when none.
QString PesquisarOrdemServicoAvancada(QWidget *parent);

} // namespace vendas

class TfrmPesquisaAvancadaOrdemServico : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmPesquisaAvancadaOrdemServico(QWidget *parent = nullptr);
    ~TfrmPesquisaAvancadaOrdemServico() override;

    // The chosen order's number as text; empty when none was chosen.
    QString NumeroOS;

    // Reads the list again for the period, customer and status of the fields.
    void Pesquisar();

    void cmbedtCodigoClienteButtonClick();
    bool cmbedtCodigoClienteExit(); // false: not found, said, focus back
    void btbtnPesquisarClick();
    void btbtnSelecionarClick();

    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    qel::SearchEdit *cmbedtCodigoCliente;
    QLineEdit *edtNomeCliente;
    QGroupBox *rdgrpStatus;
    QButtonGroup *m_status;
    qel::DataGrid *dbgrdDados;
    QLineEdit *edtTextoPesquisa;
    QPushButton *btbtnPesquisar;
    QPushButton *btbtnSelecionar;
    QPushButton *btbtnFechar;

    search::GradePesquisa &ordens() { return *m_ordens; }
    int statusSelecionado() const;
    void selecionarStatus(int indice);

protected:
    void showEvent(QShowEvent *event) override;
    bool canClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    search::GradePesquisa *m_ordens;
    bool m_mostrado = false;
};
