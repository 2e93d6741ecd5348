#pragma once
// Date edit: the masked "dd/mm/yyyy" edit of the old forms with a calendar
// button that drops a Portuguese month calendar. A blank date is allowed and
// reads as a null QDate.

#include "platform/widgets/MaskEdit.h"

#include <QDate>

class QAction;
class QCalendarWidget;
class QFrame;

namespace qel {

class DateEdit : public MaskEdit {
    Q_OBJECT
public:
    static constexpr const char *kDateMask = "!99/99/9999;1; ";

    explicit DateEdit(QWidget *parent = nullptr);

    // Null when blank or not a real date.
    QDate date() const;
    // A null date blanks the edit.
    void setDate(const QDate &date);
    bool hasValidDate() const { return date().isValid(); }

    // The drop-down calendar, made on first use.
    QCalendarWidget *calendar();
    void showCalendar();
    QAction *calendarAction() const { return m_action; }

signals:
    void dateChosen(const QDate &date);

private:
    void choose(const QDate &date);

    QAction *m_action = nullptr;
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace qel
