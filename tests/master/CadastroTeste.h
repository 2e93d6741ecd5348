#pragma once
// Opening a record form as the browser does and typing into it as the user
// does, for the tests of the record forms with rules of their own.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace cadastroteste {

// Created, AbreCadastro, shown when the form says so.
template <class Form>
std::unique_ptr<Form> abrir(const QString &operacao, const QString &codigo = {})
{
    auto form = std::make_unique<Form>();
    form->AbreCadastro(operacao, codigo);
    if (form->deveExibir()) {
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    return form;
}

// Typed from the edit's first place (a masked edit fills from there).
inline void digitar(QWidget *edit, const QString &texto)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, texto);
}

// An amount edit selects all when it takes the focus: the typing replaces it.
inline void substituir(QLineEdit *edit, const QString &texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

} // namespace cadastroteste
