#include "platform/widgets/Look.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStringList>
#include <QStyleOption>

namespace qel {

namespace {

class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        markFocus(option);
        // The styles' dotted or pale line is easily missed.
        if (element == PE_FrameFocusRect && option) {
            drawMark(painter, option->palette, option->rect, 1);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        // A list or grid without a current row would show nothing: its frame
        // takes the mark.
        if (element == PE_Frame && option && (option->state & State_HasFocus)
            && qobject_cast<const QAbstractScrollArea *>(widget))
            drawMark(painter, option->palette, option->rect, 1);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        markFocus(option);
        QProxyStyle::drawControl(element, option, painter, widget);
        // Some styles show a focused button only by a paler outline.
        if (element == CE_PushButton && option && (option->state & State_HasFocus))
            drawMark(painter, option->palette, option->rect, 3);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        markFocus(option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox && option && (option->state & State_HasFocus)) {
            const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
            if (combo && !combo->editable)
                drawMark(painter, option->palette, option->rect, 2);
        }
    }

private:
    static void drawMark(QPainter *painter, const QPalette &palette, const QRect &rect, int inset)
    {
        painter->save();
        painter->setPen(QPen(palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(rect).adjusted(inset, inset, -inset, -inset));
        painter->restore();
    }

    // The option is the painting widget's own copy: adding the flag makes the
    // base style draw the focus mark it keeps for keyboard focus changes.
    static void markFocus(const QStyleOption *option)
    {
        if (option && (option->state & State_HasFocus))
            const_cast<QStyleOption *>(option)->state |= State_KeyboardFocusChange;
    }
};

} // namespace

void applyProgramStyle()
{
    if (!qApp || dynamic_cast<ProgramStyle *>(QApplication::style()))
        return;
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
}

QLocale brazilianLocale()
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

QIcon themeIcon(const QString &name)
{
    static const bool themeReady = [] {
        // Headless and bare platforms only look in the resources.
        QStringList paths = QIcon::themeSearchPaths();
        const QStringList shared = QStandardPaths::locateAll(
            QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
        for (const QString &dir : shared)
            if (!paths.contains(dir))
                paths.append(dir);
        QIcon::setThemeSearchPaths(paths);
        const QString theme = QIcon::themeName();
        if (theme.isEmpty() || theme == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("breeze"));
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QStringLiteral("breeze"));
        return true;
    }();
    Q_UNUSED(themeReady);
    return QIcon::fromTheme(name);
}

} // namespace qel
