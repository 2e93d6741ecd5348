#include "WidgetTestMain.h"

#include "platform/widgets/Messages.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <stdexcept>

namespace msg = qel::msg;

Q_DECLARE_METATYPE(msg::Kind)

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void responderRecordsAndAnswers();
    void unansweredQuestionIsNo();
    void boxShape_data();
    void boxShape();
    void realQuestionDefaultsToNo();
    void preselectedYes();
    void qtTextsArePortuguese();
    void thrownInSlotBecomesMessage();
    void guardedSlotTakesTheSignalsArguments();
    void thrownInQueuedCallBecomesMessage();
};

void MessagesTest::responderRecordsAndAnswers()
{
    msg::ScriptedAnswers answers;
    answers.answerYes().answerNo();

    msg::information(QStringLiteral("Registro gravado. Tecle <ENTER>."));
    QVERIFY(msg::question(QStringLiteral("Deseja realmente sair do sistema?")));
    msg::warning(QStringLiteral("Informe o cliente."));
    QVERIFY(!msg::question(QStringLiteral("Excluir o registro?")));
    msg::error(QStringLiteral("Falha na gravação."));

    QCOMPARE(answers.texts(),
             (QStringList{"Registro gravado. Tecle <ENTER>.", "Deseja realmente sair do sistema?",
                          "Informe o cliente.", "Excluir o registro?", "Falha na gravação."}));
    QList<msg::Kind> kinds;
    for (const msg::Shown &s : answers.shown())
        kinds << s.kind;
    QCOMPARE(kinds, (QList<msg::Kind>{msg::Kind::Information, msg::Kind::Question, msg::Kind::Warning,
                                      msg::Kind::Question, msg::Kind::Error}));
    QCOMPARE(answers.pendingAnswers(), 0);
}

void MessagesTest::unansweredQuestionIsNo()
{
    msg::ScriptedAnswers outer;
    {
        msg::ScriptedAnswers inner;
        QVERIFY(!msg::question(QStringLiteral("Tem certeza que deseja finalizar a OS ?")));
        QCOMPARE(inner.texts().size(), 1);
    }
    // The inner script is gone: boxes go to the outer one again.
    msg::information(QStringLiteral("depois"));
    QCOMPARE(outer.texts(), QStringList{"depois"});
}

void MessagesTest::boxShape_data()
{
    QTest::addColumn<msg::Kind>("kind");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("title");

    QTest::newRow("information") << msg::Kind::Information << int(QMessageBox::Information)
                                 << QStringList{"OK"} << "OK" << "QelSoftware";
    QTest::newRow("warning") << msg::Kind::Warning << int(QMessageBox::Warning) << QStringList{"OK"} << "OK"
                             << "QelSoftware";
    QTest::newRow("error") << msg::Kind::Error << int(QMessageBox::Critical) << QStringList{"OK"} << "OK"
                           << "QelSoftware";
    QTest::newRow("question") << msg::Kind::Question << int(QMessageBox::Question)
                              << QStringList{"&Sim", "&Não"} << "&Não" << "QelSoftware";
    // The plain box: no icon, the program's own title.
    QTest::newRow("plain") << msg::Kind::Plain << int(QMessageBox::NoIcon) << QStringList{"OK"} << "OK"
                           << "QelVendasLight";
}

void MessagesTest::boxShape()
{
    QFETCH(msg::Kind, kind);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);
    QFETCH(QString, title);

    QApplication::setApplicationDisplayName(QStringLiteral("QelVendasLight"));
    const auto box = msg::createBox(kind, QStringLiteral("Texto"));
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), QStringLiteral("Texto"));
    QCOMPARE(int(box->icon()), icon);
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    texts.sort();
    buttons.sort();
    QCOMPARE(texts, buttons);
    QCOMPARE(box->defaultButton()->text(), defaultButton);
}

void MessagesTest::realQuestionDefaultsToNo()
{
    // Enter on the real box, as a user who only confirms would press it.
    QTimer::singleShot(0, qApp, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!msg::question(QStringLiteral("Deseja realmente sair do sistema?")));
}

void MessagesTest::preselectedYes()
{
    // Enter on the real box takes "Sim" when that is the preselected answer.
    QTimer::singleShot(0, qApp, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(msg::question(QStringLiteral("Deseja imprimir a Venda?"), nullptr, msg::Answer::Yes));
    // A script without an answer for it takes the preselected one too.
    msg::ScriptedAnswers answers;
    QVERIFY(msg::question(QStringLiteral("Deseja imprimir a Venda?"), nullptr, msg::Answer::Yes));
    QVERIFY(!msg::question(QStringLiteral("Deseja FINALIZAR a venda?"), nullptr, msg::Answer::No));
    answers.answerNo();
    QVERIFY(!msg::question(QStringLiteral("Deseja imprimir a Venda?"), nullptr, msg::Answer::Yes));
    QCOMPARE(answers.shown().size(), 3);
    QCOMPARE(answers.shown().first().kind, msg::Kind::Question);
}

void MessagesTest::qtTextsArePortuguese()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
    QCOMPARE(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("Fechar"));
}

void MessagesTest::thrownInSlotBecomesMessage()
{
    msg::ScriptedAnswers answers;
    QPushButton button(QStringLiteral("Gravar"));
    connect(&button, &QPushButton::clicked, qel::guarded([] { throw std::runtime_error("tabela não encontrada"); }));
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.shown().at(0).kind, msg::Kind::Error);
    QCOMPARE(answers.shown().at(0).text, QStringLiteral("Erro inesperado\n\ntabela não encontrada"));

    // The program goes on: the next click is handled again.
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(answers.shown().size(), 2);
}

// A guarded slot gets the signal's arguments it asks for (a grid's row, a
// check state); one that asks for none is called too.
void MessagesTest::guardedSlotTakesTheSignalsArguments()
{
    msg::ScriptedAnswers answers;
    QPushButton button(QStringLiteral("Marcar"));
    button.setCheckable(true);
    QList<bool> estados;
    int semArgumentos = 0;
    connect(&button, &QPushButton::clicked, qel::guarded([&](bool marcado) {
                estados << marcado;
                if (!marcado)
                    throw std::runtime_error("desmarcado");
            }));
    connect(&button, &QPushButton::clicked, qel::guarded([&] { ++semArgumentos; }));
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(estados, (QList<bool>{true, false}));
    QCOMPARE(semArgumentos, 2);
    QCOMPARE(answers.texts(), QStringList{"Erro inesperado\n\ndesmarcado"});
}

// Nothing guards this call: the application's own net reports it.
void MessagesTest::thrownInQueuedCallBecomesMessage()
{
    msg::ScriptedAnswers answers;
    QObject target;
    QMetaObject::invokeMethod(&target, [] { throw std::logic_error("estado inválido"); }, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents(&target);
    QCOMPARE(answers.texts(), QStringList{"Erro inesperado\n\nestado inválido"});
}

QEL_WIDGET_TEST_MAIN(MessagesTest)
#include "tst_Messages.moc"
