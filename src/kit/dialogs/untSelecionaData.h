#pragma once
// The period of a report: two month calendars that start on today.

#include "platform/widgets/MonthCalendar.h"
#include "platform/widgets/QelForm.h"

#include <QDate>
#include <QPointer>

class QPushButton;

class TfrmSelecionaData : public qel::QelForm {
    Q_OBJECT
public:
    explicit TfrmSelecionaData(QWidget *parent = nullptr);

    // True only when the dialog was left with "Imprimir".
    bool Confirmado = false;

    QDate DataInicial() const;
    QDate DataFinal() const;

    qel::MonthCalendar *PlannerCalendar1; // start
    qel::MonthCalendar *PlannerCalendar2; // end
    QPushButton *btnImprimir;
    QPushButton *btnFechar;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern QPointer<TfrmSelecionaData> frmSelecionaData;
