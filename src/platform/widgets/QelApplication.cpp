#include "platform/widgets/QelApplication.h"

#include "platform/widgets/Look.h"
#include "platform/widgets/Messages.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

namespace qel {

QelApplication::QelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    loadQtTranslations();
    applyProgramStyle();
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

void QelApplication::showUnexpectedError(const std::exception_ptr &error, QWidget *parent)
{
    QString what = QStringLiteral("Erro desconhecido.");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
    }
    msg::error(unexpectedErrorText(what), parent);
}

void reportCurrentException()
{
    QelApplication::showUnexpectedError(std::current_exception());
}

bool QelApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showUnexpectedError(std::current_exception());
    }
    // Reported: nobody else should act on the event.
    return true;
}

} // namespace qel
