/*
 * Drives the kit's dialogs as a user would and checks what they show, return and leave behind.
 * Because a modal exec() blocks the test, each such case first queues its actions with whenModal,
 * then opens the dialog; the actions run inside its event loop, note what is visible and close it.
 * The checks come after exec() returns, on values carried out by reference. File-based cases share
 * one temporary folder, which is also set as the program folder, and write or remove the files
 * they need themselves.
 */
#include "platform/widgets/WidgetTestMain.h"
#include "support/Captura.h"

#include "kit/dialogs/untInformarCaminho.h"
#include "kit/dialogs/untMensagens.h"
#include "kit/dialogs/untPergunta.h"
#include "kit/dialogs/untSelecionaData.h"
#include "kit/dialogs/untSobreSistema.h"
#include "kit/dialogs/untVisualizadorImagem.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

namespace {

// Runs `act` on the modal dialog once its exec() is under way.
void whenModal(std::function<void(QDialog *)> act, int tries = 200)
{
    // A zero timer fires at the next turn of the event loop, which may come before the dialog is
    // up, so it queues itself again, up to 200 times, until a modal dialog exists. Call it before
    // exec(): afterwards the test is blocked. What the action captures by reference must live
    // until the dialog closes.
    QTimer::singleShot(0, [act = std::move(act), tries]() mutable {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog && tries > 0) {
            whenModal(std::move(act), tries - 1);
            return;
        }
        if (dialog)
            act(dialog);
    });
}

// A key as the user types it: to the control that has the focus.
void typeKey(QWidget *window, Qt::Key key)
{
    // Keys go to the control with the focus, so that Enter and Esc pass through it on their way to
    // the dialog. Without one, the window gets them.
    QWidget *target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key);
}

void grabTo(QWidget *window, const QString &name)
{
    testkit::capturar(*window, QStringLiteral("dialog-%1").arg(name));
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Replaces whatever an earlier test left under that name. A failed QVERIFY returns from this
    // helper alone; the calling test goes on, marked as failed.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The smallest possible receiver of the print kind; the question dialog writes its answer into the
// inherited TipoImpressao.
struct Impressao : PrintKindTarget {};

// The ways of closing the message dialog: two keys and its three buttons.
enum class Acao { Enter, Esc, Orcamento, Venda, Cancelar };

} // namespace

// QTest::addColumn and QFETCH need these types known to the meta-type system, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Acao)
Q_DECLARE_METATYPE(TfrmPergunta::Botao)

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void mensagemMostraSoOsBotoesPedidos_data();
    void mensagemMostraSoOsBotoesPedidos();
    void mensagemResposta_data();
    void mensagemResposta();
    void mensagemReabertaEnterEVenda();
    void mensagemFiguraDoTipo_data();
    void mensagemFiguraDoTipo();
    void mensagemCompartilhada();

    void perguntaTipoImpressao_data();
    void perguntaTipoImpressao();
    void perguntaEscCancela();
    void perguntaEditarLayout();
    void perguntaSemEditorDeLayout();

    void selecionaDataFechar();
    void selecionaDataImprimir();
    void selecionaDataTextosDoCalendario();
    void selecionaDataEnterPassaAoProximo();

    void informarCaminhoLista_data();
    void informarCaminhoLista();
    void informarCaminhoOk();
    void informarCaminhoCancelar();

    void formatarVersao_data();
    void formatarVersao();
    void sobreMostraVersao();
    void memoriaFisica();
    void telefoneSuporte();

    void visualizadorImagem();

private:
    // Temporary folder set in initTestCase and shared by the tests that need files.
    QString m_pasta;
};

void DialogsTest::initTestCase()
{
    m_pasta = testenv::processTempDir();
    // Makes the program look for its files in the temporary folder; the caminho.txt written there
    // is the one InformarCaminho lists.
    DefinirPastaPrograma(m_pasta);
}

// ---- TfrmMensagens -----------------------------------------------------------

