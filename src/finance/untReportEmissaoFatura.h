#pragma once
// TfrmReportEmissaoFatura: the printed invoice. One page per bill, grouped by
// due date, each bill twice: the company header and the bill's boxes, then a
// second copy with the company name turned up the left edge and the
// acceptance text. The picture of the invoice setting goes into both copies
// when it can be read.

#include "platform/report/Report.h"

#include <QString>

class QWidget;

namespace financeiro {

class TfrmReportEmissaoFatura {
public:
    explicit TfrmReportEmissaoFatura(QWidget *parent = nullptr) : m_parent(parent) {}

    // One row per bill of the invoice (:NUMERO), by due date and order.
    static QString sql();
    static qel::report::Report layout();

    // Looks the invoice up and previews it; false, and nothing shown, when it
    // has no bills or does not exist.
    bool Imprimir(const QString &numero);

private:
    QWidget *m_parent;
};

} // namespace financeiro
