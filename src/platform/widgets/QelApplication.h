#pragma once
// The program's application object: an exception that escapes an event handler
// or slot becomes an "Erro inesperado" message instead of ending the program.
// It also loads Qt's own Portuguese texts.
//
// That net is the last resort: Qt's widget code is built without exception
// support, so an exception unwinding through it (a button's click handler on
// the way to our slot) skips its clean-ups and leaks. Connect a slot that may
// throw through qel::guarded, which shows the same message inside the slot.

#include <QApplication>

#include <concepts>
#include <exception>
#include <utility>

namespace qel {

// Shows the exception being handled as "Erro inesperado"; call it in a catch.
void reportCurrentException();

// The slot `work`, with its exceptions shown before they reach Qt's code.
// It takes the signal's arguments that `work` takes (a grid's row).
template <class Work>
auto guarded(Work work)
{
    return [work = std::move(work)]<class... Args>(Args &&...args) mutable
        requires std::invocable<Work &, Args...>
    {
        try {
            work(std::forward<Args>(args)...);
        } catch (...) {
            reportCurrentException();
        }
    };
}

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
