#pragma once
// TfrmReportAniversariante: the birthday and contract-start listing's report
// form. Never shown: it builds the query and previews one of its two layouts.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QDate>
#include <QObject>

#include <memory>

class QWidget;

class TfrmReportAniversariante : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportAniversariante(QWidget *parent = nullptr);
    ~TfrmReportAniversariante() override;

    // DataIni, DataFim: the period (both valid) or null (the month counts);
    // Ordem "0" code, "1" name, "2" date; Status "0" all, "1" released, "2"
    // blocked; TipoCliente 0 contract, 1 without contract, -1 birthdays;
    // Listagem 0 contracts, 1 birthdays; Mes: the month's name.
    void Imprimir(const QDate &DataIni, const QDate &DataFim, const QString &Ordem, const QString &Status,
                  const QString &Titulo, int TipoCliente, int Listagem, const QString &Mes);

    static relatorios::ConsultaRelatorio consulta(const QDate &dataIni, const QDate &dataFim, const QString &ordem,
                                                  const QString &status, int tipoCliente, int listagem,
                                                  const QString &mes);
    // "Período : ... até ..." with both dates, else "Mês : " and the month.
    static QString textoPeriodo(const QDate &dataIni, const QDate &dataFim, const QString &mes);

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_simplificado;
    qel::report::Report m_aniversario;
};
