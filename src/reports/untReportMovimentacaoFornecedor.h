#pragma once
// TfrmReportMovimentacaoFornecedor: what moved of each supplier's products in
// a period, sale items and stock-document items merged per product in
// memory. Never shown.

#include "platform/dataset/ClientDataSet.h"
#include "reports/EstatisticaRules.h"

#include <QDate>
#include <QObject>

#include <memory>

class QWidget;
namespace fb {
class Connection;
} // namespace fb

class TfrmReportMovimentacaoFornecedor : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportMovimentacaoFornecedor(QWidget *parent = nullptr);
    ~TfrmReportMovimentacaoFornecedor() override;

    // The texts as typed; Tipo is the item-type edit's text.
    void Imprimir(const QString &DataInicial, const QString &DataFinal, const QString &Fornecedor, const QString &Tipo);

    // The period's items in date order (a day's items by product, then by
    // document: the later document gives the last price).
    static QList<relatorios::ItemMovimento> lerVendas(fb::Connection &conexao, const QDate &inicial,
                                                      const QDate &final_, const QString &fornecedor,
                                                      const QString &tipo);
    // Stock documents of every kind; an item without a price at the product's cost.
    static QList<relatorios::ItemMovimento> lerCompras(fb::Connection &conexao, const QDate &inicial,
                                                       const QDate &final_, const QString &fornecedor,
                                                       const QString &tipo);

    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
};
