#pragma once
// What every widget of the kit shares: the Brazilian locale, theme icons and
// the program's style.

#include <QIcon>
#include <QLocale>
#include <QString>

namespace qel {

// pt_BR: decimal comma, Portuguese month and day names.
QLocale brazilianLocale();

// An icon of the desktop theme by its freedesktop name ("edit-find"); breeze
// stands in when the platform names no theme (headless runs, bare X sessions).
QIcon themeIcon(const QString &name);

// The desktop's style with the program's own rules on top: password edits
// echo "*", and the control with the focus is always marked (the styles
// draw the mark only after a Tab, and Enter moves the focus here too).
// Installed once for the application; later calls do nothing.
void applyProgramStyle();

} // namespace qel
