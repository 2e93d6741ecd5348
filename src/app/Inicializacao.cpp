#include "app/Inicializacao.h"

#include "platform/widgets/Messages.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QIcon>

namespace app {

void PrepararAplicacao()
{
    // Icons come from the Debian icon theme, also outside a desktop session.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
        QIcon::setThemeName(QStringLiteral("breeze"));
    }
    // The name only: a display name would be appended by the window system to
    // every window's and message box's caption.
    QApplication::setApplicationName(QStringLiteral("QelVendasLight"));
    DefinirAvisoErro([](const QString &mensagem) { qel::msg::error(mensagem); });
}

} // namespace app
