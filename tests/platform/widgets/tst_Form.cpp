#include "WidgetTestMain.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/GlyphButton.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/QelForm.h"
#include "platform/widgets/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QVBoxLayout>

using qel::QelForm;

namespace {

// A form like the record forms: five kinds of edit, an OK default button and
// function-key buttons.
class SampleForm : public QelForm {
public:
    explicit SampleForm(QWidget *parent = nullptr)
        : QelForm(parent)
    {
        auto *layout = new QVBoxLayout(this);
        line = new QLineEdit(this);
        masked = new qel::MaskEdit(QStringLiteral("(99)9999-9999"), this);
        amount = new qel::CurrencyEdit(this);
        date = new qel::DateEdit(this);
        spin = new qel::SpinEdit(this);
        for (QWidget *w : {static_cast<QWidget *>(line), static_cast<QWidget *>(masked),
                           static_cast<QWidget *>(amount), static_cast<QWidget *>(date),
                           static_cast<QWidget *>(spin)})
            layout->addWidget(w);
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(ok);
        for (const QString &caption : {QStringLiteral("F5 - Incluir Novo"), QStringLiteral("F6 - Oculto"),
                                       QStringLiteral("F7 - Desabilitado"), QStringLiteral("F10 - Sair"),
                                       QStringLiteral("Fechar Venda (F4)"), QStringLiteral("&F2 Buscar")}) {
            auto *button = new qel::GlyphButton(caption, QStringLiteral("document-new"), this);
            layout->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, caption] { pressed << caption; });
            buttons << button;
        }
        buttons.at(1)->hide();
        buttons.at(2)->setEnabled(false);
    }

    QStringList pressed;
    QList<int> unclaimedKeys;
    bool allowClose = true;
    QLineEdit *line;
    qel::MaskEdit *masked;
    qel::CurrencyEdit *amount;
    qel::DateEdit *date;
    qel::SpinEdit *spin;
    QPushButton *ok;
    QList<QPushButton *> buttons;

protected:
    bool canClose() override { return allowClose; }
    bool functionKeyPressed(int key) override
    {
        unclaimedKeys << key;
        return true;
    }
};

void showActive(QWidget *w)
{
    w->show();
    w->activateWindow();
    (void)QTest::qWaitForWindowActive(w);
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT
private slots:
    void enterMovesFocus_data();
    void enterMovesFocus();
    void enterKeptByEdit();
    void functionKeys_data();
    void functionKeys();
    void functionKeyOf_data();
    void functionKeyOf();
    void escape_data();
    void escape();
    void canCloseKeepsFormOpen();
    void runModalPreparesReadsAndFrees();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void enterInCompletingComboMovesOn_data();
    void enterInCompletingComboMovesOn();
    void focusIsMarked_data();
    void focusIsMarked();
    void passwordEchoesAsterisks();
    void enterPassesPageTabs();
};

void FormTest::enterMovesFocus_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::newRow("line edit") << 0 << int(Qt::Key_Return);
    QTest::newRow("masked edit") << 1 << int(Qt::Key_Return);
    QTest::newRow("currency edit, keypad Enter") << 2 << int(Qt::Key_Enter);
    QTest::newRow("date edit") << 3 << int(Qt::Key_Return);
}

void FormTest::enterMovesFocus()
{
    QFETCH(int, from);
    QFETCH(int, key);
    SampleForm form;
    showActive(&form);
    const QList<QWidget *> order{form.line, form.masked, form.amount, form.date, form.spin};
    QSignalSpy okClicked(form.ok, &QPushButton::clicked);

    order.at(from)->setFocus();
    QVERIFY(order.at(from)->hasFocus());
    QTest::keyClick(order.at(from), Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QVERIFY(order.at(from + 1)->hasFocus());
    QCOMPARE(okClicked.count(), 0);
    QVERIFY(form.isVisible());
}

void FormTest::enterKeptByEdit()
{
    SampleForm form;
    showActive(&form);
    form.keepEnter(form.line);
    QSignalSpy returnPressed(form.line, &QLineEdit::returnPressed);
    QSignalSpy okClicked(form.ok, &QPushButton::clicked);
    form.line->setFocus();
    QTest::keyClick(form.line, Qt::Key_Return);
    QVERIFY(form.line->hasFocus());
    QCOMPARE(returnPressed.count(), 1);
    QCOMPARE(okClicked.count(), 0);

    // The spin edit is the last edit: Enter goes on to the OK button, still
    // without pressing it.
    form.spin->setFocus();
    QTest::keyClick(form.spin, Qt::Key_Return);
    QVERIFY(form.ok->hasFocus());
    QCOMPARE(okClicked.count(), 0);
}

void FormTest::functionKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("pressed");   // empty: no button
    QTest::newRow("F5 leading caption") << int(Qt::Key_F5) << "F5 - Incluir Novo";
    QTest::newRow("F2 with mnemonic") << int(Qt::Key_F2) << "&F2 Buscar";
    QTest::newRow("F4 in brackets at the end") << int(Qt::Key_F4) << "Fechar Venda (F4)";
    QTest::newRow("F10 is not F1") << int(Qt::Key_F10) << "F10 - Sair";
    QTest::newRow("F1 has no button") << int(Qt::Key_F1) << "";
    QTest::newRow("hidden button") << int(Qt::Key_F6) << "";
    QTest::newRow("disabled button") << int(Qt::Key_F7) << "";
}

