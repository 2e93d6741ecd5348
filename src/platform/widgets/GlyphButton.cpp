#include "platform/widgets/GlyphButton.h"

#include "platform/widgets/Look.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace qel {

GlyphButton::GlyphButton(const QString &caption, const QString &iconName, QWidget *parent)
    : QPushButton(caption, parent)
{
    setIconSize(QSize(32, 32));
    setMinimumHeight(44);
    setGlyph(iconName);
}

void GlyphButton::setGlyph(const QString &iconName)
{
    setIcon(iconName.isEmpty() ? QIcon() : themeIcon(iconName));
}

QString functionKeyCaption(int key, const QString &text)
{
    return QStringLiteral("F%1 - %2").arg(key - Qt::Key_F1 + 1).arg(text);
}

int functionKeyOf(const QString &caption)
{
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    plain = plain.trimmed();
    static const QRegularExpression leading(QStringLiteral("^F(\\d{1,2})(?!\\d)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bracketed(QStringLiteral("\\(F(\\d{1,2})\\)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = leading.match(plain);
    if (!match.hasMatch())
        match = bracketed.match(plain);
    if (!match.hasMatch())
        return 0;
    const int n = match.captured(1).toInt();
    return n >= 1 && n <= 12 ? Qt::Key_F1 + n - 1 : 0;
}

QAbstractButton *functionKeyButton(QWidget *root, int key)
{
    if (!root || key < Qt::Key_F1 || key > Qt::Key_F12)
        return nullptr;
    const auto buttons = root->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        if (button->isVisibleTo(root) && button->isEnabled() && functionKeyOf(button->text()) == key)
            return button;
    }
    return nullptr;
}

bool pressFunctionKey(QWidget *root, int key)
{
    QAbstractButton *button = functionKeyButton(root, key);
    if (!button)
        return false;
    button->click();
    return true;
}

GlyphButton *namedButton(QWidget *parent, const char *name, const QString &caption, const char *iconName)
{
    auto *button = new GlyphButton(caption, QString::fromLatin1(iconName), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace qel
