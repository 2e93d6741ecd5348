#pragma once
// TfrmPesquisaAvancadaOrcamento: "Pesquisa Avançada de Orçamentos", the
// counter's F9. Lists the sales (counter quotes included) of a period,
// optionally only those holding one product and only those of one status,
// with the lines of the sale under the cursor, and hands the chosen sale's
// number back. Both lists are read once into memory; the lines follow the
// cursor without querying. The period and status of the last search come
// back from "GridPesquisa.ini" [PESQUISA_ORCAMENTO].
//
// The counter calls it in one line (F9):
//   const qint64 numero = vendas::PesquisarVendaAvancada(this);   // 0: none chosen
//   if (numero > 0) CarregarVenda(QString::number(numero));

#include "platform/widgets/QelForm.h"

#include <QString>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cadastro {
class CampoPesquisa;
}
namespace qel {
class DataGrid;
class DateEdit;
} // namespace qel
namespace search {
class DetalhePorChave;
class GradePesquisa;
} // namespace search

namespace vendas {

// The search shown modally: the chosen sale's number, 0 when none was chosen.
qint64 PesquisarVendaAvancada(QWidget *parent);

} // namespace vendas

class TfrmPesquisaAvancadaOrcamento : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmPesquisaAvancadaOrcamento(QWidget *parent = nullptr);
    ~TfrmPesquisaAvancadaOrcamento() override;

    // The chosen sale's number as text; empty when none was chosen.
    QString NumeroVenda;

    // Reads both lists again for the period, status and product of the fields.
    void Pesquisar();

    void btbtnSelecionarClick();
    void btbtnPesquisarClick();

    qel::DateEdit *dtedtDataInicial;
    qel::DateEdit *dtedtDataFinal;
    cadastro::CampoPesquisa *m_produto;
    QLineEdit *cmbedtCodigoProduto;  // the code edit of m_produto
    QLineEdit *edtDescricaoProduto;
    QGroupBox *rdgrpStatus;
    QButtonGroup *m_status;
    qel::DataGrid *dbgrdDados;
    QLineEdit *edtTextoPesquisa;
    QPushButton *btbtnPesquisar;
    QPushButton *btbtnFechar;
    QPushButton *btbtnSelecionar;
    qel::DataGrid *dbgrdItens;

    search::GradePesquisa &vendas() { return *m_vendas; }
    search::DetalhePorChave &itens() { return *m_itens; }
    int statusSelecionado() const;
    void selecionarStatus(int indice);

protected:
    void showEvent(QShowEvent *event) override;
    bool canClose() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void produtoSaiu();
    void mostrarItens();
    void pesquisar(bool focoNoProduto);

    search::GradePesquisa *m_vendas;
    search::DetalhePorChave *m_itens;
    bool m_mostrado = false;
};
