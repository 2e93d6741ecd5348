#pragma once
// TfrmControleBaixaOrcamento: "Controle de Baixa de Vendas" (Movimento >
// Consulta de Venda). The sales of one day, whatever their status, with their
// sum and count; their totals per payment form in two columns ("Valor Total"
// for the lines of type "N", "Valor Total 2" for the others, shown by Ctrl+E);
// the lines of a sale on a double click; "Vendas Realizadas" printed; the
// booklet of the sale under the cursor printed or its template edited.

#include "platform/widgets/QelForm.h"

#include <QList>

#include <memory>

class QAction;
class QLabel;
class QPushButton;

namespace ds {
class ClientDataSet;
class TableModel;
} // namespace ds
namespace qel {
class CurrencyEdit;
class DataGrid;
class DateEdit;
} // namespace qel

class TfrmControleBaixaOrcamento : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmControleBaixaOrcamento(QWidget *parent = nullptr);
    ~TfrmControleBaixaOrcamento() override;

    // The "Valor Total 2" column is shown.
    bool MostrarTotal2 = false;

    void btbtnLocalizarClick();  // "Visualizar"
    void TotalizarPagamentos();  // for the date in the field
    void AlternarTotal2();       // Ctrl+E
    void btbtnImprimirClick();
    void btbtnCarneClick();
    void EditarRelatorioCarne();
    void dbgrdItensDblClick();   // the lines of the sale under the cursor

    ds::ClientDataSet &clntdtstItens() { return *m_itens; }
    ds::ClientDataSet &clntdtstPagamento() { return *m_pagamento; }

    qel::DateEdit *dtedtDataInicial;
    QPushButton *btbtnLocalizar;
    qel::DataGrid *dbgrdItens;
    qel::CurrencyEdit *crrncedtTotal;
    qel::CurrencyEdit *crrncedtTotalOrcamento;
    qel::DataGrid *dbgrdPagamento;
    QPushButton *btbtnFechar;
    QPushButton *btbtnImprimir;
    QPushButton *btbtnCarne;
    QAction *mniEditarCarne;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mostrarVendas(std::unique_ptr<ds::ClientDataSet> vendas);
    void mostrarTotal2(bool mostrar);

    std::unique_ptr<ds::ClientDataSet> m_itens;
    std::unique_ptr<ds::ClientDataSet> m_pagamento;
    ds::TableModel *m_modeloItens = nullptr;
    ds::TableModel *m_modeloPagamento = nullptr;
    bool m_mostrado = false;
};
