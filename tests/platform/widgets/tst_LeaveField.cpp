#include "WidgetTestMain.h"

#include "platform/widgets/LeaveField.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/QelForm.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <stdexcept>

namespace {

enum class Acao { Tab, Backtab, Enter, Clique, AltLetra, Menu, OutraJanela };

// A record form's fields in a row: "Código", "Nome" (where each case starts)
// and "&Valor" (reached by Alt+V). The form's watch, a watch on "Nome" and
// the form's filter (which sees the application's events, as a record form's
// does) write down what they saw.
class Formulario : public qel::QelForm {
public:
    Formulario()
    {
        auto *layout = new QFormLayout(this);
        codigo = new QLineEdit(this);
        nome = new QLineEdit(this);
        valor = new QLineEdit(this);
        layout->addRow(QStringLiteral("Código"), codigo);
        layout->addRow(QStringLiteral("Nome"), nome);
        auto *rotulo = new QLabel(QStringLiteral("&Valor"), this);
        rotulo->setBuddy(valor);
        layout->addRow(rotulo, valor);
        new qel::LeaveWatch(this, [this](QWidget *deixado) {
            deixados << deixado;
            if (aoSair)
                aoSair(deixado);
        });
        qel::onLeave(nome, [this] {
            ++nomeDeixado;
            if (aoSairDeNome)
                aoSairDeNome();
        });
    }

    QLineEdit *codigo;
    QLineEdit *nome;
    QLineEdit *valor;
    QList<QWidget *> deixados;
    int saidasVistas = 0; // focus-outs of "Nome" that leave it
    int focosPerdidos = 0; // all focus-outs of "Nome"
    int nomeDeixado = 0;   // told by the watch on "Nome"
    std::function<void(QWidget *)> aoSair;
    std::function<void()> aoSairDeNome;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == nome && event->type() == QEvent::FocusOut)
            ++focosPerdidos;
        if (watched == nome && qel::leavesField(event))
            ++saidasVistas;
        return qel::QelForm::eventFilter(watched, event);
    }
};

void mostrarAtivo(QWidget *janela)
{
    janela->show();
    janela->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(janela));
}

} // namespace

class LeaveFieldTest : public QObject {
    Q_OBJECT

private slots:
    void reasons_data();
    void reasons();
    void leavingByUser_data();
    void leavingByUser();
    void movesWhileHandlingCallNothing();
    void thrownWhileHandlingBecomesMessage();
};

void LeaveFieldTest::reasons_data()
{
    QTest::addColumn<int>("motivo");
    QTest::addColumn<bool>("sai");
    QTest::newRow("Tab") << int(Qt::TabFocusReason) << true;
    QTest::newRow("Backtab") << int(Qt::BacktabFocusReason) << true;
    QTest::newRow("clique") << int(Qt::MouseFocusReason) << true;
    QTest::newRow("Alt+letra") << int(Qt::ShortcutFocusReason) << true;
    QTest::newRow("programa") << int(Qt::OtherFocusReason) << true;
    QTest::newRow("janela ativada") << int(Qt::ActiveWindowFocusReason) << false;
    QTest::newRow("popup") << int(Qt::PopupFocusReason) << false;
    QTest::newRow("barra de menu") << int(Qt::MenuBarFocusReason) << false;
}

void LeaveFieldTest::reasons()
{
    QFETCH(int, motivo);
    QFETCH(bool, sai);
    const QFocusEvent saida(QEvent::FocusOut, Qt::FocusReason(motivo));
    QCOMPARE(qel::leavesField(&saida), sai);
    // Gaining the focus is never leaving.
    const QFocusEvent entrada(QEvent::FocusIn, Qt::FocusReason(motivo));
    QVERIFY(!qel::leavesField(&entrada));
}

void LeaveFieldTest::leavingByUser_data()
{
    QTest::addColumn<int>("acao");
    QTest::addColumn<QString>("destino"); // where the focus ends; empty: still on "Nome"
    QTest::addColumn<bool>("sai");
    QTest::newRow("Tab") << int(Acao::Tab) << QStringLiteral("valor") << true;
    QTest::newRow("Backtab") << int(Acao::Backtab) << QStringLiteral("codigo") << true;
    QTest::newRow("Enter") << int(Acao::Enter) << QStringLiteral("valor") << true;
    QTest::newRow("clique em outro campo") << int(Acao::Clique) << QStringLiteral("codigo") << true;
    QTest::newRow("Alt+letra") << int(Acao::AltLetra) << QStringLiteral("valor") << true;
    QTest::newRow("menu aberto") << int(Acao::Menu) << QString() << false;
    QTest::newRow("outra janela ativada") << int(Acao::OutraJanela) << QString() << false;
}

