#pragma once
// TfrmReportImprimeOrcamento: prints a stored stand-alone quote or order.
// Never shown: the quote form creates it, calls ImprimirOrcamento with the
// quote number as text, and frees it.
//
// Kinds: "0" text ("LPT1" in print_padrao: the port, else the text printer
// of that name), "1" the page form (previewed with ver_recibo "S", else
// printed at once; the short sheet when the sales setting orcamento_cupom is
// "3"), "2" the template "Orcamento.fr3", "3" the template "Pedido.fr3".
// Asking (seleciona_tipo_impressao "S"), the question comes back after each
// printout until "Cancelar"; otherwise orcamentoavulso_cupom prints once.
//
// EditarLayout("ORCAMENTO" | "PEDIDO") opens the designer on the template;
// the print-format question's right-click entries reach it through
// InstalarEditorLayoutOrcamento.

#include "kit/dialogs/untPergunta.h"
#include "platform/report/ReportModel.h"

#include <QObject>

class QWidget;

class TfrmReportImprimeOrcamento : public QObject, public PrintKindTarget {
    Q_OBJECT
public:
    explicit TfrmReportImprimeOrcamento(QWidget *parent = nullptr);
    ~TfrmReportImprimeOrcamento() override;

    void ImprimirOrcamento(const QString &numero);
    void EditarLayout(const QString &modelo);

    // The page form as built (its page is set per printout).
    const qel::report::Report &qckrpRelatorio() const { return m_formulario; }

    // The template file of a layout name ("" for any other name).
    static QString ArquivoLayout(const QString &modelo);

private:
    bool imprimirTipo(const QString &tipo, const QString &numero, bool folhaRazao);
    bool imprimirTexto(const QString &numero);
    bool imprimirFormulario(const QString &numero, bool folhaRazao);
    bool imprimirModelo(const QString &numero, bool pedido);

    QWidget *m_parent;
    qel::report::Report m_formulario;
};

// Makes the print-format question's "Editar layout do Orçamento" and "Editar
// layout do Pedido" open the designer (on a printing form of their own).
void InstalarEditorLayoutOrcamento();
