#pragma once
// TfrmReportTabelaPreco: the price table's report form. Never shown: it builds
// the query, fills its dataset and previews one of its two layouts.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportTabelaPreco : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportTabelaPreco(QWidget *parent = nullptr);
    ~TfrmReportTabelaPreco() override;

    // Ordem: 0 "Código", 1 "Descrição"; Agrupar: 1 or 0; Grupo: a group's
    // description or empty (all groups). A group chosen without grouping is ignored.
    void Imprimir(int Ordem, int Agrupar, const QString &Grupo);

    // The query Imprimir runs, with its parameter.
    static relatorios::ConsultaRelatorio consulta(int ordem, bool agrupar, const QString &grupo);
    // Its text and the group it binds (for tests and the benchmark).
    static QString montarConsulta(int ordem, bool agrupar, const QString &grupo, QString *parametroGrupo);

    ds::ClientDataSet &ClienteRelatorio() { return *m_cliente; }
    const qel::report::Report &qckrpEstoqueNormal() const { return m_normal; }
    const qel::report::Report &qckrpEstoqueAgrupado() const { return m_agrupado; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_normal;
    qel::report::Report m_agrupado;
};
