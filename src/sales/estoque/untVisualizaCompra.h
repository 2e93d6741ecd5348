#pragma once
// TfrmVisualizaCompra: a product's purchase and sales history (read only).
// The opener sets CodigoProduto and DescricaoProduto, then shows it; the
// lists and totals come from vendas::HistoricoProduto.

#include "platform/widgets/QelForm.h"
#include "sales/estoque/HistoricoProduto.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace ds {
class TableModel;
}
namespace qel {
class CurrencyEdit;
class DataGrid;
} // namespace qel

class TfrmVisualizaCompra : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmVisualizaCompra(QWidget *parent = nullptr);
    ~TfrmVisualizaCompra() override;

    QString CodigoProduto;
    QString DescricaoProduto;

    // Reads the lists and fills the totals (done when the form is shown).
    void Carregar();
    const vendas::HistoricoProduto &historico() const { return m_historico; }

    QTabWidget *pgctrlHistorico;
    QLabel *edtDescricao;
    qel::DataGrid *dbgrdDados;
    qel::CurrencyEdit *crrncedtPrecoMedio;
    qel::CurrencyEdit *crrncedtTotalComprado;
    QPushButton *btbtnFechar;
    QLabel *edtDescricao1;
    qel::DataGrid *DBGrid1;
    qel::CurrencyEdit *crrncedtPrecoMedio1;
    qel::CurrencyEdit *crrncedtTotalVendido;
    QPushButton *BitBtn1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    vendas::HistoricoProduto m_historico;
    ds::TableModel *m_modeloCompras;
    ds::TableModel *m_modeloVendas;
    bool m_carregado = false;
};

// The global instance while one is open (the old program's variable).
extern TfrmVisualizaCompra *frmVisualizaCompra;
