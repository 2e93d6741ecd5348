#pragma once
// Opening a record form as the browser does, typing into it as the user
// does, and its controls per operation against a file kept with the tests.

#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QApplication>
#include <QFile>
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

inline void limparEDigitar(QLineEdit *edit, const QString &texto)
{
    edit->setText(QString());
    digitar(edit, texto);
}

// Every operation of a form on the row `codigo`, one dump after the other.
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

// The dumps against master/expected/<arquivo>.txt; with QEL_GRAVAR_ESPERADOS=1
// the file is written instead. Inside a test function.
inline void compararComEsperado(const QString &texto, const QString &arquivo)
{
    const QString caminho = QStringLiteral("master/expected/%1.txt").arg(arquivo);
    if (qEnvironmentVariable("QEL_GRAVAR_ESPERADOS") == QLatin1String("1")) {
        QFile saida(testenv::sourcePath(caminho));
        QVERIFY(saida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saida.write(texto.toUtf8());
        return;
    }
    testenv::compareLines(texto, testenv::sourceText(caminho));
}

} // namespace cadastroteste