void DialogsTest::mensagemMostraSoOsBotoesPedidos_data()
{
    QTest::addColumn<QList<int>>("codigos");
    QTest::addColumn<bool>("orcamento");
    QTest::addColumn<bool>("venda");
    QTest::addColumn<bool>("cancelar");
    // The codes choose the buttons: 0 is Orçamento, 1 is Venda, 2 is Cancelar.
    QTest::newRow("venda e cancelar") << QList<int>{1, 2} << false << true << true;
    QTest::newRow("os três") << QList<int>{0, 1, 2} << true << true << true;
    QTest::newRow("nenhum") << QList<int>{} << false << false << false;
    // 7 and -1 stand for no button and are passed over, without spoiling the 0 beside them.
    QTest::newRow("código desconhecido") << QList<int>{0, 7, -1} << true << false << false;
}

void DialogsTest::mensagemMostraSoOsBotoesPedidos()
{
    QFETCH(QList<int>, codigos);
    TfrmMensagens form;
    bool orcamento = false, venda = false, cancelar = false;
    QString titulo;
    whenModal([&](QDialog *dialog) {
        // Read while the dialog is open: once it has closed, isVisible() is false for every
        // button.
        orcamento = form.btnOrcamento->isVisible();
        venda = form.btnVenda->isVisible();
        cancelar = form.btbtnCancelar->isVisible();
        titulo = dialog->windowTitle();
        if (codigos == QList<int>{1, 2})
            grabTo(dialog, QStringLiteral("mensagens"));
        // Esc ends the dialog even when no button is shown, and gives the 0 expected below.
        typeKey(dialog, Qt::Key_Escape);
    });
    QCOMPARE(form.MostrarMensagem(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO."), codigos, QStringLiteral("Q")), 0);
    QTEST(venda, "venda");
    QTEST(cancelar, "cancelar");
    QTEST(orcamento, "orcamento");
    QCOMPARE(titulo, QStringLiteral("QelSoftware"));
}

void DialogsTest::mensagemResposta_data()
{
    QTest::addColumn<QList<int>>("codigos");
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<int>("resposta");
    // The answers are numbered differently from the buttons: Venda is button 1 but answers 2,
    // Orçamento is button 0 but answers 1, and Cancelar is button 2 but answers 0. Enter gives the
    // answer of Venda, though Cancelar is on offer too.
    QTest::newRow("Enter com Venda e Cancelar") << QList<int>{1, 2} << Acao::Enter << 2;
    QTest::newRow("Enter com os três") << QList<int>{0, 1, 2} << Acao::Enter << 2;
    QTest::newRow("Esc") << QList<int>{0, 1, 2} << Acao::Esc << 0;
    QTest::newRow("Esc sem botões") << QList<int>{} << Acao::Esc << 0;
    QTest::newRow("Orçamento") << QList<int>{0, 1, 2} << Acao::Orcamento << 1;
    QTest::newRow("Venda") << QList<int>{0, 1, 2} << Acao::Venda << 2;
    QTest::newRow("Cancelar") << QList<int>{0, 1, 2} << Acao::Cancelar << 0;
}

void DialogsTest::mensagemResposta()
{
    QFETCH(QList<int>, codigos);
    QFETCH(Acao, acao);
    TfrmMensagens form;
    // A previous answer must not leak into the next showing.
    form.Tag = 1;
    // The dialog is one object, so its buttons can be clicked through form, while keys go through
    // typeKey to the control with the focus.
    whenModal([&](QDialog *dialog) {
        switch (acao) {
        case Acao::Enter: typeKey(dialog, Qt::Key_Return); break;
        case Acao::Esc: typeKey(dialog, Qt::Key_Escape); break;
        case Acao::Orcamento: form.btnOrcamento->click(); break;
        case Acao::Venda: form.btnVenda->click(); break;
        case Acao::Cancelar: form.btbtnCancelar->click(); break;
        }
    });
    QTEST(form.MostrarMensagem(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO."), codigos, QStringLiteral("Q")), "resposta");
}

void DialogsTest::mensagemReabertaEnterEVenda()
{
    // The shared dialog is shown again and again: where the user left the
    // focus last time must not change what Enter answers.
    TfrmMensagens form;
    // The first showing ends with the focus on Cancelar. If it stayed there, Enter in the second
    // showing would answer 0 instead of 2.
    whenModal([&](QDialog *dialog) {
        form.btbtnCancelar->setFocus();
        typeKey(dialog, Qt::Key_Escape);
    });
    QCOMPARE(form.MostrarMensagem(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO."), {0, 1, 2}, QStringLiteral("Q")), 0);
    whenModal([](QDialog *dialog) { typeKey(dialog, Qt::Key_Return); });
    QCOMPARE(form.MostrarMensagem(QStringLiteral("ESCOLHA UMA OPÇÃO ABAIXO."), {0, 1, 2}, QStringLiteral("Q")), 2);
}

void DialogsTest::mensagemFiguraDoTipo_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("figura");
    QTest::newRow("C") << "C" << "imgCuidado";
    QTest::newRow("D") << "D" << "imgDeletar";
    QTest::newRow("E") << "E" << "imgErro";
    QTest::newRow("I") << "I" << "imgInformacao";
    QTest::newRow("P") << "P" << "imgPrinter";
    QTest::newRow("Q") << "Q" << "imgQuestao";
    // Letters without a picture of their own fall back to the information one. The match is by
    // exact case, so a small q is unknown as well.
    QTest::newRow("outra letra") << "X" << "imgInformacao";
    QTest::newRow("minúscula") << "q" << "imgInformacao";
    QTest::newRow("vazio") << "" << "imgInformacao";
}

void DialogsTest::mensagemFiguraDoTipo()
{
    QFETCH(QString, tipo);
    QFETCH(QString, figura);
    TfrmMensagens form;
    const QList<QPair<QString, QLabel *>> figuras{
        {"imgCuidado", form.imgCuidado},       {"imgDeletar", form.imgDeletar}, {"imgErro", form.imgErro},
        {"imgInformacao", form.imgInformacao}, {"imgPrinter", form.imgPrinter}, {"imgQuestao", form.imgQuestao}};
    // Showing a second time must hide the first picture.
    form.PrepararMensagem(QStringLiteral("Primeira"), {2}, tipo == QLatin1String("E") ? "C" : "E");
    // The first showing used E, or C when the row itself tests E, so the picture to be hidden
    // differs from the one expected now.
    form.PrepararMensagem(QStringLiteral("Segunda"), {2}, tipo);
    // Collects every visible picture instead of checking the expected one, so a left-over from the
    // first message also fails. isVisibleTo works here although the form itself is not shown.
    QStringList visiveis;
    for (const auto &[nome, label] : figuras)
        if (label->isVisibleTo(&form))
            visiveis << nome;
    QCOMPARE(visiveis, QStringList{figura});
}

void DialogsTest::mensagemCompartilhada()
{
    // The shared pointer must be empty at first, so no earlier test may call ObterFrmMensagens.
    // The first call creates the dialog, the next returns the same one, and deleting it has to
    // empty the pointer again, so that nobody is left with a dead dialog.
    QVERIFY(!frmMensagens);
    TfrmMensagens *primeira = ObterFrmMensagens();
    QVERIFY(primeira);
    QCOMPARE(ObterFrmMensagens(), primeira);
    delete primeira;
    QVERIFY(!frmMensagens);
}

// ---- TfrmPergunta --------------------------------------------------------------

void DialogsTest::perguntaTipoImpressao_data()
{
    using B = TfrmPergunta::Botao;
    QTest::addColumn<QString>("origem");
    QTest::addColumn<B>("botao");
    QTest::addColumn<QString>("tipo");
    // The kind depends on the button and on where the printing started. From a sale, the form,
    // quote and order buttons all give 1; from a quote they give 1, 2 and 3. The receipt button is
    // 0 in both, and cancelling gives an empty text.
    QTest::newRow("venda CUPOM") << "VENDA" << B::Cupom << "0";
    QTest::newRow("venda FORMULÁRIO") << "VENDA" << B::Formulario << "1";
    QTest::newRow("venda ORÇAMENTO") << "VENDA" << B::Orcamento << "1";
    QTest::newRow("venda PEDIDO") << "VENDA" << B::Pedido << "1";
    QTest::newRow("venda Cancelar") << "VENDA" << B::Cancelar << "";
    QTest::newRow("orçamento CUPOM") << "ORCAMENTO" << B::Cupom << "0";
    QTest::newRow("orçamento FORMULÁRIO") << "ORCAMENTO" << B::Formulario << "1";
    QTest::newRow("orçamento ORÇAMENTO") << "ORCAMENTO" << B::Orcamento << "2";
    QTest::newRow("orçamento PEDIDO") << "ORCAMENTO" << B::Pedido << "3";
    QTest::newRow("orçamento Cancelar") << "ORCAMENTO" << B::Cancelar << "";
    // An origin other than VENDA is treated like a quote: PEDIDO gives 3, not 1.
    QTest::newRow("outra origem PEDIDO") << "" << B::Pedido << "3";
}

void DialogsTest::perguntaTipoImpressao()
{
    using B = TfrmPergunta::Botao;
    QFETCH(QString, origem);
    QFETCH(B, botao);
    Impressao impressao;
    // "x" is no valid kind, so a dialog that failed to write its target would be noticed.
    impressao.TipoImpressao = QStringLiteral("x");
    TfrmPergunta form;
    form.OrigemImpressao = origem;
    // Destino is a plain pointer to the target. impressao is declared before the form and so
    // outlives it.
    form.Destino = &impressao;
    whenModal([&](QDialog *dialog) {
        if (botao == B::Orcamento && origem == QLatin1String("VENDA"))
            grabTo(dialog, QStringLiteral("pergunta"));
        const QMap<B, QPushButton *> botoes{{B::Cupom, form.btnCupom},
                                            {B::Formulario, form.btnFormulario},
                                            {B::Orcamento, form.btnOrcamento},
                                            {B::Pedido, form.btnPedido},
                                            {B::Cancelar, form.btnCancelar}};
        botoes.value(botao)->click();
    });
    form.exec();
    // The answer has to arrive in two places, the target and the dialog's own TipoEscolhido, and
    // both must agree.
    QTEST(impressao.TipoImpressao, "tipo");
    QTEST(form.TipoEscolhido(), "tipo");
}

void DialogsTest::perguntaEscCancela()
{
    Impressao impressao;
    // Starts from a valid kind, to show that Esc wipes an earlier choice instead of leaving it in
    // force.
    impressao.TipoImpressao = QStringLiteral("2");
    TfrmPergunta form;
    form.OrigemImpressao = QStringLiteral("ORCAMENTO");
    form.Destino = &impressao;
    whenModal([](QDialog *dialog) { typeKey(dialog, Qt::Key_Escape); });
    form.exec();
    QCOMPARE(impressao.TipoImpressao, QString());
}

void DialogsTest::perguntaEditarLayout()
{
    QStringList editados;
    // Records which layout was asked for in place of opening an editor. The function refers to a
    // local list, hence the reset after the loop; perguntaSemEditorDeLayout also counts on no
    // editor being set.
    DefinirEditorLayoutImpressao([&](QWidget *, const QString &modelo) { editados << modelo; });
    for (const bool pedido : {false, true}) {
        Impressao impressao;
        impressao.TipoImpressao = QStringLiteral("1");
        TfrmPergunta form;
        form.OrigemImpressao = QStringLiteral("ORCAMENTO");
        form.Destino = &impressao;
        // Choosing to edit a layout closes the question, and the kind is emptied as if it had been
        // cancelled, so nothing is printed by mistake.
        whenModal([&](QDialog *) { (pedido ? form.actEditarPedido : form.actEditarOrcamento)->trigger(); });
        form.exec();
        QCOMPARE(impressao.TipoImpressao, QString());
    }
    DefinirEditorLayoutImpressao({});
    QCOMPARE(editados, (QStringList{"ORCAMENTO", "PEDIDO"}));
}

void DialogsTest::perguntaSemEditorDeLayout()
{
    Impressao impressao;
    impressao.TipoImpressao = QStringLiteral("1");
    TfrmPergunta form;
    form.Destino = &impressao;
    // Opened with show() instead of exec(): with no editor set the action does nothing, so nothing
    // would end a modal loop. The dialog must stay open and the kind must stay at 1.
    form.show();
    form.actEditarOrcamento->trigger();
    QVERIFY(form.isVisible());
    QCOMPARE(impressao.TipoImpressao, QStringLiteral("1"));
    QCOMPARE(form.actEditarOrcamento->text(), QStringLiteral("Editar layout do Orçamento"));
    QCOMPARE(form.actEditarPedido->text(), QStringLiteral("Editar layout do Pedido"));
}

// ---- TfrmSelecionaData ---------------------------------------------------------

void DialogsTest::selecionaDataFechar()
{
    TfrmSelecionaData form;
    QDate inicioMostrado, fimMostrado;
    whenModal([&](QDialog *dialog) {
        // Both calendars start on today. They are then moved to other days, so that closing is
        // tested with a changed range and still leaves Confirmado false.
        inicioMostrado = form.PlannerCalendar1->selectedDate();
        fimMostrado = form.PlannerCalendar2->selectedDate();
        form.PlannerCalendar1->setSelectedDate(QDate::currentDate().addDays(-10));
        form.PlannerCalendar2->setSelectedDate(QDate::currentDate().addDays(-2));
        grabTo(dialog, QStringLiteral("selecionadata"));
        form.btnFechar->click();
    });
    form.exec();
    QVERIFY(!form.Confirmado);
    QCOMPARE(inicioMostrado, QDate::currentDate());
    QCOMPARE(fimMostrado, QDate::currentDate());
}

void DialogsTest::selecionaDataImprimir()
{
    const QDate inicio = QDate::currentDate().addMonths(-1);
    const QDate fim = QDate::currentDate().addDays(-1);
    TfrmSelecionaData form;
    whenModal([&](QDialog *) {
        // Two different days, one per calendar, so that swapped start and end dates would be
        // caught.
        form.PlannerCalendar1->setSelectedDate(inicio);
        form.PlannerCalendar2->setSelectedDate(fim);
        form.btnImprimir->click();
    });
    form.exec();
    QVERIFY(form.Confirmado);
    QCOMPARE(form.DataInicial(), inicio);
    QCOMPARE(form.DataFinal(), fim);

    // Shown again, it starts on today and unconfirmed.
    bool confirmadoAoMostrar = true;
    QDate inicioAoMostrar;
    // Uses the same form again: the dates and the confirmation of the first showing must be gone
    // by the time it is visible, not just after it closes.
    whenModal([&](QDialog *dialog) {
        confirmadoAoMostrar = form.Confirmado;
        inicioAoMostrar = form.DataInicial();
        typeKey(dialog, Qt::Key_Escape);
    });
    form.exec();
    QVERIFY(!confirmadoAoMostrar);
    QCOMPARE(inicioAoMostrar, QDate::currentDate());
    QVERIFY(!form.Confirmado);
}

void DialogsTest::selecionaDataTextosDoCalendario()
{
    TfrmSelecionaData form;
    form.show();
    // Checks both calendars: the week starts on Monday, names are in Portuguese, and Saturday and
    // Sunday are red. The month button is compared with the abbreviation of the current month, so
    // the check holds in any month.
    for (qel::MonthCalendar *calendar : {form.PlannerCalendar1, form.PlannerCalendar2}) {
        QStringList dias;
        for (int coluna = 0; coluna < 7; ++coluna)
            dias << calendar->dayHeader(coluna);
        QCOMPARE(dias.join(u' '), QStringLiteral("seg ter qua qui sex sáb dom"));
        QCOMPARE(calendar->monthButtonText(), qel::MonthCalendar::monthAbbreviation(QDate::currentDate().month()));
        QCOMPARE(calendar->monthMenuTexts().join(u' '),
                 QStringLiteral("jan fev mar abr mai jun jul ago set out nov dez"));
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).foreground().color(), QColor(Qt::red));
        QCOMPARE(calendar->weekdayTextFormat(Qt::Saturday).foreground().color(), QColor(Qt::red));
    }
    grabTo(&form, QStringLiteral("selecionadata-textos"));
}

void DialogsTest::selecionaDataEnterPassaAoProximo()
{
    TfrmSelecionaData form;
    form.show();
    form.activateWindow();
    // The focus widget is known to the application only once the window is active, hence the wait.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget *focus = QApplication::focusWidget();
    // The focus may sit on a widget inside the calendar, so the test asks for an ancestor rather
    // than for the calendar itself.
    QVERIFY(focus && form.PlannerCalendar1->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_Return);
    focus = QApplication::focusWidget();
    // Enter has to go to the second calendar and must not press a button, which would close the
    // dialog.
    QVERIFY(focus && form.PlannerCalendar2->isAncestorOf(focus));
    QVERIFY(form.isVisible());
}

// ---- InformarCaminho -------------------------------------------------------------

void DialogsTest::informarCaminhoLista_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QStringList>("linhas");
    // The break at the end of the last line adds no entry: two lines, two entries, and the CR is
    // dropped with the LF.
    QTest::newRow("duas linhas CRLF") << QByteArray("C:\\Loja\\Dados\r\n192.168.0.10:/srv/loja\r\n") << true
                                      << QStringList{"C:\\Loja\\Dados", "192.168.0.10:/srv/loja"};
    QTest::newRow("última sem quebra") << QByteArray("/srv/a\n/srv/b") << true << QStringList{"/srv/a", "/srv/b"};
    // A blank line between two paths is kept as an entry of its own.
    QTest::newRow("linha vazia no meio") << QByteArray("/srv/a\n\n/srv/b\n") << true
                                         << QStringList{"/srv/a", "", "/srv/b"};
    // An empty file still gives one blank entry, whereas a missing file, in the last row, gives
    // none.
    QTest::newRow("arquivo vazio") << QByteArray() << true << QStringList{""};
    // The bytes e3 and e9 followed by plain letters or a line end are not valid UTF-8, so the text
    // has to be read as Latin-1. The next row has the same name in UTF-8.
    QTest::newRow("Latin-1") << QByteArray("C:\\S\xe3o Jos\xe9\r\n") << true << QStringList{"C:\\São José"};
    QTest::newRow("UTF-8") << QByteArray("/home/loja/São José\n") << true << QStringList{"/home/loja/São José"};
    QTest::newRow("sem arquivo") << QByteArray() << false << QStringList{};
}

void DialogsTest::informarCaminhoLista()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, existe);
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("caminho.txt"));
    // Clears the file of the row before; otherwise the row without a file would list old paths.
    QFile::remove(arquivo);
    if (existe)
        writeFile(arquivo, conteudo);

    QStringList itens;
    QString texto = QStringLiteral("não mexido");
    whenModal([&](QDialog *dialog) {
        // InformarCaminho builds its dialog itself and hands out no pointer, so the combo is found
        // by type.
        auto *combo = dialog->findChild<QComboBox *>();
        for (int i = 0; i < combo->count(); ++i)
            itens << combo->itemText(i);
        texto = combo->currentText();
        if (QTest::currentDataTag() == QLatin1String("duas linhas CRLF"))
            grabTo(dialog, QStringLiteral("informarcaminho"));
        dialog->reject();
    });
    // Starts with a text so the last check can show that rejecting the dialog empties it. The box
    // itself opens blank: the paths are offered, but none is chosen beforehand.
    QString pasta = QStringLiteral("antes");
    InformarCaminho(QStringLiteral("Falha na conexão com o banco de dados"), QStringLiteral("Informe o caminho 1.ª Tentativa"),
                    pasta);
    QTEST(itens, "linhas");
    QCOMPARE(texto, QString());
    QCOMPARE(pasta, QString());
}

