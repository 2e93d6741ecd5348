#pragma once
// TfrmImprimirCarne: the payment booklet of a sale or a service order, in
// the template the settings choose ("Carne.fr3" or, with carnelaser
// "LASER", "carnelaser.fr3"), loaded from the report folder (the built-in
// layout when the file is missing or not ours) and previewed. Never shown:
// created for one call.

#include "platform/report/template/TemplateReport.h"
#include "sales/impressao/CarneRules.h"

#include <QObject>

#include <memory>

class QWidget;

class TfrmImprimirCarne : public QObject {
    Q_OBJECT
public:
    explicit TfrmImprimirCarne(QWidget *parent = nullptr);
    ~TfrmImprimirCarne() override;

    // Origem "VENDA" (the sale number) or "OS" (the service order's number).
    // Nothing is shown when there are no receivables (with "carnelaser.fr3",
    // also without a company row).
    void ImprimirCarne(const QString &numero, const QString &origem = QStringLiteral("VENDA"));
    // The booklet ready to show; nullptr when there is nothing to print. The
    // rows it reads belong to this form. `mensagem` gets the template's load
    // message ("" when none).
    std::unique_ptr<qel::report::TemplateReport> Preparar(const QString &numero, const QString &origem,
                                                         QString *mensagem = nullptr);
    // "Editar Relatório de Carnê": the designer on the chosen template.
    void EditarRelatorio();

    // The template file the settings choose now.
    static QString ArquivoModelo();

private:
    QWidget *m_parent;
    documento::LinhasImpressao m_registros;
};