void LeaveFieldTest::leavingByUser()
{
    QFETCH(int, acao);
    QFETCH(QString, destino);
    QFETCH(bool, sai);

    Formulario form;
    mostrarAtivo(&form);
    form.nome->setFocus();
    QTRY_VERIFY(form.nome->hasFocus());
    form.deixados.clear();
    form.saidasVistas = 0;
    form.focosPerdidos = 0;
    form.nomeDeixado = 0;

    QMenu menu;
    menu.addAction(QStringLiteral("Copiar"));
    QWidget outra;
    switch (Acao(acao)) {
    case Acao::Tab:
        QTest::keyClick(form.nome, Qt::Key_Tab);
        break;
    case Acao::Backtab:
        QTest::keyClick(form.nome, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Acao::Enter:
        QTest::keyClick(form.nome, Qt::Key_Return);
        break;
    case Acao::Clique:
        QTest::mouseClick(form.codigo, Qt::LeftButton);
        break;
    case Acao::AltLetra:
        QTest::keyClick(form.nome, Qt::Key_V, Qt::AltModifier);
        break;
    case Acao::Menu:
        menu.popup(form.nome->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu.isVisible());
        menu.close();
        break;
    case Acao::OutraJanela:
        outra.resize(200, 100);
        mostrarAtivo(&outra);
        outra.close();
        mostrarAtivo(&form);
        break;
    }

    if (sai) {
        QCOMPARE(form.deixados, QList<QWidget *>{form.nome});
        QCOMPARE(form.saidasVistas, 1);
        QCOMPARE(form.nomeDeixado, 1);
        QWidget *esperado = destino == QLatin1String("valor") ? form.valor : form.codigo;
        QCOMPARE(QApplication::focusWidget(), esperado);
    } else {
        QVERIFY(form.focosPerdidos > 0); // the field did lose the focus for a moment
        QVERIFY(form.deixados.isEmpty());
        QCOMPARE(form.saidasVistas, 0);
        QCOMPARE(form.nomeDeixado, 0);
        QTRY_COMPARE(QApplication::focusWidget(), form.nome);
    }
}

// A check that puts the focus back on the field it refused is one leaving,
// not a new one for the field the user had gone on to.
void LeaveFieldTest::movesWhileHandlingCallNothing()
{
    Formulario form;
    form.aoSair = [&form](QWidget *deixado) {
        if (deixado == form.nome)
            form.nome->setFocus();
    };
    mostrarAtivo(&form);
    form.nome->setFocus();
    QTRY_VERIFY(form.nome->hasFocus());
    form.deixados.clear();

    QTest::keyClick(form.nome, Qt::Key_Tab);
    QCOMPARE(form.deixados, QList<QWidget *>{form.nome});
    QCOMPARE(QApplication::focusWidget(), form.nome);

    // The next leaving is told again.
    QTest::keyClick(form.nome, Qt::Key_Tab);
    QCOMPARE(form.deixados.size(), 2);
}

void LeaveFieldTest::thrownWhileHandlingBecomesMessage()
{
    qel::msg::ScriptedAnswers respostas;
    Formulario form;
    mostrarAtivo(&form);
    form.nome->setFocus();
    QTRY_VERIFY(form.nome->hasFocus());
    form.aoSairDeNome = [] { throw std::runtime_error("campo recusado"); };
    form.aoSair = [](QWidget *) { throw std::runtime_error("tabela não encontrada"); };

    QTest::keyClick(form.nome, Qt::Key_Tab);
    QCOMPARE(respostas.texts(), (QStringList{QStringLiteral("Erro inesperado\n\ncampo recusado"),
                                             QStringLiteral("Erro inesperado\n\ntabela não encontrada")}));
    QCOMPARE(QApplication::focusWidget(), form.valor);
}

QEL_WIDGET_TEST_MAIN(LeaveFieldTest)
#include "tst_LeaveField.moc"
