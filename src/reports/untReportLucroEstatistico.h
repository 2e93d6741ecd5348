#pragma once
// TfrmReportLucroEstatistico: two months of sales compared per product (rows
// made in memory) and the products' profit list. Never shown.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "reports/EstatisticaRules.h"

#include <QObject>

#include <memory>

class QWidget;
namespace fb {
class Connection;
} // namespace fb

class TfrmReportLucroEstatistico : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportLucroEstatistico(QWidget *parent = nullptr);
    ~TfrmReportLucroEstatistico() override;

    // The months "1" to "12", the years and codes as typed, Tipo the item-type edit's text.
    void ImprimirComparativo(const QString &MesAtual, const QString &AnoAtual, const QString &MesDesejado,
                             const QString &AnoDesejado, const QString &Fornecedor, const QString &Produto,
                             const QString &Grupo, const QString &Tipo);
    void ImprimirPorProduto(const QString &Fornecedor, const QString &Produto, const QString &Grupo);

    // The sale items of one month, each net of its sale's discount.
    static QList<relatorios::ItemMes> lerMes(fb::Connection &conexao, const QString &fornecedor,
                                             const QString &produto, const QString &grupo, const QString &tipo,
                                             int mes, int ano);

    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }
    ds::ClientDataSet &ClienteRelatorio1() { return *m_produtos; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    std::unique_ptr<ds::ClientDataSet> m_produtos;
};
