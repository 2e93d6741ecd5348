#pragma once
// TfrmReportListagemCadastroProduto: the product listing's report form, with
// its four layouts (complete or short, grouped by product group or not), and
// TfrmReportListagemProdutoResumido, the short listing by group and supplier.
// Never shown: they build the query and preview.

#include "kit/impressao/RelatorioConsulta.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/ReportModel.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmReportListagemCadastroProduto : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportListagemCadastroProduto(QWidget *parent = nullptr);
    ~TfrmReportListagemCadastroProduto() override;

    // Produto, Grupo: codes or empty (all); Agrupar "0" grouped, "1" not;
    // Layout "0" complete, "1" short; Ordem "0" code, "1" description;
    // Ativo "0" all, "1" released, "2" blocked.
    void Imprimir(const QString &Produto, const QString &Grupo, const QString &Agrupar, const QString &Layout,
                  const QString &Ordem, const QString &Ativo);

    static relatorios::ConsultaRelatorio consulta(const QString &produto, const QString &grupo, bool agrupar,
                                                  const QString &ordem, const QString &ativo);
    // The layout Imprimir uses, by grouping and layout index.
    const qel::report::Report &layout(bool agrupar, bool completo) const;

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_layouts[2][2]; // [grouped][complete]
};

class TfrmReportListagemProdutoResumido : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportListagemProdutoResumido(QWidget *parent = nullptr);
    ~TfrmReportListagemProdutoResumido() override;

    // Fornecedor, Grupo: codes or empty (all); Ordem "0" code, "1"
    // description; Ativo "0" all, "1" released, "2" blocked.
    void Imprimir(const QString &Fornecedor, const QString &Grupo, const QString &Ordem, const QString &Ativo);

    static relatorios::ConsultaRelatorio consulta(const QString &fornecedor, const QString &grupo,
                                                  const QString &ordem, const QString &ativo);

private:
    QWidget *m_parent;
    std::unique_ptr<ds::ClientDataSet> m_cliente;
    qel::report::Report m_relatorio;
};
