// The two card windows over the shop database: a sale entered in
// instalments and saved in one transaction (a refused row writes nothing and
// keeps the list), the bad input refused, the settlement list ticked and
// totalled, "F4 - Gravar" writing only the ticked entries and skipping one
// deleted meanwhile, Delete in the settlement grid, and the menu's wiring.

#include "data/untDados.h"
#include "finance/Cartoes.h"
#include "finance/Financeiro.h"
#include "finance/untControleBaixaCartao.h"
#include "finance/untControleLancamentoCartao.h"
#include "kit/documento/GradeItens.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using financeiro::TfrmControleBaixaCartao;
using financeiro::TfrmControleLancamentoCartao;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// A Friday, so a 30-day term counted from it ends on Sunday 31 March 2024 and the due dates
// expected in these tests have to step over a weekend.
const QDate kSexta(2024, 3, 1);

} // namespace

// One database serves the whole class: initTestCase creates it with two operators, init empties
// the entries, and each test opens its own windows. The helpers write entries straight into the
// table, so the settlement tests do not depend on the entry window.
class TestCartoes : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Dereferences m_loja, so it can be called only between initTestCase and cleanupTestCase.
    fb::Connection &db() { return m_loja->conexao(); }

    // Stores one open entry and returns its generated id. DATA_LANCAMENTO is kSexta and PARCELA is
    // 3 whatever the arguments say. VALOR_LIQUIDO is the caller's number, not worked out from
    // TAXA, so a true VISA net amount for 100 has to be passed as 96.5.
    int lancamento(int operadora, const QDate &vencimento, double valor, double liquido, const char *parcelamento)
    {
        return shopsql::insertReturning(db(),
                                        "INSERT INTO LANCAMENTO_CARTAO (ID_OPERADORA, DATA_LANCAMENTO, DATA_VENCIMENTO, "
                                        "VALOR, VALOR_LIQUIDO, PARCELA, PARCELAMENTO, BAIXADO) VALUES (?, ?, ?, ?, ?, 3, "
                                        "?, 'N') RETURNING ID_LANCAMENTO",
                                        {operadora, kSexta, vencimento, valor, liquido, QString::fromLatin1(parcelamento)})
            .toInt();
    }

    // Joins PARCELAMENTO and BAIXADO of each stored entry into one string such as "1/1N 1/3S", so
    // a single comparison shows which rows exist and which are settled. The inner ORDER BY fixes
    // the sequence. The operator is not in the text, so a test should give its entries distinct
    // PARCELAMENTO values.
    QString baixados()
    {
        return scalar(db(), "SELECT LIST(PARCELAMENTO || BAIXADO, ' ') FROM (SELECT PARCELAMENTO, BAIXADO FROM "
                            "LANCAMENTO_CARTAO ORDER BY PARCELAMENTO)")
            .toString();
    }

    // Shows the window and makes it the active one, since Qt sends keyboard focus events to
    // widgets of the active window. The caller owns the form; where it is declared after the
    // scripted answers it is also destroyed before them.
    template <class Form>
    std::unique_ptr<Form> abrir()
    {
        auto f = std::make_unique<Form>();
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // Fills the entry panel without adding the entry. The value box takes focus before its text
    // and then loses it to edtParcelas, the same focus changes as in real typing. Focus is left in
    // edtParcelas, which entradaRecusada relies on.
    static void digitar(TfrmControleLancamentoCartao &f, const QString &operadora, const QDate &data,
                        const QString &valor, const QString &parcelas)
    {
        f.cmbbxOperadora->setEditText(operadora);
        f.dtedtDataLancamento->setDate(data);
        f.crrncedtValor->setFocus();
        f.crrncedtValor->setText(valor);
        f.edtParcelas->setFocus();
        f.edtParcelas->setText(parcelas);
    }

private slots:
    // The operators are replaced so that ids, rates and terms are known. VISA turns 100 into 96.50
    // and has a term of 30 days; ELO turns 10 into 9.80 and has a term of 0, so a moved due date
    // there comes from the calendar alone.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(db(), "DELETE FROM OPERADORA");
        run(db(), "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, TAXA, PRAZO) VALUES (1, 'VISA', 3.5, 30)");
        run(db(), "INSERT INTO OPERADORA (ID_OPERADORA, NOME_OPERADORA, TAXA, PRAZO) VALUES (2, 'ELO', 2, 0)");
    }
    void cleanupTestCase() { m_loja.reset(); }
    // Qt Test calls this before each test and each data row, so counts and lists start from an
    // empty table while the two operators stay.
    void init() { run(db(), "DELETE FROM LANCAMENTO_CARTAO"); }

    // The instalments in the list, the total, Delete lowering it, nothing
    // stored before "Salvar Lançamento", everything after it.
    void lancarESalvar()
    {
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleLancamentoCartao>();
        QCOMPARE(f->cmbbxOperadora->count(), 2);
        // ELO was stored second and has the higher id, so finding it first shows that the box goes
        // by name.
        QCOMPARE(f->cmbbxOperadora->itemText(0), QStringLiteral("ELO"));
        digitar(*f, QStringLiteral("visa"), kSexta, QStringLiteral("100,00"), QStringLiteral("2"));
        QCOMPARE(f->cmbbxOperadora->currentText(), QStringLiteral("VISA"));
        f->btbtnAdicionar->click();
        // A refusal would have opened a box; its text then becomes the failure message.
        QVERIFY2(caixas.texts().isEmpty(), qPrintable(caixas.texts().join(QLatin1Char('|'))));
        QCOMPARE(int(f->linhas().size()), 2);
        // Thirty days from 1 March end on Sunday 31 March, and the entry falls due on the Monday.
        // A plain sixty days would put the second instalment on 30 April, yet 1 May is expected.
        QCOMPARE(f->linhas()[0].dataVencimento, QDate(2024, 4, 1));
        QCOMPARE(f->linhas()[1].dataVencimento, QDate(2024, 5, 1));
        QCOMPARE(f->linhas()[1].valorLiquido, Money::fromDouble(96.5));
        // The value typed is that of one instalment, not of the whole sale: two of 100 make 200.
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(200));
        // The panel was emptied.
        QVERIFY(f->cmbbxOperadora->currentText().isEmpty());
        QVERIFY(f->edtParcelas->text().isEmpty());

        digitar(*f, QStringLiteral("ELO"), QDate(2024, 3, 2), QStringLiteral("10,00"), QStringLiteral("1"));
        f->btbtnAdicionar->click();
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(210));
        // 2 March 2024 is a Saturday and ELO's term is 0, so the due date moves to Monday 4 March.
        QCOMPARE(f->linhas()[2].dataVencimento, QDate(2024, 3, 4));
        QCOMPARE(f->dbgrdLancamentos->model()->rowCount(), 3);

        f->dbgrdLancamentos->setFocus();
        // Delete works on the current row, here VISA 1/2.
        f->dbgrdLancamentos->setCurrentIndex(f->dbgrdLancamentos->model()->index(0, 0));
        QTest::keyClick(f->dbgrdLancamentos, Qt::Key_Delete, Qt::ControlModifier);
        // Ctrl+Delete must leave the list alone. The plain key then takes out one instalment of
        // 100, and 210 becomes 110.
        QCOMPARE(int(f->linhas().size()), 3);
        QTest::keyClick(f->dbgrdLancamentos, Qt::Key_Delete);
        QCOMPARE(int(f->linhas().size()), 2);
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(110));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM LANCAMENTO_CARTAO").toInt(), 0);

        // No to the question: nothing.
        f->btbtnSalvar->click();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM LANCAMENTO_CARTAO").toInt(), 0);
        // The answer is queued before the click because the question is asked while click() runs.
        caixas.answerYes();
        f->btbtnSalvar->click();
        QCOMPARE(caixas.texts().last(), QStringLiteral("Tem certeza que deseja salvar os lançamentos?"));
        // VISA 2/2 keeps its number and due date although 1/2 was taken out of the list. The inner
        // ORDER BY gives the order of storing, the casts pin two decimals, and the closing "2N" is
        // PARCELA 2 followed by BAIXADO 'N'.
        QCOMPARE(scalar(db(), "SELECT LIST(O.NOME_OPERADORA || ' ' || L.PARCELAMENTO || ' ' || L.DATA_VENCIMENTO || ' ' "
                              "|| CAST(L.VALOR AS NUMERIC(9,2)) || ' ' || CAST(L.VALOR_LIQUIDO AS NUMERIC(9,2)) || ' ' || "
                              "L.PARCELA || L.BAIXADO, '|') FROM (SELECT * FROM LANCAMENTO_CARTAO ORDER BY "
                              "ID_LANCAMENTO) L JOIN OPERADORA O ON O.ID_OPERADORA = L.ID_OPERADORA")
                     .toString(),
                 QStringLiteral("VISA 2/2 2024-05-01 100.00 96.50 2N|ELO 1/1 2024-03-04 10.00 9.80 1N"));
        QVERIFY(f->linhas().empty());
        // With the list gone the total box is blank, not a formatted zero.
        QVERIFY(f->crrncedtTotal->text().isEmpty());
    }

    // Each row spoils one field of an otherwise good entry. Empty fields, zeros and a negative
    // value share one message; an operator that is typed but not in OPERADORA has its own.
    void entradaRecusada_data()
    {
        QTest::addColumn<QString>("operadora");
        QTest::addColumn<QDate>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("parcelas");
        QTest::addColumn<QString>("mensagem");
        const QString dados = QStringLiteral("Informe os dados corretamente! Tecle <ENTER>.");
        QTest::newRow("sem operadora") << "" << kSexta << "10,00" << "1" << dados;
        QTest::newRow("sem data") << "VISA" << QDate() << "10,00" << "1" << dados;
        QTest::newRow("valor zero") << "VISA" << kSexta << "0,00" << "1" << dados;
        QTest::newRow("valor negativo") << "VISA" << kSexta << "-5,00" << "1" << dados;
        QTest::newRow("sem parcelas") << "VISA" << kSexta << "10,00" << "" << dados;
        QTest::newRow("zero parcelas") << "VISA" << kSexta << "10,00" << "0" << dados;
        QTest::newRow("operadora desconhecida")
            << "MASTER" << kSexta << "10,00" << "1" << QStringLiteral("Operadora não encontrada! Informe corretamente.");
    }
    void entradaRecusada()
    {
        QFETCH(QString, operadora);
        QFETCH(QDate, data);
        QFETCH(QString, valor);
        QFETCH(QString, parcelas);
        QFETCH(QString, mensagem);
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleLancamentoCartao>();
        digitar(*f, operadora, data, valor, parcelas);
        f->btbtnAdicionar->click();
        // Comparing the whole list also fails if a second box follows the first.
        QCOMPARE(caixas.texts(), QStringList{mensagem});
        QVERIFY(f->linhas().empty());
        // digitar left the focus in edtParcelas, so it was the refusal that brought it back to the
        // operator.
        QCOMPARE(f->focusWidget(), f->cmbbxOperadora);
    }

    // The digits are typed key by key, so the box's own key handling decides: the third one is
    // dropped and "12" stays, which makes 99 the highest count that can be typed.
    void parcelasAte99()
    {
        auto f = abrir<TfrmControleLancamentoCartao>();
        f->edtParcelas->setFocus();
        QTest::keyClicks(f->edtParcelas, QStringLiteral("123"));
        QCOMPARE(f->edtParcelas->text(), QStringLiteral("12"));
    }

    // A refused second instalment: nothing is stored, the list stays for
    // another try.
    void segundaLinhaRecusada()
    {
        // The trigger refuses 2/2 and lets 1/2 through, so the first row has to be undone. That is
        // why a count of 0 proves the shared transaction; refusing the first row would prove
        // nothing.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_CARTAO FOR LANCAMENTO_CARTAO BEFORE INSERT AS BEGIN IF "
                                     "(NEW.PARCELAMENTO = '2/2') THEN EXCEPTION E_TESTE_CARTAO; END",
                                     "CREATE EXCEPTION E_TESTE_CARTAO 'parcela recusada no teste'");
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleLancamentoCartao>();
        digitar(*f, QStringLiteral("VISA"), kSexta, QStringLiteral("100,00"), QStringLiteral("2"));
        f->btbtnAdicionar->click();
        caixas.answerYes();
        f->btbtnSalvar->click();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM LANCAMENTO_CARTAO").toInt(), 0);
        QCOMPARE(int(f->linhas().size()), 2);
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(200));
        QVERIFY(caixas.texts().size() >= 2); // the question and the data module's message
        // The database outlives this test, and later tests insert 2/2 entries that the trigger
        // would refuse.
        recusa.remover();
    }

    // Every entry ticked after "Exibir"; unticking lowers both "a baixar"
    // totals; only the ticked ones are settled, the others listed again.
    void baixarMarcados()
    {
        // Of these four entries the filter lets two through: 3/3 falls due on 3 June, after the
        // period, and 1/1 belongs to ELO. 1/3 is due on 1 April, the first day asked for, so the
        // lower bound is inclusive.
        lancamento(1, QDate(2024, 4, 1), 100, 96.5, "1/3");
        const int segunda = lancamento(1, QDate(2024, 5, 1), 100, 96.5, "2/3");
        lancamento(1, QDate(2024, 6, 3), 100, 96.5, "3/3");
        lancamento(2, QDate(2024, 4, 1), 50, 49, "1/1");
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleBaixaCartao>();
        // Before a listing the buttons and the menu do nothing.
        f->marcarTodas(true);
        f->btbtnGravar->click();
        QVERIFY(caixas.texts().isEmpty());

        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        f->btbtnExibir->click();
        QCOMPARE(int(f->linhas().size()), 2);
        // The close button is disabled for as long as a listing is open; saving or F12 enables it
        // again.
        QVERIFY(!f->btbtnFechar->isEnabled());
        QCOMPARE(f->crrncedtTotalGeral->value(), Money::fromWhole(200));
        QCOMPARE(f->crrncedtTotalBaixar->value(), Money::fromWhole(200));
        QCOMPARE(f->crrncedtTotalGeralLiquido->value(), Money::fromWhole(193));
        QCOMPARE(f->crrncedtTotalBaixarLiquido->value(), Money::fromWhole(193));
        QCOMPARE(f->dbgrdLancamentos->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // A click on the tick of the second row.
        const QRect celula = f->dbgrdLancamentos->visualRect(f->dbgrdLancamentos->model()->index(1, 0));
        // visualRect answers in viewport coordinates, so the click has to go to the viewport and
        // not to the grid around it.
        QTest::mouseClick(f->dbgrdLancamentos->viewport(), Qt::LeftButton, {}, celula.center());
        // The tick is the BAIXADO value of the entry in memory. Clearing it takes 100 and 96.5 off
        // the amounts to settle, while the overall total stays at 200.
        QCOMPARE(f->linhas()[1].baixado, QStringLiteral("N"));
        QCOMPARE(f->crrncedtTotalBaixar->value(), Money::fromWhole(100));
        QCOMPARE(f->crrncedtTotalBaixarLiquido->value(), Money::fromDouble(96.5));
        QCOMPARE(f->crrncedtTotalGeral->value(), Money::fromWhole(200));

        QTest::keyClick(f.get(), Qt::Key_F4); // No to the question
        QCOMPARE(baixados(), QStringLiteral("1/1N 1/3N 2/3N 3/3N"));
        caixas.answerYes();
        QTest::keyClick(f.get(), Qt::Key_F4);
        QCOMPARE(caixas.texts().last(), QStringLiteral("Tem certeza que deseja baixar os lançamentos?"));
        // One entry of four changes: 2/3 was unticked, and 1/1 and 3/3 were not in the listing.
        QCOMPARE(baixados(), QStringLiteral("1/1N 1/3S 2/3N 3/3N"));
        // Back to idle.
        QVERIFY(f->btbtnFechar->isEnabled());
        QVERIFY(!f->btbtnGravar->isEnabled());
        // Saving clears the filter as well, so operator and period are entered again for the next
        // listing.
        QVERIFY(f->cmbbxOperadora->currentText().isEmpty());
        QVERIFY(!f->dtedtDataIni->date().isValid());

        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        f->btbtnExibir->click();
        QCOMPARE(int(f->linhas().size()), 1);
        // 1/3 is settled and no longer comes up, which leaves 2/3. The id is optional, hence the
        // dereference; an entry read from the table has one.
        QCOMPARE(*f->linhas()[0].id, segunda);

        // "Desmarcar Todas" then "Selecionar Todas".
        f->marcarTodas(false);
        QCOMPARE(f->crrncedtTotalBaixar->value(), Money());
        f->marcarTodas(true);
        QCOMPARE(f->crrncedtTotalBaixar->value(), Money::fromWhole(100));
    }

    // An entry deleted at another workstation after the listing: the rest is
    // settled, the missing one named, and what is left open listed again.
    void excluidaEmOutraEstacao()
    {
        // The rows come up as 1/2, 2/2 and 1/1, so index 2 further down is the entry of 30, whose
        // net amount is 30 less 3.5 per cent, 28.95.
        lancamento(1, QDate(2024, 4, 1), 100, 96.5, "1/2");
        const int segunda = lancamento(1, QDate(2024, 5, 1), 100, 96.5, "2/2");
        lancamento(1, QDate(2024, 5, 2), 30, 28.95, "1/1");
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleBaixaCartao>();
        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        f->btbtnExibir->click();
        QCOMPARE(int(f->linhas().size()), 3);
        // The third one is left for later.
        f->marcar(2);
        // The window still holds this entry as ticked, so the save meets an id with no row behind
        // it.
        run(db(), "DELETE FROM LANCAMENTO_CARTAO WHERE ID_LANCAMENTO = ?", {segunda});
        caixas.answerYes();
        // False does not mean that nothing was written: 1/2 is settled and stays so. It tells the
        // caller that a ticked entry was passed over.
        QVERIFY(!f->GravarBaixa());
        QCOMPARE(baixados(), QStringLiteral("1/1N 1/2S"));
        QCOMPARE(f->ignorados(), QStringList{QStringLiteral("VISA 2/2 - venc. 01/05/2024 - R$ 100,00")});
        QVERIFY(caixas.texts().last().contains(QStringLiteral("VISA 2/2 - venc. 01/05/2024")));
    }

    // The table is empty, so a valid filter finds nothing. No message appears; the filter is
    // cleared and the list panel stays disabled.
    void semLancamentosLimpaFiltro()
    {
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir<TfrmControleBaixaCartao>();
        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("ELO"));
        f->btbtnExibir->click();
        QVERIFY(caixas.texts().isEmpty());
        QVERIFY(f->cmbbxOperadora->currentText().isEmpty());
        QVERIFY(!f->dtedtDataIni->date().isValid());
        QVERIFY(!f->dtedtDataFim->date().isValid());
        QVERIFY(!f->pnlLista->isEnabled());
    }

    // Delete in the settlement grid deletes the stored entry and lists again.
    void excluirNaBaixa()
    {
        lancamento(1, QDate(2024, 4, 1), 100, 96.5, "1/2");
        lancamento(1, QDate(2024, 5, 1), 100, 96.5, "2/2");
        auto f = abrir<TfrmControleBaixaCartao>();
        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        f->btbtnExibir->click();
        // Unticked first, so that Delete is seen to go by the current row and not by the tick.
        f->marcar(0);
        f->dbgrdLancamentos->setFocus();
        f->dbgrdLancamentos->setCurrentIndex(f->dbgrdLancamentos->model()->index(0, 1));
        QTest::keyClick(f->dbgrdLancamentos, Qt::Key_Delete);
        // The row has left the table at once, without "F4 - Gravar". In the entry window the same
        // key shortens a list that is not stored yet.
        QCOMPARE(baixados(), QStringLiteral("2/2N"));
        QCOMPARE(int(f->linhas().size()), 1);
        // The fresh listing comes up ticked, so the 100 of 2/2 counts as to be settled.
        QCOMPARE(f->crrncedtTotalBaixar->value(), Money::fromWhole(100));
    }

    // The entry panel's "Cancelar" empties the panel only; the bottom one
    // drops the list too. "F12 - Cancelar" puts the settlement window back
    // to idle.
    void cancelar()
    {
        auto f = abrir<TfrmControleLancamentoCartao>();
        digitar(*f, QStringLiteral("VISA"), kSexta, QStringLiteral("100,00"), QStringLiteral("2"));
        f->btbtnAdicionar->click();
        // Typed but not added: the panel's button drops this entry and must not touch the two
        // instalments already in the list.
        digitar(*f, QStringLiteral("ELO"), kSexta, QStringLiteral("5,00"), QStringLiteral("1"));
        f->btbtnCancelarEntrada->click();
        QVERIFY(f->cmbbxOperadora->currentText().isEmpty());
        QVERIFY(!f->dtedtDataLancamento->date().isValid());
        QCOMPARE(int(f->linhas().size()), 2);
        QCOMPARE(f->crrncedtTotal->value(), Money::fromWhole(200));
        f->btbtnCancelar->click();
        QVERIFY(f->linhas().empty());
        QCOMPARE(f->dbgrdLancamentos->model()->rowCount(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM LANCAMENTO_CARTAO").toInt(), 0);

        lancamento(1, QDate(2024, 4, 1), 100, 96.5, "1/1");
        auto b = abrir<TfrmControleBaixaCartao>();
        b->dtedtDataIni->setDate(QDate(2024, 4, 1));
        b->dtedtDataFim->setDate(QDate(2024, 4, 30));
        b->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        b->btbtnExibir->click();
        QVERIFY(b->listando());
        QTest::keyClick(b.get(), Qt::Key_F12);
        QVERIFY(!b->listando());
        QVERIFY(b->linhas().empty());
        QVERIFY(b->btbtnFechar->isEnabled());
        QVERIFY(!b->btbtnGravar->isEnabled());
        QVERIFY(b->crrncedtTotalGeral->text().isEmpty());
        // The entry was ticked when F12 was pressed and is still open in the table, so cancelling
        // wrote nothing.
        QCOMPARE(baixados(), QStringLiteral("1/1N"));
    }

    void ordenarPorTitulo()
    {
        // The larger value falls due first, so the order of the listing and the order by value
        // differ and the sort has something to change.
        lancamento(1, QDate(2024, 4, 1), 300, 289.5, "1/2");
        lancamento(1, QDate(2024, 5, 1), 100, 96.5, "2/2");
        auto f = abrir<TfrmControleBaixaCartao>();
        f->dtedtDataIni->setDate(QDate(2024, 4, 1));
        f->dtedtDataFim->setDate(QDate(2024, 5, 31));
        f->cmbbxOperadora->setEditText(QStringLiteral("VISA"));
        f->btbtnExibir->click();
        QCOMPARE(f->linhas()[0].valor, Money::fromWhole(300));
        // Column 3 is the value, sorted here from low to high. Both linhas() and the model are
        // checked because row numbers address the two alike, as in marcar.
        f->ordenarPor(3);
        QCOMPARE(f->linhas()[0].valor, Money::fromWhole(100));
        QCOMPARE(f->dbgrdLancamentos->model()->index(0, 3).data().toString(), QStringLiteral("100,00"));
    }

    void comandosDoMenu_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("lançamento") << "financeiro.cartao.lancamento" << "Lançamento de Cartões";
        QTest::newRow("baixa") << "financeiro.cartao.baixa" << "Controle Baixa de Cartão";
    }
    void comandosDoMenu()
    {
        QFETCH(QString, comando);
        QFETCH(QString, titulo);
        testkit::JanelaPrincipal janela(m_loja->dados(), financeiro::registrarFinanceiro);
        janela->AplicarAcesso(QString(150, 'S'));
        QString visto;
        testkit::FormDriver driver;
        // Takes the title before the click, while the window is certainly still there to be asked.
        auto fechar = [&](qel::QelForm &f, QPushButton *botao) {
            visto = f.windowTitle();
            botao->click();
        };
        // The form type is a template argument, fixed at compile time, so the command's ending
        // picks the branch. A further command in the table needs a branch of its own.
        if (comando.endsWith(QLatin1String("lancamento")))
            driver.quando<TfrmControleLancamentoCartao>(
                [&](TfrmControleLancamentoCartao &f) { fechar(f, f.btbtnFechar); });
        else
            driver.quando<TfrmControleBaixaCartao>([&](TfrmControleBaixaCartao &f) { fechar(f, f.btbtnFechar); });
        // The handler above is registered first because the window opens while this call runs.
        janela->executarComando(comando);
        // Fails if the expected window did not open; visto would then still be empty.
        QVERIFY(driver.cumprido());
        QCOMPARE(visto, titulo);
    }
};

QTEST_MAIN(TestCartoes)
#include "tst_cartoes.moc"
