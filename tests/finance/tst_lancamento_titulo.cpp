// The title editors and the quick cash entry over the shop database: a
// settlement writes every column it owns and, on Yes, one linked cash row; a
// settled title is neither edited nor settled again; a title gone meanwhile
// opens no editor; a missing field keeps the editor open; a partly paid
// title's edit; a settlement after another workstation's change is refused.

#include "data/untDados.h"
#include "finance/untLancamentoContaPagar.h"
#include "finance/untLancamentoContaReceber.h"
#include "finance/untLancamentoRapidoCaixa.h"
#include "kit/documento/GradeItens.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "platform/widgets/UpperCaseEdit.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/Golden.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"

#include <QApplication>
#include <QtTest>

using financeiro::TfrmLancamentoContaPagar;
using financeiro::TfrmLancamentoContaReceber;
using financeiro::TfrmLancamentoRapidoCaixa;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Amounts go into the editors and into the checks as Money, so a figure such as 30.2 is converted
// the same way on both sides of a comparison instead of being compared as a double.
Money m(double v)
{
    return Money::fromDouble(v);
}

// titulo() gives this due date to the titles it inserts, so a payment date written as an offset
// from it is also the expected number of days late: addDays(-3) is stored as -3 in ATRAZO,
// addDays(4) shows as 4.
const QDate kVencimento(2024, 3, 10);
const QString kJaRecebida = QStringLiteral("Esta conta já foi recebida! Tecle <ENTER>.");

// Opens an editor without blocking, so the test can go on filling its fields. There are three
// outcomes: a null pointer when PrepararOperacao() fails, a hidden form when the editor decides
// not to appear, and otherwise a shown, active window. The caller owns the form, and it closes
// with the pointer.
template <class Form = TfrmLancamentoContaReceber>
std::unique_ptr<Form> abrir(const QString &modo, int numero)
{
    auto form = std::make_unique<Form>();
    if (!form->PrepararOperacao(modo, QString::number(numero)))
        return nullptr;
    if (form->deveExibir()) {
        form->show();
        // Keyboard focus needs an active window. Without this the tests that move the focus to
        // trigger a field's exit code, or that ask for the focused widget, would see nothing
        // happen.
        QApplication::setActiveWindow(form.get());
    }
    return form;
}

} // namespace

// The tests share one database for the whole run. Titles and cash rows are wiped before each test,
// but suppliers, customers, accounts and payment forms are not, so a test that changes those has
// to put them back itself.
class TestLancamentoTitulo : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Usable only between initTestCase() and cleanupTestCase(); outside them m_loja is null.
    fb::Connection &db() { return m_loja->conexao(); }

    // Inserts a receivable directly, without the editor, and returns its generated number. A
    // negative restante means nothing paid yet, so the balance takes the full value: titulo(100)
    // owes 100, titulo(100, "P", 60, 40) owes 60 after paying 40. Zero is a real balance, used for
    // settled titles, which is why the default is -1.
    int titulo(double valor, const char *status = "N", double restante = -1, double totalPago = 0)
    {
        return shopsql::insertReturning(db(),
                                        "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DOCUMENTO, DATA_LANCAMENTO, "
                                        "DATA_VENCIMENTO, VALOR, VALOR_RESTANTE, STATUS, TOTAL_PAGO, TOTAL_JUROS) "
                                        "VALUES (7, 'MENSALIDADE', 'DOC 1', '2024-02-01', ?, ?, ?, ?, ?, 0) "
                                        "RETURNING NR_DUPLICATA",
                                        {kVencimento, valor, restante < 0 ? valor : restante,
                                         QString::fromLatin1(status), totalPago})
            .toInt();
    }

    // Every column a settlement writes, in one line.
    QString colunasBaixa(int n)
    {
        // The casts fix two decimals, so the text can be compared literally. In SQL a NULL operand
        // turns the whole concatenation into NULL. MULTA, which a receivable's settlement leaves
        // NULL, is therefore shown as '-', while a NULL in another column would lose the line and
        // fail the comparison with an expected text.
        return scalar(db(), "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                            "CAST(VALOR_PAGO AS NUMERIC(12,2)) || ' ' || CAST(TOTAL_PAGO AS NUMERIC(12,2)) || ' ' || "
                            "CAST(JUROS AS NUMERIC(12,2)) || ' ' || CAST(DESCONTO AS NUMERIC(12,2)) || ' ' || "
                            "CAST(VALOR_JUROS AS NUMERIC(12,2)) || ' ' || CAST(TOTAL_JUROS AS NUMERIC(12,2)) || ' ' "
                            "|| ATRAZO || ' ' || DATA_PAG || ' ' || DATA_ULTIMO_PAG || ' ' || "
                            "COALESCE(MULTA, '-') FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?",
                      {n})
            .toString();
    }

    // Fills in a settlement and confirms it. CalcularJuros() has to run after the date, rate and
    // discount are set, because it works out the interest and proposes the amount from them. A
    // negative valor accepts that proposal.
    void baixar(TfrmLancamentoContaReceber &f, const QDate &data, double juros, double desconto, double valor = -1)
    {
        f.dtedtDataPagamento->setDate(data);
        f.crrncedtJuros->setValue(m(juros));
        f.crrncedtDesconto->setValue(m(desconto));
        f.CalcularJuros();
        // Set after CalcularJuros(), which would otherwise replace a partial amount with its own
        // proposal. Zero counts as a given amount.
        if (valor >= 0)
            f.crrncedtValorPago->setValue(m(valor));
        f.btbtnIncluir->click();
    }

