#pragma once
// TfrmReportImprimeRecibo: prints a stored sale. Never shown: the caller
// creates it, calls ImprimirRecibo (the receipt, in the printout kind of the
// settings or of the print-format question) or ImprimirFicha (the item
// tickets) with the sale number as text, and frees it.
//
// Kinds: "0" cupom (the 80 mm page layout when Bematech is "S"; otherwise
// the text receipt, on the port when print_padrao is exactly "LPT1", else on
// the printer of that name), "1" formulário (model 1 or 2 by
// MODELO_FORM_VENDA), "2" detalhado duplo, "3" formulário on the short sheet
// (from the settings; orcamento_cupom "3" also puts the asked "1" on it).

#include "kit/dialogs/untPergunta.h"
#include "kit/documento/LinhasImpressao.h"
#include "platform/report/ReportModel.h"

#include <QObject>

class QWidget;

class TfrmReportImprimeRecibo : public QObject, public PrintKindTarget {
    Q_OBJECT
public:
    explicit TfrmReportImprimeRecibo(QWidget *parent = nullptr);
    ~TfrmReportImprimeRecibo() override;

    void ImprimirRecibo(const QString &numero);
    // The tickets of the sale's items not ticketed yet (IMP_INTERNA empty),
    // to IMP_FICHA. True when they were printed (or there were none); false
    // after a message. It marks nothing: the caller does, on true only.
    bool ImprimirFicha(const QString &numero);

    // The layouts as built (the page of the form models is set per printout).
    const qel::report::Report &qckrpRelatorioModelo1() const { return m_modelo1; }
    const qel::report::Report &qckrpRelatorioModelo2() const { return m_modelo2; }
    const qel::report::Report &rlrprtRelatorioDuplo() const { return m_duplo; }
    const qel::report::Report &rlrprtCupom1() const { return m_cupom; }

private:
    bool imprimirTipo(const QString &tipo, const QString &numero, bool folhaRazao, int copias);
    bool imprimirCupom(const QString &numero, int copias);
    bool imprimirFormulario(const QString &numero, bool folhaRazao, int copias);
    bool imprimirDuplo(const QString &numero, int copias);
    bool semLinhas(const documento::LinhasImpressao &linhas, const QString &numero);
    bool mostrar(const qel::report::Report &relatorio, const documento::LinhasImpressao &linhas, bool imediato,
                 const QString &impressora = {});

    QWidget *m_parent;
    qel::report::Report m_modelo1, m_modelo2, m_duplo, m_cupom;
};
