#include "platform/widgets/QelApplication.h"

#include "platform/widgets/Messages.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace qel {

QelApplication::QelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    loadQtTranslations();
}

void QelApplication::loadQtTranslations()
{
    auto *translator = new QTranslator(this);
    if (translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

QString QelApplication::unexpectedErrorText(const QString &what)
{
    return QStringLiteral("Erro inesperado\n\n") + what;
}

void reportCurrentException()
{
    try {
        throw;
    } catch (const std::exception &e) {
        msg::error(QelApplication::unexpectedErrorText(QString::fromUtf8(e.what())));
    } catch (...) {
        msg::error(QelApplication::unexpectedErrorText(QStringLiteral("Erro desconhecido.")));
    }
}

bool QelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    // Reported: nobody else should act on the event.
    return true;
}

} // namespace qel
