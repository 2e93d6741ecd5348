#pragma once
// TfrmReportPedidoCompra: the purchase order's printout. Never shown: it
// reads the order's items (by supplier name, then description) and previews
// them, one page per supplier, each with its own "Total  :". No rows, no
// preview.

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportPedidoCompra : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportPedidoCompra(QWidget *parent = nullptr);
    ~TfrmReportPedidoCompra() override;

    // The order's number as text; false when it has no rows to print.
    bool ImprimePedido(const QString &numero);

    const qel::report::Report &qckrpPedido() const { return m_relatorio; }
    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_relatorio;
};
