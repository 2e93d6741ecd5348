#pragma once
// The program's month calendar (the date edit's drop-down, the period
// dialogs): Monday first, Portuguese abbreviations of its own ("seg" ..
// "dom", "jan" .. "dez") whatever the system's locale data spells, and the
// weekend in red.

#include <QCalendarWidget>

namespace qel {

class MonthCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit MonthCalendar(QWidget *parent = nullptr);

    static QString dayAbbreviation(Qt::DayOfWeek day); // "seg" .. "dom"
    static QString monthAbbreviation(int month);       // "jan" .. "dez"

    // What the header shows over a column of days.
    QString dayHeader(int column) const;
    // What the month button and its menu show.
    QString monthButtonText() const;
    QStringList monthMenuTexts() const;

protected:
    bool event(QEvent *event) override;

private:
    void relabelMonths();
};

} // namespace qel