void DialogsTest::informarCaminhoOk()
{
    writeFile(QDir(m_pasta).filePath(QStringLiteral("caminho.txt")), "/srv/loja/a\n/srv/loja/b\n");
    QString pasta;
    whenModal([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>();
        // Entry 1 is the second line of the file, /srv/loja/b; Enter then accepts it.
        combo->setCurrentIndex(1);
        typeKey(dialog, Qt::Key_Return);
    });
    InformarCaminho(QStringLiteral("Falha na conexão com o banco de dados"), QStringLiteral("Informe o caminho 2.ª Tentativa"),
                    pasta);
    QCOMPARE(pasta, QStringLiteral("/srv/loja/b"));

    // Typed text is limited to 255 characters.
    whenModal([](QDialog *dialog) {
        auto *combo = dialog->findChild<QComboBox *>();
        combo->setFocus();
        // 300 characters go in and 255 must come back. pasta still holds the path chosen before,
        // so an unchanged value would be noticed too.
        combo->lineEdit()->setText(QString(300, QLatin1Char('x')));
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("OK"))
                button->click();
    });
    InformarCaminho(QStringLiteral("t"), QStringLiteral("p"), pasta);
    QCOMPARE(pasta, QString(255, QLatin1Char('x')));
}

void DialogsTest::informarCaminhoCancelar()
{
    writeFile(QDir(m_pasta).filePath(QStringLiteral("caminho.txt")), "/srv/loja/a\n");
    // The button and Esc must do the same: an entry is selected and pasta holds a path, yet both
    // end in an empty text, which is how the caller recognises a cancel.
    for (const bool teclaEsc : {false, true}) {
        QString pasta = QStringLiteral("/antes");
        whenModal([teclaEsc](QDialog *dialog) {
            auto *combo = dialog->findChild<QComboBox *>();
            combo->setCurrentIndex(0);
            if (teclaEsc) {
                typeKey(dialog, Qt::Key_Escape);
                return;
            }
            for (QPushButton *button : dialog->findChildren<QPushButton *>())
                if (button->text() == QLatin1String("Cancelar"))
                    button->click();
        });
        InformarCaminho(QStringLiteral("t"), QStringLiteral("p"), pasta);
        QCOMPARE(pasta, QString());
    }
}

