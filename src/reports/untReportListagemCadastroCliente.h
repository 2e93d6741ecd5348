#pragma once
// TfrmReportListagemCadastroCliente: the customer listing's report form.
// Never shown: it builds the query and previews one of its three layouts.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportListagemCadastroCliente : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportListagemCadastroCliente(QWidget *parent = nullptr);
    ~TfrmReportListagemCadastroCliente() override;

    // Codigo: a customer code or empty (all); Ordem "0" code, "1" name;
    // Layout "0" complete, "1" short, "2" code, name and city; Status "0"
    // all, "1" released, "2" blocked; Cidade: part of the city, or empty.
    void Imprimir(const QString &Codigo, const QString &Ordem, const QString &Layout, const QString &Status,
                  const QString &Cidade);

    static relatorios::ConsultaRelatorio consulta(const QString &codigo, const QString &ordem, const QString &status,
                                                  const QString &cidade);

    const qel::report::Report &quckrpRelatorioClienteCompleto() const { return m_completo; }

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_completo;
    qel::report::Report m_simplificado;
    qel::report::Report m_cidade;
};