void FormTest::functionKeys()
{
    QFETCH(int, key);
    QFETCH(QString, pressed);
    SampleForm form;
    showActive(&form);
    // The key is seen by the form even though the focused edit comes first.
    form.amount->setFocus();
    QTest::keyClick(form.amount, Qt::Key(key));
    if (pressed.isEmpty()) {
        QVERIFY(form.pressed.isEmpty());
        QCOMPARE(form.unclaimedKeys, QList<int>{key});
    } else {
        QCOMPARE(form.pressed, QStringList{pressed});
        QVERIFY(form.unclaimedKeys.isEmpty());
    }
}

void FormTest::functionKeyOf_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("key");
    QTest::newRow("dash") << "F5 - Incluir Novo" << int(Qt::Key_F5);
    QTest::newRow("blank") << "F2 Buscar" << int(Qt::Key_F2);
    QTest::newRow("two digits") << "F12 - Emissão" << int(Qt::Key_F12);
    QTest::newRow("mnemonic") << "&F3 - Venda" << int(Qt::Key_F3);
    QTest::newRow("bracketed") << "Fechar Venda (F4)" << int(Qt::Key_F4);
    QTest::newRow("word with F") << "Fornecedor" << 0;
    QTest::newRow("F13") << "F13 - Nada" << 0;
    QTest::newRow("Esc in brackets") << "Cancelar (ESC)" << 0;
    QTest::newRow("key in the middle") << "Tecle F5 aqui" << 0;
}

void FormTest::functionKeyOf()
{
    QFETCH(QString, caption);
    QFETCH(int, key);
    QCOMPARE(qel::functionKeyOf(caption), key);
}

void FormTest::escape_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("focusBack");
    QTest::newRow("ignored by default") << int(QelForm::EscapeAction::Ignore) << false << false;
    QTest::newRow("closes") << int(QelForm::EscapeAction::Close) << true << false;
    QTest::newRow("previous control") << int(QelForm::EscapeAction::FocusPrevious) << false << true;
}

void FormTest::escape()
{
    QFETCH(int, action);
    QFETCH(bool, closes);
    QFETCH(bool, focusBack);
    SampleForm form;
    form.setEscapeAction(QelForm::EscapeAction(action));
    showActive(&form);
    form.masked->setFocus();
    QTest::keyClick(form.masked, Qt::Key_Escape);
    QCOMPARE(form.isVisible(), !closes);
    if (closes)
        QCOMPARE(form.result(), int(QDialog::Rejected));
    if (!closes)
        QCOMPARE(form.line->hasFocus(), focusBack);
}

void FormTest::canCloseKeepsFormOpen()
{
    SampleForm form;
    form.setEscapeAction(QelForm::EscapeAction::Close);
    form.allowClose = false;
    showActive(&form);
    QVERIFY(!form.close());
    form.reject();
    form.ok->click();
    QTest::keyClick(form.line, Qt::Key_Escape);
    QVERIFY(form.isVisible());

    form.allowClose = true;
    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
}

void FormTest::runModalPreparesReadsAndFrees()
{
    // The form accepts itself as soon as it runs, standing in for the user.
    class SelfClosing : public SampleForm {
    public:
        using SampleForm::SampleForm;
        int exec() override
        {
            QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
            return SampleForm::exec();
        }
    };
    QPointer<QDialog> seen;
    QString readBack;
    int collectedResult = -1;
    const int result = qel::runModal<SelfClosing>(
        nullptr,
        [](SelfClosing &form) { form.line->setText(QStringLiteral("preparado")); },
        [&](SelfClosing &form, int r) {
            seen = &form;
            readBack = form.line->text();
            collectedResult = r;
        });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(collectedResult, int(QDialog::Accepted));
    QCOMPARE(readBack, QStringLiteral("preparado"));
    QVERIFY(seen.isNull());
}

void FormTest::enterPressesFocusedButton_data()
{
    QTest::addColumn<bool>("autoDefault");
    QTest::addColumn<int>("key");
    QTest::newRow("auto default off") << false << int(Qt::Key_Return);
    QTest::newRow("auto default off, keypad Enter") << false << int(Qt::Key_Enter);
    QTest::newRow("auto default on") << true << int(Qt::Key_Return);
}