// ---- TfrmSobreSistema ------------------------------------------------------------

void DialogsTest::formatarVersao_data()
{
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QString>("texto");
    // Four parts, each filled up to two digits: 15 stays 15 and 150 is not cut. Missing parts
    // count as zero, so 2.1 becomes 02.01.00.00.
    QTest::newRow("1.2.0.15") << "1.2.0.15" << "01.02.00.15";
    QTest::newRow("1.0.0.15") << "1.0.0.15" << "01.00.00.15";
    QTest::newRow("três dígitos") << "1.2.3.150" << "01.02.03.150";
    QTest::newRow("só dois números") << "2.1" << "02.01.00.00";
}

void DialogsTest::formatarVersao()
{
    QFETCH(QString, versao);
    QTEST(FormatarVersao(versao), "texto");
}

void DialogsTest::sobreMostraVersao()
{
    TfrmSobreSistema form;
    QString versao;
    whenModal([&](QDialog *dialog) {
        versao = form.lblVersao->text();
        grabTo(dialog, QStringLiteral("sobresistema"));
        form.btnFechar->click();
    });
    form.exec();
    // The expected version is written out here, so it has to change together with the version the
    // program reports.
    QCOMPARE(versao, QStringLiteral("Versão do Sistema : 01.02.00.15"));
    // Memory and build date vary by machine and build, so their labels are checked for wording and
    // shape, not for values.
    QVERIFY(form.lblMemoria->text().startsWith(QStringLiteral("Total de memória física : ")));
    QVERIFY(form.lblMemoria->text().endsWith(QStringLiteral(" Mb")));
    QVERIFY(form.lblBytesLivres->text().startsWith(QStringLiteral("Bytes livres: ")));
    QVERIFY(form.lblDataCompilacao->text().contains(QRegularExpression(
        QStringLiteral("^Data de Compilação : \\d\\d/\\d\\d/\\d{4}$"))));
}

