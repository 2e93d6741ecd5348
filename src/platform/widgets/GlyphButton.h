#pragma once
// Large buttons with a theme glyph, and the caption convention that ties a
// button to a function key: "F5 - Incluir Novo", "F2 Buscar" or
// "Fechar Venda (F4)".

#include <QPushButton>

class QWidget;
class QAbstractButton;

namespace qel {

class GlyphButton : public QPushButton {
    Q_OBJECT
public:
    // iconName: a freedesktop icon name ("document-new", "document-save").
    explicit GlyphButton(const QString &caption, const QString &iconName = {}, QWidget *parent = nullptr);

    void setGlyph(const QString &iconName);
};

// A button of a form's own with its object name, that Enter on another
// control never presses (not an auto-default button).
GlyphButton *namedButton(QWidget *parent, const char *name, const QString &caption, const char *iconName);

// "F5 - Incluir Novo" for (Qt::Key_F5, "Incluir Novo").
QString functionKeyCaption(int key, const QString &text);

// The function key a caption names (Qt::Key_F1..Qt::Key_F12), or 0: the caption
// begins with it ("F5 - ...", "F2 ", "&F3 ..."; "F1" is not "F10") or ends in it
// between brackets ("Fechar Venda (F4)").
int functionKeyOf(const QString &caption);

// The first button under `root` (in creation order) that is shown, enabled and
// named for `key`.
QAbstractButton *functionKeyButton(QWidget *root, int key);

// Clicks that button; false when there is none.
bool pressFunctionKey(QWidget *root, int key);

} // namespace qel