private slots:
    // UPDATE OR INSERT with MATCHING updates a row that already exists, so seeding does not depend
    // on what the shop database holds. Account 01.001 is used by the tests but not seeded here, so
    // it must come with that database. Form 12 is expected to be the first active one by
    // description.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        run(db(), "UPDATE OR INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (7, 'DISTRIBUIDORA SUL') "
                  "MATCHING (CODIGO_FOR)");
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        run(db(), "UPDATE OR INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                  "VALUES ('02.001', 'ALUGUEL', '02.000', 'D') MATCHING (COD_CONTA)");
        run(db(), "UPDATE OR INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (12, 'DESC-X', 'S') "
                  "MATCHING (COD_PAGAMENTO)");
    }
    void cleanupTestCase() { m_loja.reset(); }

    // Qt Test calls this before each test function and before each data row. The tests rely on it
    // when they count or list a whole table without a WHERE clause.
    void init()
    {
        for (const char *tabela : {"CONTA_RECEBER", "CONTA_PAGAR", "CAIXA"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

    // Paid three days early with a rate of 2 and a discount of 5: the interest is 2% of 100
    // whatever the days, so 100 + 2 - 5 = 97 is proposed and paid. The discount closes the title,
    // leaving a balance of 0 and status S though less than 100 came in.
    void baixarGravaCadaColuna()
    {
        const int n = titulo(100);
        auto f = abrir(QStringLiteral("Baixar"), n);
        QVERIFY(f && f->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("Contas a Receber [Baixar]"));
        QCOMPARE(f->btbtnIncluir->text(), QStringLiteral("Baixar"));
        // While settling, the title's own data is locked.
        QVERIFY(!f->grpbxInformacoes->isEnabled());
        QCOMPARE(f->parte->descricao->text(), QStringLiteral("JOSE DA SILVA"));
        // Created before the settlement, because the question is asked while the click inside
        // baixar() is still running.
        qel::msg::ScriptedAnswers caixas; // No to the cash question
        baixar(*f, kVencimento.addDays(-3), 2, 5);
        QCOMPARE(f->crrncedtValorJuros->value(), m(2));
        QVERIFY(!f->isVisible());
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // Comparing the whole list also shows that no warning came up besides the question.
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Deseja lançar no CAIXA este recebimento?")});
        QCOMPARE(colunasBaixa(n), QStringLiteral("S 0.00 97.00 97.00 2.00 5.00 2.00 2.00 -3 2024-03-07 2024-03-07 -"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }

    void sairDosCamposDaBaixa()
    {
        // Leaving the payment date: days late, and rate, interest and amount
        // cleared; leaving the rate or the discount: interest and proposal.
        const int n = titulo(100);
        auto f = abrir(QStringLiteral("Baixar"), n);
        // The rate and the amount are filled first so that their clearing can be seen.
        f->crrncedtJuros->setValue(m(5));
        f->crrncedtValorPago->setValue(m(10));
        // The exit code runs when a field loses the focus, so the date edit must have it before
        // the focus moves on to the rate.
        f->dtedtDataPagamento->setFocus();
        f->dtedtDataPagamento->setDate(kVencimento.addDays(4));
        f->crrncedtJuros->setFocus();
        // From 10 to 14 March is 4 days.
        QCOMPARE(f->crrncedtDiaAtrazo->value(), Money::fromWhole(4));
        QCOMPARE(f->crrncedtJuros->value(), Money());
        QCOMPARE(f->crrncedtValorPago->value(), Money());
        // A rate of 2 on 100 gives 2 of interest and a proposal of 102. The discount of 5 then
        // brings the proposal down to 97.
        f->crrncedtJuros->setValue(m(2));
        f->crrncedtDesconto->setFocus();
        QCOMPARE(f->crrncedtValorJuros->value(), m(2));
        QCOMPARE(f->crrncedtValorPago->value(), m(102));
        // The discount has had the focus since the rate was left, so moving to the amount counts
        // as leaving the discount.
        f->crrncedtDesconto->setValue(m(5));
        f->crrncedtValorPago->setFocus();
        QCOMPARE(f->crrncedtValorPago->value(), m(97));
    }

    // Two settlements of one title. VALOR_PAGO holds the latest payment and is replaced, 40 then
    // 60, while TOTAL_PAGO adds up, 40 then 100. The status goes from N to P and becomes S when
    // the balance reaches 0.
    void baixaParcialDepoisOResto()
    {
        const int n = titulo(100);
        {
            // The block ends the first editor and its scripted answers before the title is opened
            // again, so the second editor reads the stored row afresh.
            auto f = abrir(QStringLiteral("Baixar"), n);
            qel::msg::ScriptedAnswers caixas;
            baixar(*f, kVencimento, 0, 0, 40);
        }
        QCOMPARE(colunasBaixa(n), QStringLiteral("P 60.00 40.00 40.00 0.00 0.00 0.00 0.00 0 2024-03-10 2024-03-10 -"));
        auto f = abrir(QStringLiteral("Baixar"), n);
        // A new settlement of a partly paid title starts from blank edits.
        QVERIFY(!f->dtedtDataPagamento->date().isValid());
        QCOMPARE(f->crrncedtValorRestante->value(), m(60));
        f->dtedtDataPagamento->setDate(kVencimento);
        // Called directly, since setting the date from code does not leave the field.
        f->CalcularJuros();
        QCOMPARE(f->crrncedtValorPago->value(), m(60)); // the proposal: what is still owed
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QCOMPARE(colunasBaixa(n), QStringLiteral("S 0.00 60.00 100.00 0.00 0.00 0.00 0.00 0 2024-03-10 2024-03-10 -"));
    }

    // The cash entry opens from inside the settlement's click, so both the handler for it and the
    // Yes must be in place before baixar() is called.
    void simAoCaixaGravaUmaLinhaLigada()
    {
        const int n = titulo(100);
        auto f = abrir(QStringLiteral("Baixar"), n);
        testkit::FormDriver driver;
        QString formas;
        driver.quando<TfrmLancamentoRapidoCaixa>([&](TfrmLancamentoRapidoCaixa &caixa) {
            // The prefilled fields are copied out before anything is changed and compared after
            // the click. A failing QCOMPARE returns only from the function it stands in, so inside
            // the lambda it would not stop the test.
            formas = QStringLiteral("%1|%2|%3|%4")
                         .arg(caixa.mskedtData->date().toString(Qt::ISODate), caixa.edtHistorico->text(),
                              caixa.crrncedtValor->text(), caixa.cmbbxFormaPagamento->currentText());
            // The account is the one piece the settlement does not supply, and the cash entry
            // refuses to save without it.
            caixa.cmbedtCodigoConta->setText(QStringLiteral("01.001"));
            caixa.btbtnGravar->click();
        });
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        baixar(*f, kVencimento, 0, 0);
        // Shows that the handler really ran; without this, a cash entry that never opened would
        // only show up as odd values further down.
        QVERIFY(driver.cumprido());
        QVERIFY(driver.inesperados().isEmpty());
        // The active payment forms by description, the first chosen.
        QCOMPARE(formas, QStringLiteral("2024-03-10|MENSALIDADE|R$ 100,00|12 - DESC-X"));
        // LIST joins the rows of the table into one text, so a second cash row would break the
        // comparison as surely as a wrong column. A receivable fills CREDITO and leaves DEBITO
        // NULL, shown as '-'.
        QCOMPARE(scalar(db(), "SELECT LIST(CAST(CREDITO AS NUMERIC(12,2)) || ' ' || IIF(DEBITO IS NULL, '-', 'D') || ' ' || "
                              "ID_CONTA_RECEBER || ' ' || AUTOMATICO || ' ' || COD_PAGAMENTO || ' ' || DESCRICAO) FROM CAIXA")
                     .toString(),
                 QStringLiteral("100.00 - %1 N 12 MENSALIDADE").arg(n));
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("S"));
    }

    void caixaRecusadoNaoDesfazABaixa()
    {
        // The cash row refused by the database: the settlement stays stored,
        // the refusal is told as the cash entry's (never "Falha na
        // gravação!"), and the editor is done with the title.
        const int n = titulo(100);
        // The trigger refuses inserts into CAIXA only, so the title's own update goes through.
        // Later tests save cash rows, so the refusal must not outlast this test.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_CAIXA_BAIXA FOR CAIXA BEFORE INSERT AS BEGIN "
                                     "EXCEPTION E_TESTE_CAIXA_BAIXA; END",
                                     "CREATE EXCEPTION E_TESTE_CAIXA_BAIXA 'lançamento recusado no teste'");
        auto f = abrir(QStringLiteral("Baixar"), n);
        testkit::FormDriver driver;
        driver.quando<TfrmLancamentoRapidoCaixa>([&](TfrmLancamentoRapidoCaixa &caixa) {
            caixa.cmbedtCodigoConta->setText(QStringLiteral("01.001"));
            caixa.btbtnGravar->click();
            // If the cash entry is still open after the refusal it has to be closed here, or the
            // settlement's click would go on waiting for it.
            if (caixa.isVisible())
                caixa.btbtnFechar->click();
        });
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        baixar(*f, kVencimento, 0, 0);
        QVERIFY(driver.cumprido());
        // The cash question and one message for the refusal.
        QCOMPARE(caixas.texts().size(), 2);
        QVERIFY(!caixas.texts().contains(QStringLiteral("Falha na gravação! Verifique se todos os dados estão corretos.")));
        QCOMPARE(f->result(), int(QDialog::Accepted));
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("S"));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }

    void tituloPagoNaoMuda_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::newRow("Alterar") << "Alterar";
        QTest::newRow("Baixar") << "Baixar";
    }
    // Editing and settling meet the same refusal: one message, the editor left open and the row as
    // it was.
    void tituloPagoNaoMuda()
    {
        QFETCH(QString, modo);
        // The balance is passed as 0 explicitly; left out, it would be taken as the full 100.
        const int n = titulo(100, "S", 0, 100);
        const QString antes = colunasBaixa(n);
        auto f = abrir(modo, n);
        QVERIFY(f->Timer1->isActive()); // the warning blinks
        qel::msg::ScriptedAnswers caixas;
        // Setting values from code works even on a disabled field, so the refusal has to come from
        // the save itself and not from locked widgets.
        f->crrncedtValor->setValue(m(150));
        f->dtedtDataPagamento->setDate(kVencimento);
        f->crrncedtValorPago->setValue(m(10));
        f->btbtnIncluir->click();
        QCOMPARE(caixas.texts(), QStringList{kJaRecebida});
        QVERIFY(f->isVisible());
        QCOMPARE(colunasBaixa(n), antes);
        // VALOR is not part of colunasBaixa(), so the attempted change from 100 to 150 needs a
        // check of its own.
        QCOMPARE(scalar(db(), "SELECT CAST(VALOR AS INTEGER) FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toInt(), 100);
    }

    // Unlike editing and settling, deleting is allowed on a settled title once it is confirmed.
    // The same editor is used twice, so this also covers a No that leaves it ready for another
    // try.
    void tituloPagoPodeSerExcluido()
    {
        const int n = titulo(100, "S", 0, 100);
        run(db(), "INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, ID_CONTA_RECEBER, CREDITO, AUTOMATICO) VALUES "
                  "(1, 1, ?, 100, 'N')",
                  {n});
        auto f = abrir(QStringLiteral("Excluir"), n);
        {
            // Its own block, so the second attempt starts with an empty list of texts and again
            // expects a single question.
            qel::msg::ScriptedAnswers caixas; // No: nothing deleted
            f->btbtnIncluir->click();
            QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 1);
        }
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f->btbtnIncluir->click();
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Confirma a exclusão?")});
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 1); // kept on purpose
    }

    void tituloExcluidoNaoAbre()
    {
        const int n = titulo(100);
        run(db(), "DELETE FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n});
        // Needed before abrir(), because the message comes while the editor is being opened.
        qel::msg::ScriptedAnswers caixas;
        auto f = abrir(QStringLiteral("Alterar"), n);
        // A vanished title is not a failed preparation: PrepararOperacao() still returns true and
        // deveExibir() says no. The caller gets a form that it must not show.
        QVERIFY(f);
        QVERIFY(!f->deveExibir());
        QVERIFY(!f->isVisible());
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Registro foi excluído por outro usuário")});
    }

    // A new title takes today as its entry date and has its payment fields locked. It is stored
    // with status N and a balance equal to its value.
    void incluir()
    {
        auto f = abrir(QStringLiteral("Incluir"), 0);
        QCOMPARE(f->mskedtDataLancamento->date(), QDate::currentDate());
        QVERIFY(!f->grpbxPagamento->isEnabled());
        QVERIFY(!f->grpbxDetalhe->isEnabled());
        f->parte->codigo->setText(QStringLiteral("7"));
        // The lengths are checked again after saving: 60 characters of description and 20 of
        // document must come back uncut.
        f->edtDescricao->setText(QString(60, QLatin1Char('D')));
        f->edtDocumento->setText(QString(20, QLatin1Char('X')));
        // Typed as a user would, with a point for thousands and a comma for decimals; it is stored
        // as 1234.50.
        f->crrncedtValor->setText(QStringLiteral("1.234,5"));
        qel::msg::ScriptedAnswers caixas;
        // The due date missing: nothing saved, the editor open on it.
        f->btbtnIncluir->click();
        QVERIFY(f->isVisible());
        // The focus tells the user which field is missing, as no message is shown for it.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f->dtedtDataVencimento));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
        f->dtedtDataVencimento->setDate(kVencimento);
        f->btbtnIncluir->click();
        QVERIFY(!f->isVisible());
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(scalar(db(), "SELECT CODIGO_CLI || ' ' || CHAR_LENGTH(DESCRICAO) || ' ' || DOCUMENTO || ' ' || "
                              "CAST(VALOR AS NUMERIC(12,2)) || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                              "STATUS || ' ' || DATA_LANCAMENTO FROM CONTA_RECEBER")
                     .toString(),
                 QStringLiteral("7 60 XXXXXXXXXXXXXXXXXXXX 1234.50 1234.50 N %1").arg(QDate::currentDate().toString(Qt::ISODate)));
    }

    // The other required fields are valid, so the unknown customer code is the only ground for
    // refusal.
    void clienteInexistenteNaoGrava()
    {
        auto f = abrir(QStringLiteral("Incluir"), 0);
        f->parte->codigo->setText(QStringLiteral("X1"));
        f->edtDescricao->setText(QStringLiteral("A"));
        f->crrncedtValor->setValue(m(10));
        f->dtedtDataVencimento->setDate(kVencimento);
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Cliente não encontrado! Informe corretamente.")});
        QVERIFY(f->isVisible());
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER").toInt(), 0);
    }

    void alterarParcial_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("esperado"); // "" : refused
        // The balance is worked out again from what was paid: 150 - 40 = 110, and the status stays
        // P.
        QTest::newRow("o saldo sobe com o valor") << 150.0 << "P 110.00 40.00";
        // The new value has to be above the amount paid; 40 against 40 already paid is refused
        // too.
        QTest::newRow("igual ao já pago") << 40.0 << "";
    }
    void alterarParcial()
    {
        QFETCH(double, valor);
        QFETCH(QString, esperado);
        const int n = titulo(100, "P", 60, 40);
        auto f = abrir(QStringLiteral("Alterar"), n);
        QVERIFY(!f->grpbxPagamento->isEnabled());
        f->crrncedtValor->setValue(m(valor));
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        // Read before branching, so the accepted and the refused case are both judged by what is
        // stored.
        const QString gravado = scalar(db(), "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                                             "CAST(TOTAL_PAGO AS NUMERIC(12,2)) FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?",
                                       {n})
                                    .toString();
        if (esperado.isEmpty()) {
            QCOMPARE(caixas.texts(),
                     QStringList{QStringLiteral("O valor não pode ser menor que o já pago! Tecle <ENTER>.")});
            QVERIFY(f->isVisible());
            QCOMPARE(gravado, QStringLiteral("P 60.00 40.00"));
        } else {
            QVERIFY(caixas.texts().isEmpty());
            QCOMPARE(gravado, esperado);
        }
    }

    void baixaDepoisDeOutraEstacao()
    {
        // Another workstation settled the title after this editor read it:
        // this settlement is refused and writes nothing.
        const int n = titulo(100);
        auto f = abrir(QStringLiteral("Baixar"), n);
        // Changed directly in the database while the editor still holds the title as open, with
        // 100 owed.
        run(db(), "UPDATE CONTA_RECEBER SET STATUS = 'S', VALOR_RESTANTE = 0, TOTAL_PAGO = 100, VALOR_PAGO = 100 "
                  "WHERE NR_DUPLICATA = ?",
                  {n});
        qel::msg::ScriptedAnswers caixas;
        baixar(*f, kVencimento, 0, 0);
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Este registro foi alterado ou excluído por outro usuário")});
        QCOMPARE(scalar(db(), "SELECT CAST(TOTAL_PAGO AS INTEGER) || ' ' || CAST(VALOR_PAGO AS INTEGER) FROM "
                              "CONTA_RECEBER WHERE NR_DUPLICATA = ?",
                              {n})
                     .toString(),
                 QStringLiteral("100 100"));
    }

    // Without CalcularJuros() there is no proposed amount, so both the date and the amount are
    // empty. One message covers the two, and the title stays open.
    void baixaSemDataOuValor()
    {
        const int n = titulo(100);
        auto f = abrir(QStringLiteral("Baixar"), n);
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QCOMPARE(caixas.texts(),
                 QStringList{QStringLiteral("Informe a data de recebimento e o valor da conta! Tecle <ENTER>.")});
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("N"));
    }

    // ---- the quick cash entry on its own

    void caixaFaltandoDados_data()
    {
        QTest::addColumn<QString>("falta");
        QTest::newRow("data") << "data";
        QTest::newRow("histórico") << "historico";
        QTest::newRow("conta") << "conta";
        QTest::newRow("valor") << "valor";
        QTest::newRow("nenhuma forma ativa") << "forma";
    }
    void caixaFaltandoDados()
    {
        QFETCH(QString, falta);
        // Has to come before the form is created and prepared, so that it finds no active payment
        // form to offer.
        if (falta == QLatin1String("forma"))
            run(db(), "UPDATE FORMA_PAGAMENTO SET ATIVO = 'N'");
        TfrmLancamentoRapidoCaixa caixa;
        // The arguments are the receivable's number, the payable's number, the date as dd/MM/yyyy
        // text, the history, the account, the flag that presets the payment form, and the amount.
        // Number 5 names no stored title, since init() has emptied both title tables.
        caixa.PrepararLancamento(QStringLiteral("5"), QString(), falta == QLatin1String("data") ? QString() : QStringLiteral("10/03/2024"),
                                 falta == QLatin1String("historico") ? QString() : QStringLiteral("H"),
                                 falta == QLatin1String("conta") ? QString() : QStringLiteral("01.001"), QString(),
                                 falta == QLatin1String("valor") ? 0.0 : 10.0);
        // Restored before the checks, because a failing check leaves the function at once and the
        // following tests would find no active form. The entry being tested has already been
        // prepared.
        run(db(), "UPDATE FORMA_PAGAMENTO SET ATIVO = 'S'");
        qel::msg::ScriptedAnswers caixas;
        caixa.btbtnGravarClick();
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Informe todos os dados corretamente! Tecle <ENTER>.")});
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    }

    void caixaFormaDoTituloPassado()
    {
        // The flag presets the payment form of the title passed in, whatever
        // the shared chain holds.
        const int n = titulo(100);
        const int outro = titulo(50);
        run(db(), "UPDATE CONTA_RECEBER SET COD_PAGAMENTO = 12 WHERE NR_DUPLICATA = ?", {n});
        run(db(), "UPDATE CONTA_RECEBER SET COD_PAGAMENTO = 1 WHERE NR_DUPLICATA = ?", {outro});
        // 'A PRIMEIRA' sorts ahead of 'DESC-X', so without the preset form 13 would be selected.
        // Getting 12 shows that the title's own form was used.
        run(db(), "UPDATE OR INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (13, 'A PRIMEIRA', "
                  "'S') MATCHING (COD_PAGAMENTO)");
        auto f = abrir(QStringLiteral("Alterar"), outro); // the chain holds the other title
        TfrmLancamentoRapidoCaixa caixa;
        caixa.PrepararLancamento(QString::number(n), QString(), QStringLiteral("10/03/2024"), QStringLiteral("H"),
                                 QStringLiteral("01.001"), QStringLiteral("S"), 10.0);
        QCOMPARE(caixa.cmbbxFormaPagamento->currentText(), QStringLiteral("12 - DESC-X"));
        // The account's name is already looked up from the code passed in, without a visit to the
        // field.
        QCOMPARE(caixa.EdtNomeConta->text(), QStringLiteral("VENDAS A VISTA"));
        // init() does not clean this table, and a leftover 13 would become the first form offered
        // to other tests.
        run(db(), "DELETE FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = 13");
    }

    // A receivable takes accounts of type R and a payable those of type D. An account of the other
    // type is treated like one that does not exist.
    void caixaContaDeOutroTipo_data()
    {
        QTest::addColumn<bool>("receber");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("recebimento, conta R") << true << "01.001" << true;
        QTest::newRow("recebimento, conta D") << true << "02.001" << false;
        QTest::newRow("pagamento, conta D") << false << "02.001" << true;
        QTest::newRow("pagamento, conta R") << false << "01.001" << false;
        QTest::newRow("conta inexistente") << true << "09.999" << false;
    }
    void caixaContaDeOutroTipo()
    {
        QFETCH(bool, receber);
        QFETCH(QString, conta);
        QFETCH(bool, aceita);
        TfrmLancamentoRapidoCaixa caixa;
        caixa.PrepararLancamento(receber ? QStringLiteral("5") : QString(), receber ? QString() : QStringLiteral("5"),
                                 QStringLiteral("10/03/2024"), QStringLiteral("H"), conta, QString(), 10.0);
        // Shown so that the end of the test can tell an entry that closed after saving from one
        // that stayed open.
        caixa.show();
        QApplication::setActiveWindow(&caixa);
        qel::msg::ScriptedAnswers caixas;
        // Leaving the code looks it up among the accounts of the title's type.
        QCOMPARE(caixa.conta->consultar(), aceita);
        // Saving checks the account again, so a refused account is reported twice: once by the
        // lookup above and once here.
        caixa.btbtnGravarClick();
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), aceita ? 1 : 0);
        if (aceita) {
            QVERIFY(caixas.texts().isEmpty());
            QCOMPARE(caixa.result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(caixas.texts(), QStringList(2, QStringLiteral("Plano de Contas não encontrado! Informe corretamente.")));
            QVERIFY(caixa.isVisible());
        }
    }

    // ---- payables

    std::unique_ptr<TfrmLancamentoContaPagar> pagarIncluir(double valor, const QDate &vencimento, int parcelas)
    {
        // Fills in a new payable and leaves it open and unsaved, so that each test can adjust it
        // before the click.
        auto f = abrir<TfrmLancamentoContaPagar>(QStringLiteral("Incluir"), 0);
        f->parte->codigo->setText(QStringLiteral("7"));
        f->edtDescricao->setText(QStringLiteral("MERCADORIA"));
        f->edtDocumento->setText(QStringLiteral("NF 123"));
        f->mmObservacao->setPlainText(QStringLiteral("AÇÃO à vista"));
        f->crrncedtValor->setValue(m(valor));
        f->dtedtDataVencimento->setDate(vencimento);
        f->crrncedtParcela->setValue(Money::fromWhole(parcelas));
        // Builds the instalment grid from the value, due date and count, so it runs after they are
        // set. With a value of 0 it builds no grid.
        f->crrncedtParcelaExit();
        return f;
    }

    // One text for the whole table, in instalment order because the inner query sorts before LIST
    // joins the rows with ' | '.
    QString pagar()
    {
        return scalar(db(), "SELECT LIST(L, ' | ') FROM (SELECT PARCELA || ' ' || DOCUMENTO || ' ' || "
                            "CAST(VALOR AS NUMERIC(12,2)) || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                            "DATA_VENCIMENTO || ' ' || STATUS || ' ' || CODIGO_FOR || ' ' || DESCRICAO AS L FROM "
                            "CONTA_PAGAR ORDER BY PARCELA)")
            .toString();
    }

    void pagarEmParcelas()
    {
        // The value is repeated, not divided: three instalments of 500 each. The due date moves
        // month by month and is cut to the month's end, so 31 January is followed by 29 February
        // 2024.
        auto f = pagarIncluir(500, QDate(2024, 1, 31), 3);
        QCOMPARE(f->dbgrdParcela->model()->rowCount(), 3);
        // Enter in the notes moves on.
        f->mmObservacao->setFocus();
        // Return must leave the field and not add a line break, hence the check that the text is
        // unchanged.
        QTest::keyClick(f->mmObservacao, Qt::Key_Return);
        QVERIFY(!f->mmObservacao->hasFocus());
        QCOMPARE(f->mmObservacao->toPlainText(), QStringLiteral("AÇÃO à vista"));
        // The first column cannot be edited. Rows and columns count from 0: column 2 is the value,
        // column 3 the due date.
        QVERIFY(!(f->dbgrdParcela->model()->flags(f->dbgrdParcela->model()->index(0, 0)) & Qt::ItemIsEditable));
        // Value and due date changed in place.
        QVERIFY(f->dbgrdParcela->model()->setData(f->dbgrdParcela->model()->index(1, 2), QStringLiteral("1.234,5")));
        QVERIFY(f->dbgrdParcela->model()->setData(f->dbgrdParcela->model()->index(2, 3), QStringLiteral("15/04/2024")));
        // 31 February is no date, so the model refuses it and keeps 15/04/2024, which is what gets
        // stored below.
        QVERIFY(!f->dbgrdParcela->model()->setData(f->dbgrdParcela->model()->index(2, 3), QStringLiteral("31/02/2024")));
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QVERIFY(caixas.texts().isEmpty());
        QVERIFY(!f->isVisible());
        QCOMPARE(pagar(), QStringLiteral("1 NF 123 1ª de 3 500.00 500.00 2024-01-31 N 7 MERCADORIA | "
                                         "2 NF 123 2ª de 3 1234.50 1234.50 2024-02-29 N 7 MERCADORIA | "
                                         "3 NF 123 3ª de 3 500.00 500.00 2024-04-15 N 7 MERCADORIA"));
        // The notes of a payable are Latin-1 in a binary blob: read back as typed.
        const int n = scalar(db(), "SELECT MIN(NR_DUPLICATA) FROM CONTA_PAGAR").toInt();
        // The lowest number belongs to the first instalment, as the check on the instalment field
        // confirms. Each instalment is a title of its own and is opened separately.
        auto lido = abrir<TfrmLancamentoContaPagar>(QStringLiteral("Alterar"), n);
        QCOMPARE(lido->mmObservacao->toPlainText(), QStringLiteral("AÇÃO à vista"));
        QCOMPARE(lido->parte->descricao->text(), QStringLiteral("DISTRIBUIDORA SUL"));
        QCOMPARE(lido->crrncedtParcela->value(), Money::fromWhole(1));
    }

    void pagarParcelaRecusadaNoMeio()
    {
        // The third instalment refused by the database: no payable at all.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_PAGAR FOR CONTA_PAGAR BEFORE INSERT AS BEGIN "
                                     "IF (NEW.PARCELA = 3) THEN EXCEPTION E_TESTE_PAGAR; END",
                                     "CREATE EXCEPTION E_TESTE_PAGAR 'parcela recusada no teste'");
        // Instalments 1 and 2 pass the trigger before 3 is refused. A count of 0 therefore means
        // that rows already inserted were taken back, which requires saving the instalments as one
        // unit.
        auto f = pagarIncluir(500, QDate(2024, 1, 31), 3);
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QCOMPARE(caixas.shown().size(), 1);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_PAGAR").toInt(), 0);

    }

    void pagarSemGradeGuardaQtdParc()
    {
        // "Qtd. Parc." left before the value: no grid, one title of PARCELA 3.
        auto f = pagarIncluir(0, QDate(2024, 1, 31), 3);
        QCOMPARE(f->dbgrdParcela->model()->rowCount(), 0);
        // The count field is not left again after this, so no grid appears and the save takes the
        // single-title path. The document then carries no "1ª de 3" suffix.
        f->crrncedtValor->setValue(m(80));
        qel::msg::ScriptedAnswers caixas;
        f->btbtnIncluir->click();
        QCOMPARE(pagar(), QStringLiteral("3 NF 123 80.00 80.00 2024-01-31 N 7 MERCADORIA"));
    }

    // The payable's counterpart of the receivable tests: it adds MULTA to the interest and writes
    // the cash row as a debit.
    void pagarBaixaComMultaELancaDebito()
    {
        const int n = shopsql::insertReturning(db(),
                                               "INSERT INTO CONTA_PAGAR (CODIGO_FOR, DESCRICAO, DATA_VENCIMENTO, VALOR, "
                                               "VALOR_RESTANTE, STATUS, PARCELA) VALUES (7, 'ALUGUEL', ?, 1000, 1000, "
                                               "'N', 1) RETURNING NR_DUPLICATA",
                                               {kVencimento})
                          .toInt();
        auto f = abrir<TfrmLancamentoContaPagar>(QStringLiteral("Baixar"), n);
        f->dtedtDataPagamento->setDate(kVencimento.addDays(10));
        f->crrncedtJuros->setValue(m(2));
        f->crrncedtMulta->setValue(m(0.1));
        f->CalcularJuros();
        // 2% of 1000 is 20.00, and 0.1% of the resulting 1020 over 10 days is 10.20: together
        // 30.20, so 1030.20 is proposed.
        QCOMPARE(f->crrncedtValorJuros->value(), m(30.2));
        QCOMPARE(f->crrncedtValorPago->value(), m(1030.2));
        testkit::FormDriver driver;
        driver.quando<TfrmLancamentoRapidoCaixa>([&](TfrmLancamentoRapidoCaixa &caixa) {
            caixa.cmbedtCodigoConta->setText(QStringLiteral("02.001"));
            caixa.btbtnGravar->click();
        });
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f->btbtnIncluir->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(caixas.texts(), QStringList{QStringLiteral("Deseja lançar no CAIXA este pagamento?")});
        QCOMPARE(scalar(db(), "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                              "CAST(TOTAL_PAGO AS NUMERIC(12,2)) || ' ' || CAST(MULTA AS NUMERIC(12,2)) || ' ' || "
                              "CAST(TOTAL_JUROS AS NUMERIC(12,2)) || ' ' || ATRAZO FROM CONTA_PAGAR WHERE NR_DUPLICATA = ?",
                              {n})
                     .toString(),
                 QStringLiteral("S 0.00 1030.20 0.10 30.20 10"));
        // The amount and the link must sit on the payable side; a value in CREDITO or
        // ID_CONTA_RECEBER would turn the final '-' into '?'.
        QCOMPARE(scalar(db(), "SELECT CAST(DEBITO AS NUMERIC(12,2)) || ' ' || ID_CONTA_PAGAR || ' ' || "
                              "IIF(CREDITO IS NULL AND ID_CONTA_RECEBER IS NULL, '-', '?') FROM CAIXA")
                     .toString(),
                 QStringLiteral("1030.20 %1 -").arg(n));
    }

    // ---- the four modes of each editor, as the user sees them

    void modos_data()
    {
        QTest::addColumn<bool>("pagar");
        QTest::newRow("a receber") << false;
        QTest::newRow("a pagar") << true;
    }
    void modos()
    {
        QFETCH(bool, pagar);
        // Both branches insert the same state, 40 paid out of 100 with 60 left, so the two editors
        // are captured in comparable conditions.
        const int n = pagar ? shopsql::insertReturning(db(),
                                                       "INSERT INTO CONTA_PAGAR (CODIGO_FOR, DESCRICAO, DOCUMENTO, "
                                                       "DATA_LANCAMENTO, DATA_VENCIMENTO, VALOR, VALOR_RESTANTE, STATUS, "
                                                       "VALOR_PAGO, TOTAL_PAGO, TOTAL_JUROS, DATA_PAG, DATA_ULTIMO_PAG, "
                                                       "PARCELA) VALUES (7, 'ALUGUEL', 'NF 9', '2024-02-01', ?, 100, 60, "
                                                       "'P', 40, 40, 0, ?, ?, 2) RETURNING NR_DUPLICATA",
                                                       {kVencimento, kVencimento, kVencimento})
                                  .toInt()
                            : titulo(100, "P", 60, 40);
        QString texto;
        for (const char *modo : {"Incluir", "Alterar", "Excluir", "Baixar"}) {
            // Held through the common base so that one loop serves both editors. The pointer is
            // new in each round, so one mode's editor is gone before the next opens.
            std::unique_ptr<financeiro::LancamentoTitulo> f;
            if (pagar)
                f = abrir<TfrmLancamentoContaPagar>(QLatin1String(modo), n);
            else
                f = abrir<TfrmLancamentoContaReceber>(QLatin1String(modo), n);
            // The four modes go into one text under their own headings and are compared with one
            // expected file per editor, so a change to a dumped widget shows up under the mode it
            // affects.
            texto += QStringLiteral("== %1\n").arg(QLatin1String(modo)) + testkit::dumpWidgets(*f);
        }
        golden::comparar(texto,
                         pagar ? QStringLiteral("finance/expected/TfrmLancamentoContaPagar.txt")
                               : QStringLiteral("finance/expected/TfrmLancamentoContaReceber.txt"),
                         {});
    }
};

// Creates the QApplication that the widgets need. The moc include after it is required because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLancamentoTitulo)
#include "tst_lancamento_titulo.moc"
