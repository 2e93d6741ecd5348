#pragma once
// What every widget of the kit shares: the Brazilian locale and theme icons.

#include <QIcon>
#include <QLocale>
#include <QString>

namespace qel {

// pt_BR: decimal comma, Portuguese month and day names.
QLocale brazilianLocale();

// An icon of the desktop theme by its freedesktop name ("edit-find"); breeze
// stands in when the platform names no theme (headless runs, bare X sessions).
QIcon themeIcon(const QString &name);

} // namespace qel