void FormTest::enterPressesFocusedButton()
{
    QFETCH(bool, autoDefault);
    QFETCH(int, key);
    SampleForm form;
    auto *button = new qel::GlyphButton(QStringLiteral("Incluir"), QStringLiteral("list-add"), &form);
    button->setAutoDefault(autoDefault);
    form.layout()->addWidget(button);
    showActive(&form);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QSignalSpy okClicked(form.ok, &QPushButton::clicked);

    button->setFocus();
    QTest::keyClick(button, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(okClicked.count(), 0);
    QVERIFY(form.isVisible());

    // In an edit Enter still only moves on.
    form.line->setFocus();
    QTest::keyClick(form.line, Qt::Key_Return);
    QVERIFY(form.masked->hasFocus());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(okClicked.count(), 0);
}

void FormTest::enterInCompletingComboMovesOn_data()
{
    QTest::addColumn<bool>("popup");
    QTest::newRow("inline completion") << false;
    QTest::newRow("completion list") << true;
}

void FormTest::enterInCompletingComboMovesOn()
{
    QFETCH(bool, popup);
    const QString carlos = QStringLiteral("CARLOS MECÂNICO");
    SampleForm form;
    auto *combo = new QComboBox(&form);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems({QStringLiteral("ANA"), carlos, QStringLiteral("JOANA")});
    combo->setCurrentIndex(-1);
    if (popup) {
        auto *completer = new QCompleter(combo->model(), combo);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        combo->setCompleter(completer);
    }
    auto *next = new QLineEdit(&form); // after the combo in the focus chain
    form.layout()->addWidget(combo);
    form.layout()->addWidget(next);
    showActive(&form);

    combo->setFocus();
    QTest::keyClicks(combo, QStringLiteral("CAR"));
    QCompleter *completer = combo->completer();
    QVERIFY(completer);
    QCOMPARE(combo->currentText(), popup ? QStringLiteral("CAR") : carlos);
    QWidget *target = combo;
    if (popup) {
        QAbstractItemView *list = completer->popup();
        QVERIFY(list->isVisible());
        list->setCurrentIndex(completer->completionModel()->index(0, 0));
        target = list;
    }
    QTest::keyClick(target, Qt::Key_Return);

    QVERIFY(next->hasFocus());
    QCOMPARE(combo->currentText(), carlos);
    QTest::keyClicks(next, QStringLiteral("BARULHO"));
    QCOMPARE(combo->currentText(), carlos);
    QCOMPARE(next->text(), QStringLiteral("BARULHO"));
    QVERIFY(form.isVisible());
}

void FormTest::focusIsMarked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("button") << "button";
    QTest::newRow("list of choices") << "combo";
    QTest::newRow("list without a current row") << "list";
    QTest::newRow("check box") << "check";
}

// The focus set by the program (Enter, setFocus) is marked as after a Tab.
void FormTest::focusIsMarked()
{
    QFETCH(QString, kind);
    SampleForm form;
    QWidget *control = nullptr;
    if (kind == QLatin1String("button")) {
        auto *button = new QPushButton(QStringLiteral("Adicionar"), &form);
        button->setAutoDefault(false);
        control = button;
    } else if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(&form);
        combo->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CARTAO")});
        control = combo;
    } else if (kind == QLatin1String("list")) {
        auto *list = new QListWidget(&form);
        list->addItems({QStringLiteral("DINHEIRO"), QStringLiteral("CARTAO")});
        list->setCurrentRow(-1);
        control = list;
    } else {
        control = new QCheckBox(QStringLiteral("Administrador"), &form);
    }
    form.layout()->addWidget(control);
    showActive(&form);
    form.line->setFocus();
    const QImage unfocused = control->grab().toImage();
    control->setFocus();
    QVERIFY(control->hasFocus());
    const QImage focused = control->grab().toImage();
    if (qEnvironmentVariableIsSet("QEL_FOCUS_SHOTS"))
        focused.save(QStringLiteral("%1/foco-%2.png").arg(qEnvironmentVariable("QEL_FOCUS_SHOTS"), kind));
    QVERIFY(focused != unfocused);
}

void FormTest::passwordEchoesAsterisks()
{
    SampleForm form;
    form.line->setEchoMode(QLineEdit::Password);
    form.line->setText(QStringLiteral("ABC"));
    QCOMPARE(form.line->displayText(), QStringLiteral("***"));
}

void FormTest::enterPassesPageTabs()
{
    // A header edit, then pages, as the record forms are built.
    QelForm form;
    auto *layout = new QVBoxLayout(&form);
    auto *header = new QLineEdit(&form);
    auto *pages = new QTabWidget(&form);
    auto *first = new QWidget(pages);
    auto *document = new QLineEdit(first);
    auto *second = new QWidget(pages);
    auto *note = new QLineEdit(second);
    pages->addTab(first, QStringLiteral("Informações Gerais"));
    pages->addTab(second, QStringLiteral("Observações"));
    auto *after = new QLineEdit(&form);
    for (QWidget *w : {static_cast<QWidget *>(header), static_cast<QWidget *>(pages), static_cast<QWidget *>(after)})
        layout->addWidget(w);
    showActive(&form);

    header->setFocus();
    QTest::keyClick(header, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), document);
    pages->setCurrentWidget(second);
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), note);
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), after);
}

QEL_WIDGET_TEST_MAIN(FormTest)
#include "tst_Form.moc"
