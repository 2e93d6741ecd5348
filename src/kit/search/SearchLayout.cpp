/*
 * Stores a search window's column widths, order index and match mode in an INI file and reads them
 * back. Both functions build the section from the trimmed table name and the width keys from
 * widthKey, so they must change together or saved layouts are no longer found.
 */
#include "kit/search/SearchLayout.h"

#include "util/IniFile.h"

namespace search {

namespace {
// Keys count from 1 while the array counts from 0: column 0 is "coluna1" and column 7 is
// "coluna8".
QString widthKey(int column)
{
    return QStringLiteral("coluna%1").arg(column + 1);
}
} // namespace

SearchLayout readSearchLayout(const QString &path, const QString &modeKey, const QString &table,
                              ColumnWidths &widths)
{
    const IniFile ini(path);
    const QString section = table.trimmed();
    SearchLayout layout;
    layout.anywhere = ini.value(QLatin1String(kLayoutModeSection), modeKey) == QLatin1String("S");
    bool ok = false;
    const int ordem = ini.value(section, QStringLiteral("ordem")).toInt(&ok);
    // Left unset on failure, so the caller can tell a missing order from a stored 0.
    if (ok)
        layout.ordem = ordem;
    for (int i = 0; i < kGridColumns; ++i) {
        const int width = ini.value(section, widthKey(i)).toInt(&ok);
        if (!ok)
            break;
        widths[size_t(i)] = width;
    }
    return layout;
}

bool writeSearchLayout(const QString &path, const QString &modeKey, const QString &table,
                       const ColumnWidths &widths, int ordem, bool anywhere, QString *error)
{
    IniFile ini(path);
    const QString section = table.trimmed();
    for (int i = 0; i < kGridColumns; ++i)
        ini.setValue(section, widthKey(i), QString::number(widths[size_t(i)]));
    ini.setValue(section, QStringLiteral("ordem"), QString::number(ordem));
    ini.setValue(QLatin1String(kLayoutModeSection), modeKey, anywhere ? QStringLiteral("S") : QStringLiteral("N"));
    return ini.save(error);
}

} // namespace search
