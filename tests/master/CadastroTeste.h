#pragma once
// What the record-form tests share: a form opened as the browser opens it
// (and shown, active, so focus moves as the user's does), typing into edits,
// and the dump of the four operations compared with its file.
//
//   auto form = cadastroteste::abrir<TfrmCadastroGrupo>("Alterar", "3");
//   cadastroteste::substituir(form->crrncyedtIcms, "12,5");
//   golden::comparar(cadastroteste::dumpOperacoes<TfrmCadastroGrupo>("90"),
//                    "master/expected/TfrmCadastroGrupo.txt");

#include "support/Golden.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace cadastroteste {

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

inline void digitar(QWidget *edit, const QString &texto)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Home); // a masked edit fills from its first place
    QTest::keyClicks(edit, texto);
}

// An amount edit selects all when it takes the focus: the typing replaces it.
inline void substituir(QLineEdit *edit, const QString &texto)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

inline void limparEDigitar(QLineEdit *edit, const QString &texto)
{
    edit->setText(QString());
    digitar(edit, texto);
}

// Every operation of a form, one dump after the other.
template <class Form>
QString dumpOperacoes(const QString &codigo)
{
    QString texto;
    for (const char *operacao : {"Incluir", "Alterar", "Excluir", "Consultar"}) {
        Form form;
        form.AbreCadastro(QLatin1String(operacao), codigo);
        texto += QStringLiteral("== %1\n").arg(QLatin1String(operacao)) + testkit::dumpWidgets(form);
    }
    return texto;
}

} // namespace cadastroteste
