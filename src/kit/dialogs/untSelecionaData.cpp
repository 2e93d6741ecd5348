/*
 * Lets the user pick a start and an end date for a report. Every fresh showing puts both calendars
 * back on today and clears Confirmado; Imprimir sets it and closes the dialog, while a rejection
 * leaves it false. DataInicial and DataFinal read the calendars' current selection, so they still
 * give the chosen dates after the dialog has closed.
 */
#include "kit/dialogs/untSelecionaData.h"

#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MonthCalendar.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

QPointer<TfrmSelecionaData> frmSelecionaData;

TfrmSelecionaData::TfrmSelecionaData(QWidget *parent)
    : qel::QelForm(parent)
{
    setWindowTitle(QStringLiteral("Relatório"));
    setEscapeAction(EscapeAction::Close);

    auto *layout = new QVBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("Informe a Data inícial e final para gerar o relatório"), this);
    auto *grid = new QGridLayout(panel);
    PlannerCalendar1 = new qel::MonthCalendar(panel);
    PlannerCalendar2 = new qel::MonthCalendar(panel);
    grid->addWidget(new QLabel(QStringLiteral("Data Inícial"), panel), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Data Final"), panel), 0, 1);
    grid->addWidget(PlannerCalendar1, 1, 0);
    grid->addWidget(PlannerCalendar2, 1, 1);
    layout->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnImprimir = new qel::GlyphButton(QStringLiteral("Imprimir"), QStringLiteral("document-print"), this);
    btnFechar = new qel::GlyphButton(QStringLiteral("&Fechar"), QStringLiteral("window-close"), this);
    buttons->addWidget(btnImprimir);
    buttons->addWidget(btnFechar);
    layout->addLayout(buttons);

    connect(btnImprimir, &QPushButton::clicked, this, [this] {
        // Set before accept, so it is already true when exec returns.
        Confirmado = true;
        accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(this, &QDialog::rejected, this, [this] { Confirmado = false; });
}

QDate TfrmSelecionaData::DataInicial() const
{
    return PlannerCalendar1->selectedDate();
}

QDate TfrmSelecionaData::DataFinal() const
{
    return PlannerCalendar2->selectedDate();
}

void TfrmSelecionaData::showEvent(QShowEvent *event)
{
    qel::QelForm::showEvent(event);
    // Spontaneous events come from the window system, such as restoring a minimised window; a
    // reset then would throw away dates already chosen.
    if (event->spontaneous())
        return;
    Confirmado = false;
    const QDate hoje = QDate::currentDate();
    for (QCalendarWidget *calendar : {PlannerCalendar1, PlannerCalendar2}) {
        calendar->setSelectedDate(hoje);
        // Turns the page back too, in case the user had browsed to another month.
        calendar->setCurrentPage(hoje.year(), hoje.month());
    }
    PlannerCalendar1->setFocus();
}

bool TfrmSelecionaData::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a calendar goes on to the next control, as in the edits.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The isWidgetType test above makes this cast valid.
        auto *widget = static_cast<QWidget *>(watched);
        // The key goes to a widget inside the calendar, so ancestry is tested instead of comparing
        // with the calendar itself. With Shift or Ctrl held the key passes on.
        if (enter && key->modifiers() == Qt::NoModifier
            && (PlannerCalendar1->isAncestorOf(widget) || PlannerCalendar2->isAncestorOf(widget))) {
            focusNextChild();
            // Swallows the key, so the same Enter does not also act on the calendar or a button.
            return true;
        }
    }
    return qel::QelForm::eventFilter(watched, event);
}
