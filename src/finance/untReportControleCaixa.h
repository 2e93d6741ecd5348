#pragma once
// The printed day of the cash book ("&Imprimir" of "Movimento de Caixa"):
// every row of the day (whatever account the window narrows to), plain or
// grouped by account, with the running balance of each row as the window
// computes it (date order, from the previous balance), the day's totals per
// payment form as two fixed-width blocks and the previous and current
// balances of the printed rows.
//
//   financeiro::TfrmReportControleCaixa relatorio(this);
//   relatorio.Imprimir(QDate(2024, 3, 5), agrupar);

#include "finance/CaixaDia.h"
#include "platform/report/DataSource.h"
#include "platform/report/ReportModel.h"

#include <QObject>

class QWidget;

namespace financeiro {

// The day's rows with every column of the day's list (SALDO the running
// balance, MES the month's name, RAZAO the company): what both printouts read.
qel::report::RowSet linhasDoDia(const CaixaDia &dia);

class TfrmReportControleCaixa : public QObject {
    Q_OBJECT
public:
    explicit TfrmReportControleCaixa(QWidget *parent = nullptr);

    // Reads the day (all accounts) and previews the chosen layout; printed
    // even when the day has no rows.
    void Imprimir(const QDate &dia, bool agrupado);

    // ---- its parts, for the preview and the tests
    static qel::report::Report layout(bool agrupado);
    // The report with its labels for the day (rows sorted by account when grouped).
    static qel::report::Report montar(const CaixaDia &dia, bool agrupado);
    // The two blocks of the summary: the payment forms, and their credits and debits.
    static QString blocoFormas(const CaixaDia &dia);
    static QString blocoValores(const CaixaDia &dia);
    // The day's rows in the order the layout prints them.
    static CaixaDia ordenado(CaixaDia dia, bool agrupado);

private:
    QWidget *m_parent;
};

} // namespace financeiro