void DialogsTest::memoriaFisica()
{
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("meminfo"));
    writeFile(arquivo, "MemTotal:       16314748 kB\nMemFree:         1000000 kB\n");
    // The file gives kB and the function MB: 16314748 / 1024 = 15932.37109375, shown with at most
    // four decimals as 15.932,3711. The second case, 2097152 / 1024 = 2048, shows that a whole
    // number gets no decimals.
    QCOMPARE(FormatarMegabytes(MemoriaFisicaMb(arquivo)), QStringLiteral("15.932,3711"));
    writeFile(arquivo, "MemTotal:        2097152 kB\n");
    QCOMPARE(FormatarMegabytes(MemoriaFisicaMb(arquivo)), QStringLiteral("2.048"));
    // A file that cannot be read gives 0 rather than an error. Without an argument the running
    // machine is measured, so the last check can ask no more than a positive value.
    QCOMPARE(MemoriaFisicaMb(QDir(m_pasta).filePath(QStringLiteral("nada"))), 0.0);
    QVERIFY(MemoriaFisicaMb() > 0.0);
}

void DialogsTest::telefoneSuporte()
{
    // Without the settings file the default number is used. The file is written next, read back
    // through the same function and removed at the end, so later tests do not see it.
    QFile::remove(ArquivoConfig());
    QCOMPARE(TelefoneSuporte(), QStringLiteral("(00) 0000-0000"));
    QVERIFY(GravarIni(ArquivoConfig(), QStringLiteral("SUPORTE"), QStringLiteral("telefone"),
                      QStringLiteral("(11) 3333-4444")));
    QCOMPARE(TelefoneSuporte(), QStringLiteral("(11) 3333-4444"));
    QFile::remove(ArquivoConfig());
}

