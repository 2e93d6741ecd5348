#pragma once
// TfrmReportTotalEstatistico: the statistics of a period's sales or stock
// entries, one row per product made in memory, and the cost of the sold
// quantities. Never shown: it builds its rows and previews a layout.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"

#include <QDate>
#include <QObject>

#include <memory>

class QWidget;

class TfrmReportTotalEstatistico : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportTotalEstatistico(QWidget *parent = nullptr);
    ~TfrmReportTotalEstatistico() override;

    // The texts as typed; Tipo is the item-type edit's text; TipoLancamento
    // 0 sales, 1 stock entries.
    void ImprimirEstatistico(const QString &DataInicial, const QString &DataFinal, const QString &Fornecedor,
                             const QString &Produto, const QString &Grupo, const QString &Tipo, int TipoLancamento);
    void ImprimirCustoEstoque(const QString &DataInicial, const QString &DataFinal, const QString &Fornecedor,
                              const QString &Produto, const QString &Grupo);

    struct Filtros {
        QDate inicial, final_;
        QString fornecedor, produto, grupo, tipo = QStringLiteral("0");
        int tipoLancamento = 0;
    };
    // The period's totals (quantity, value) and its detail rows.
    static relatorios::ConsultaRelatorio consultaTotais(const Filtros &filtros);
    static relatorios::ConsultaRelatorio consultaDetalhe(const Filtros &filtros);
    // Makes the statistics rows in ClienteRelatorio; false when no detail row came.
    bool montar(const Filtros &filtros);

    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }
    ds::ClientDataSet &clntdtstRelatorioCusto() { return *m_custo; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    std::unique_ptr<ds::ClientDataSet> m_custo;
};
