#pragma once
// The program's application object: an exception that escapes an event handler
// or slot becomes an "Erro inesperado" message instead of ending the program.
// It also loads Qt's own Portuguese texts.

#include <QApplication>

#include <exception>

namespace qel {

class QelApplication : public QApplication {
    Q_OBJECT
public:
    QelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // "Erro inesperado", two line breaks, the error's text.
    static QString unexpectedErrorText(const QString &what);
    // The error box for a caught exception (its text, or "Erro desconhecido.").
    static void showUnexpectedError(const std::exception_ptr &error, QWidget *parent = nullptr);

private:
    void loadQtTranslations();
};

} // namespace qel
