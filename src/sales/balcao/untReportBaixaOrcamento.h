#pragma once
// TfrmReportBaixaOrcamento: "Vendas Realizadas", the printout of the day's
// sales totals. Never shown: ImprimirBaixa fills the three text blocks of
// the totals per payment form and previews the list of the day's sales with
// their sum and count.

#include "platform/report/ReportModel.h"

#include <QObject>

class QWidget;

namespace ds {
class ClientDataSet;
}

class TfrmReportBaixaOrcamento : public QObject {
    Q_OBJECT
public:
    // The day form's two sets: its sales and its totals per payment form.
    TfrmReportBaixaOrcamento(const ds::ClientDataSet &vendas, const ds::ClientDataSet &pagamentos,
                             QWidget *parent = nullptr);
    ~TfrmReportBaixaOrcamento() override;

    // The day as the date field shows it; the second totals are printed only
    // while their column is shown.
    void ImprimirBaixa(const QString &dia, bool mostrarTotal2);

    // The layout with the day's texts, as ImprimirBaixa previews it.
    qel::report::Report qckrpRelatorioNormal(const QString &dia, bool mostrarTotal2) const;

private:
    const ds::ClientDataSet &m_vendas;
    const ds::ClientDataSet &m_pagamentos;
    QWidget *m_parent;
};
