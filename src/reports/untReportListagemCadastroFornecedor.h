#pragma once
// TfrmReportListagemCadastroFornecedor: the supplier listing's report form.
// Never shown: it builds the query and previews one of its two layouts.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportListagemCadastroFornecedor : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportListagemCadastroFornecedor(QWidget *parent = nullptr);
    ~TfrmReportListagemCadastroFornecedor() override;

    // Codigo: a supplier code or empty (all); Ordem "0" code, "1" name;
    // Layout "0" complete, "1" short.
    void Imprimir(const QString &Codigo, const QString &Ordem, const QString &Layout);

    static relatorios::ConsultaRelatorio consulta(const QString &codigo, const QString &ordem);

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_completo;
    qel::report::Report m_simplificado;
};
