/*
 * Replaces the day and month names of QCalendarWidget with fixed Portuguese abbreviations. Day
 * names are painted by a delegate wrapped around the view's own; month names are written onto the
 * month button and its menu entries. The base class rewrites those month texts itself, so
 * relabelMonths() runs at construction and again after a page change, a locale change or a show.
 * The inner widgets are looked up by Qt's object names, and one that is not found is simply left
 * alone.
 */
#include "platform/widgets/MonthCalendar.h"

#include "platform/widgets/Look.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace qel {

namespace {

// Paints the row of day names with the calendar's texts; the days themselves
// are left to the calendar's own delegate.
class HeaderDelegate : public QAbstractItemDelegate {
public:
    // `days` is the delegate the view had before. It is borrowed: setItemDelegate() neither owns
    // nor deletes delegates, so it stays usable for forwarding.
    HeaderDelegate(MonthCalendar *calendar, QAbstractItemDelegate *days)
        : QAbstractItemDelegate(calendar)
        , m_calendar(calendar)
        , m_days(days)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Row 0 holds the day names only while the horizontal header is on; without it that row is
        // already days and must go to the calendar's delegate.
        if (index.row() != 0 || m_calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader) {
            m_days->paint(painter, option, index);
            return;
        }
        painter->save();
        // Background, font and text colour come from the model, so the formats set on the calendar
        // still apply; the option's palette fills in where the model gives no colour.
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, background.canConvert<QBrush>() ? background.value<QBrush>()
                                                                         : option.palette.base());
        const QVariant font = index.data(Qt::FontRole);
        if (font.canConvert<QFont>())
            painter->setFont(font.value<QFont>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        painter->setPen(foreground.canConvert<QColor>() ? foreground.value<QColor>()
                                                        : option.palette.color(QPalette::Text));
        painter->drawText(option.rect, Qt::AlignCenter, m_calendar->dayHeader(index.column()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_days->sizeHint(option, index);
    }

private:
    MonthCalendar *m_calendar;
    QAbstractItemDelegate *m_days;
};

// Null when the calendar has no child of that name, so the callers test the result.
QToolButton *monthButton(const QCalendarWidget *calendar)
{
    return calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
}

} // namespace

MonthCalendar::MonthCalendar(QWidget *parent)
    : QCalendarWidget(parent)
{
    // The locale goes first, because a locale change may bring its own first weekday (Sunday in
    // Brazil) and undo the Monday set next.
    setLocale(brazilianLocale());
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(true);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    QTextCharFormat weekend;
    weekend.setForeground(Qt::red);
    setWeekdayTextFormat(Qt::Saturday, weekend);
    setWeekdayTextFormat(Qt::Sunday, weekend);
    if (auto *view = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview")))
        view->setItemDelegate(new HeaderDelegate(this, view->itemDelegate()));
    connect(this, &QCalendarWidget::currentPageChanged, this, &MonthCalendar::relabelMonths);
    relabelMonths();
}

QString MonthCalendar::dayAbbreviation(Qt::DayOfWeek day)
{
    static const char *const names[] = {"seg", "ter", "qua", "qui", "sex", "sáb", "dom"};
    // Qt counts Monday as 1 and Sunday as 7, and the clamp keeps the index inside the table: 0
    // gives "seg", 9 gives "dom". The "á" of "sáb" is why this reads UTF-8.
    return QString::fromUtf8(names[qBound(1, int(day), 7) - 1]);
}

QString MonthCalendar::monthAbbreviation(int month)
{
    static const char *const names[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
    return QString::fromLatin1(names[qBound(1, month, 12) - 1]);
}

QString MonthCalendar::dayHeader(int column) const
{
    // Week numbers, when shown, take column 0 and push the days one column to the right.
    const int first = verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    // Zero-based for the modulo, then back to 1..7. With Monday first, column 5 gives (0 + 5) % 7
    // + 1 = 6, "sáb"; with Sunday first, column 1 gives (6 + 1) % 7 + 1 = 1, "seg".
    const int day = (int(firstDayOfWeek()) - 1 + column - first) % 7 + 1;
    return dayAbbreviation(Qt::DayOfWeek(day));
}

QString MonthCalendar::monthButtonText() const
{
    const QToolButton *button = monthButton(this);
    return button ? button->text() : QString();
}

QStringList MonthCalendar::monthMenuTexts() const
{
    QStringList texts;
    if (const QToolButton *button = monthButton(this); button && button->menu())
        for (const QAction *action : button->menu()->actions())
            texts << action->text();
    return texts;
}

bool MonthCalendar::event(QEvent *event)
{
    // The base class goes first: relabelling before it would let its own month names win.
    const bool handled = QCalendarWidget::event(event);
    // The calendar writes the locale's month names again on these.
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::Show)
        relabelMonths();
    return handled;
}

void MonthCalendar::relabelMonths()
{
    QToolButton *button = monthButton(this);
    if (!button)
        return;
    button->setText(monthAbbreviation(monthShown()));
    if (QMenu *menu = button->menu()) {
        const QList<QAction *> actions = menu->actions();
        // Relies on the menu listing January first, so action 0 becomes "jan"; entries beyond the
        // twelfth keep their text.
        for (int i = 0; i < actions.size() && i < 12; ++i)
            actions.at(i)->setText(monthAbbreviation(i + 1));
    }
}

} // namespace qel
