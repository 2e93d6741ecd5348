#include "platform/widgets/DateEdit.h"

#include "platform/format/DisplayFormat.h"
#include "platform/widgets/Look.h"
#include "platform/widgets/MonthCalendar.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QScreen>
#include <QVBoxLayout>

namespace qel {

DateEdit::DateEdit(QWidget *parent)
    : MaskEdit(QString::fromLatin1(kDateMask), parent)
{
    m_action = addAction(themeIcon(QStringLiteral("view-calendar")), QLineEdit::TrailingPosition);
    m_action->setToolTip(QStringLiteral("Calendário"));
    connect(m_action, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    return fmt::parseDate(text()).value_or(QDate());
}

void DateEdit::setDate(const QDate &date)
{
    setText(fmt::formatDate(date));
}

QCalendarWidget *DateEdit::calendar()
{
    if (!m_calendar) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_calendar = new MonthCalendar(m_popup);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::clicked, this, &DateEdit::choose);
        connect(m_calendar, &QCalendarWidget::activated, this, &DateEdit::choose);
    }
    return m_calendar;
}

void DateEdit::showCalendar()
{
    QCalendarWidget *cal = calendar();
    const QDate current = date();
    cal->setSelectedDate(current.isValid() ? current : QDate::currentDate());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        if (at.y() + m_popup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    cal->setFocus();
}

void DateEdit::choose(const QDate &date)
{
    setDate(date);
    if (m_popup)
        m_popup->hide();
    setFocus();
    emit dateChosen(date);
}

} // namespace qel
