#include "platform/widgets/Look.h"

#include <QStandardPaths>
#include <QStringList>

namespace qel {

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
