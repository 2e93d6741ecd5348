#pragma once
// TfrmReportFolhaPontoIndividual: the monthly time sheet, one sheet per
// employee, with a blank grid of the days to fill in by hand. Never shown:
// it builds the query and previews.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportFolhaPontoIndividual : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportFolhaPontoIndividual(QWidget *parent = nullptr);
    ~TfrmReportFolhaPontoIndividual() override;

    // Codigo: an employee code or empty (every employee); Mes and Ano as chosen.
    void Imprimir(const QString &Codigo, const QString &Mes, const QString &Ano);

    static relatorios::ConsultaRelatorio consulta(const QString &codigo);
    const qel::report::Report &RLReport1() const { return m_relatorio; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_relatorio;
};