// ---- TfrmVisualizadorImagem --------------------------------------------------------

void DialogsTest::visualizadorImagem()
{
    // Twice as wide as high and much smaller than the window, so stretching can be told from
    // showing it at its own size.
    QImage foto(200, 100, QImage::Format_RGB32);
    foto.fill(QColor(30, 120, 200));
    QByteArray jpeg;
    {
        // The inner block ends the buffer before the bytes are used.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(foto.save(&buffer, "JPG"));
    }
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("FIGURA.JPG"));
    writeFile(arquivo, jpeg);

    TfrmVisualizadorImagem form;
    // Loads the same picture by both ways in, from the file and from memory; the second replaces
    // the first and is the one shown.
    QVERIFY(form.CarregarArquivo(arquivo));
    QVERIFY(form.CarregarDados(jpeg));
    QSize mostrado;
    whenModal([&](QDialog *dialog) {
        // Measured while the dialog is open, when the label has been given its size.
        mostrado = form.imgFoto->size();
        grabTo(dialog, QStringLiteral("visualizadorimagem"));
        form.btnFechar->click();
    });
    form.exec();
    QCOMPARE(form.size(), QSize(811, 541));
    // Stretched: the picture takes the window's width, whatever its own.
    QCOMPARE(mostrado.width(), 811);
    // Bytes that are no image are refused, and the picture shown before goes too, so an old photo
    // is not taken for the new one.
    QVERIFY(!form.CarregarDados(QByteArray("não é imagem")));
    QVERIFY(form.imgFoto->pixmap().isNull());
}

QEL_WIDGET_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
