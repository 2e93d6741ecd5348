#include "support/WidgetDump.h"

#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace testkit {

namespace {

QString legenda(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return g->title();
    if (w->isWindow())
        return w->windowTitle();
    if (auto *pai = w->parentWidget()) // a page of a tab widget: its tab's text
        if (auto *abas = qobject_cast<const QTabWidget *>(pai->parentWidget())) {
            const int i = abas->indexOf(const_cast<QWidget *>(w));
            if (i >= 0)
                return abas->tabText(i);
        }
    return {};
}

bool somenteLeitura(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->isReadOnly();
    return false;
}

QHash<const QWidget *, int> ordemTab(const QWidget &form)
{
    QHash<const QWidget *, int> ordem;
    const QWidget *w = form.nextInFocusChain();
    int n = 0;
    while (w && w != &form && !ordem.contains(w)) {
        // Counted among the listed controls only: an editable combo's inner
        // edit, say, takes no number of its own.
        const bool nomeado = !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
        if (nomeado && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&form))
            ordem.insert(w, ++n);
        else
            ordem.insert(w, 0);
        w = w->nextInFocusChain();
    }
    return ordem;
}

void listar(const QWidget &form, const QWidget *w, const QHash<const QWidget *, int> &tab, QStringList &linhas)
{
    const QString nome = w->objectName();
    if (!nome.isEmpty() && !nome.startsWith(QLatin1String("qt_"))) {
        QString linha = nome + u' ' + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" \"")
                        + legenda(w) + u'"';
        if (!w->isEnabled())
            linha += QStringLiteral(" disabled");
        if (w != &form && !w->isVisibleTo(&form))
            linha += QStringLiteral(" hidden");
        if (somenteLeitura(w))
            linha += QStringLiteral(" ro");
        if (const int t = tab.value(w))
            linha += QStringLiteral(" tab=%1").arg(t);
        linhas << linha;
    }
    for (QObject *filho : w->children())
        if (auto *fw = qobject_cast<const QWidget *>(filho); fw && !fw->isWindow())
            listar(form, fw, tab, linhas);
}

} // namespace

QString dumpWidgets(const QWidget &form)
{
    QStringList linhas;
    listar(form, &form, ordemTab(form), linhas);
    return linhas.join(u'\n') + u'\n';
}

void compararComEsperado(const QWidget &form, const QString &arquivo)
{
    const QString atual = dumpWidgets(form);
    if (qEnvironmentVariable("QEL_GRAVAR_ESPERADOS") == QLatin1String("1")) {
        QFile saida(testenv::sourcePath(arquivo));
        QVERIFY2(saida.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(saida.fileName()));
        saida.write(atual.toUtf8());
        return;
    }
    testenv::compareLines(atual, testenv::sourceText(arquivo));
}

} // namespace testkit
