#pragma once
// What the record-form tests share: a form opened as its opener opens it and
// shown in front, typing into a control as the user does, and the controls of
// every operation compared with their file in tests/master/expected (written
// instead with QEL_GRAVAR_ESPERADOS=1; review the diff).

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

// Inside a test function; check QTest::currentTestFailed().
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
