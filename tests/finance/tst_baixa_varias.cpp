// Settling several titles of one party over the shop database: the run on
// either side by amount (equal to, above, below what is owed, 0) with the
// title's columns, the interest it recorded kept and one linked cash row per
// title; "Baixar Todas" then the run; "Cancelar Todas" makes the run refuse;
// a title settled elsewhere after the listing is passed over and named; a
// refused third cash row leaves nothing written and the list for a new try;
// "Excluir selecionados"; the listing's refusals; the report button's seam.

#include "data/untDados.h"
#include "finance/Financeiro.h"
#include "finance/untControleBaixaContaPagarFornecedor.h"
#include "finance/untControleBaixaContaReceberCliente.h"
#include "kit/documento/GradeItens.h"
#include "kit/search/Cadastros.h"
#include "kit/search/Entidades.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QApplication>
#include <QtTest>

using financeiro::ControleBaixaTitulos;
using financeiro::Lado;
using financeiro::TfrmControleBaixaContaPagarFornecedor;
using financeiro::TfrmControleBaixaContaReceberCliente;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Payment falls ten days after the due date, yet the expected columns keep the old interest:
// settling late adds none by itself.
const QDate kVencimento(2024, 5, 10);
const QDate kPagamento(2024, 5, 20);

// Returns either form through their common base, so one test body can drive both sides. The caller
// owns the window, which closes when the pointer goes out of scope.
std::unique_ptr<ControleBaixaTitulos> janela(Lado lado)
{
    std::unique_ptr<ControleBaixaTitulos> f;
    if (lado == Lado::Receber)
        f = std::make_unique<TfrmControleBaixaContaReceberCliente>();
    else
        f = std::make_unique<TfrmControleBaixaContaPagarFornecedor>();
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
}

// Lists the titles of party 7 due from 10 April to 9 June 2024, using the fields and the button as
// a user would. Titles outside that period do not appear.
void listar(ControleBaixaTitulos &f)
{
    f.cmbedtCodigo->setText(QStringLiteral("7"));
    f.dtedtDataInicial->setDate(kVencimento.addDays(-30));
    f.dtedtDataFinal->setDate(kVencimento.addDays(30));
    f.btnExibir->click();
}

// Column 6 holds the amount to pay. Writing through the model skips the cell editor, and a failed
// QVERIFY leaves only this helper, not the test.
void digitar(ControleBaixaTitulos &f, int linha, const QString &valor)
{
    QAbstractItemModel *m = f.dbgrdContas->model();
    QVERIFY(m->setData(m->index(linha, 6), valor));
}

} // namespace

// Each test creates titles, lists them in a form, runs an action by its buttons and then reads the
// tables directly, so the result is judged by what was stored and not by what the form shows
// alone.
class TestBaixaVarias : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }
    QString m_conta; // ID_PLANO_CONTA the account search answers; empty: none chosen
    // The ids of accounts 01.001 and 02.001, for receiving and paying; a test copies one into
    // m_conta before its run.
    int m_contaR = 0, m_contaD = 0;

    QString tabela(Lado lado) { return lado == Lado::Receber ? QStringLiteral("CONTA_RECEBER") : QStringLiteral("CONTA_PAGAR"); }

    // Inserts a title of party 7 and returns its number. The status follows from the amounts: 60
    // left of 100 gives P, 50 left of 50 gives N. Table and party column go in through arg because
    // identifiers cannot be bound; the values are bound.
    int titulo(Lado lado, const char *descricao, double valor, double restante, double totalPago, double totalJuros,
               const QDate &vencimento = kVencimento)
    {
        return shopsql::insertReturning(
                   db(),
                   QStringLiteral("INSERT INTO %1 (%2, DESCRICAO, VALOR, VALOR_RESTANTE, STATUS, TOTAL_PAGO, TOTAL_JUROS, "
                                  "DATA_LANCAMENTO, DATA_VENCIMENTO) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?) "
                                  "RETURNING NR_DUPLICATA")
                       .arg(tabela(lado), lado == Lado::Receber ? QStringLiteral("CODIGO_CLI") : QStringLiteral("CODIGO_FOR")),
                   {QLatin1String(descricao), valor, restante, restante < valor ? QStringLiteral("P") : QStringLiteral("N"),
                    totalPago, totalJuros, vencimento.addDays(-20), vencimento})
            .toInt();
    }

    // "STATUS restante totalPago totalJuros valorPago"
    QString colunas(Lado lado, int n)
    {
        // The casts fix two decimals so that results compare as text, such as "P 35.00 65.00 5.00
        // 25.00 2024-05-20". Joining a NULL makes the whole string NULL in SQL, hence the COALESCE
        // on the columns a title without payment may leave empty.
        return scalar(db(),
                      QStringLiteral("SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(18,2)) || ' ' || "
                                     "CAST(TOTAL_PAGO AS NUMERIC(18,2)) || ' ' || CAST(TOTAL_JUROS AS NUMERIC(18,2)) || ' ' "
                                     "|| CAST(COALESCE(VALOR_PAGO, 0) AS NUMERIC(18,2)) || ' ' || COALESCE(DATA_PAG, '-') FROM %1 "
                                     "WHERE NR_DUPLICATA = ?")
                          .arg(tabela(lado)),
                      {n})
            .toString();
    }
    // "C/D valor link account form AUTOMATICO history" of the title's cash rows.
    QString caixa(Lado lado, int n)
    {
        const QString link = lado == Lado::Receber ? QStringLiteral("ID_CONTA_RECEBER") : QStringLiteral("ID_CONTA_PAGAR");
        // LIST joins several rows with a bar, so a title paid twice by mistake would show both.
        // With no linked row the result is NULL, which becomes the empty string the tests expect.
        // The inner join leaves out a cash row whose account does not exist.
        return scalar(db(),
                      QStringLiteral("SELECT LIST(IIF(COALESCE(C.CREDITO, 0) > 0, 'C ' || CAST(C.CREDITO AS NUMERIC(18,2)), "
                                     "'D ' || CAST(C.DEBITO AS NUMERIC(18,2))) || ' ' || P.COD_CONTA || ' ' || "
                                     "C.COD_PAGAMENTO || ' ' || C.AUTOMATICO || ' ' || C.DESCRICAO || ' ' || C.DATA, '|') "
                                     "FROM CAIXA C JOIN PLANO_CONTA P ON P.ID_PLANO_CONTA = C.ID_PLANO_CONTA WHERE C.%1 = ?")
                          .arg(link),
                      {n})
            .toString();
    }
    // Counts the cash rows of all titles and of none, so it also catches a row that caixa() would
    // miss for lack of a link.
    int linhasCaixa() { return scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(); }

    // Fills in the payment date, brings the totals up to date with the typed amounts and runs. The
    // answer must be queued before the click, because the question opens while the click is being
    // handled.
    void baixar(ControleBaixaTitulos &f, qel::msg::ScriptedAnswers &caixas)
    {
        f.dtedtDataPagamento->setDate(kPagamento);
        f.totalizar();
        caixas.answerYes();
        f.btnBaixar->click();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Code 7 is made both a customer and a supplier, so that the same listing steps serve
        // either side. UPDATE OR INSERT copes with a row that is already there.
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        run(db(), "UPDATE OR INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (7, 'DISTRIBUIDORA SUL') "
                  "MATCHING (CODIGO_FOR)");
        // Only the paying account is added; 01.001 is read below without being created here, so
        // the test shop has to bring it.
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                  "VALUES ('02.001', 'FORNECEDORES', '02.000', 'D')");
        m_contaR = scalar(db(), "SELECT ID_PLANO_CONTA FROM PLANO_CONTA WHERE COD_CONTA = '01.001'").toInt();
        m_contaD = scalar(db(), "SELECT ID_PLANO_CONTA FROM PLANO_CONTA WHERE COD_CONTA = '02.001'").toInt();
        // Stands in for the search window. The account search returns m_conta as it is at that
        // moment, so tests can change it between runs; other searches answer 1, which is the
        // payment form seen in the expected cash rows.
        search::definirPesquisaCodigo([this](QWidget *, const search::PerfilPesquisa &p) {
            if (p.tabela == QLatin1String("PLANO_CONTA"))
                return m_conta;
            return QStringLiteral("1");
        });
    }
    void cleanupTestCase()
    {
        // The search function holds a pointer to this object, so it is removed while the object
        // still exists.
        search::definirPesquisaCodigo({});
        m_loja.reset();
    }
    // Runs before each test function and each of its data rows, so counts over whole tables, such
    // as linhasCaixa(), start from zero.
    void init()
    {
        for (const char *t : {"CONTA_RECEBER", "CONTA_PAGAR", "CAIXA"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    void corrida_data()
    {
        QTest::addColumn<int>("lado");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("caixa");
        // The title owes 60 of 100, 40 paid earlier with 5 of interest.
        for (const Lado lado : {Lado::Receber, Lado::Pagar}) {
            const bool r = lado == Lado::Receber;
            const QString c = r ? QStringLiteral("C") : QStringLiteral("D");
            const QString conta = r ? QStringLiteral("01.001") : QStringLiteral("02.001");
            const char *nome = r ? "a receber" : "a pagar";
            // Paying the 60 owed: nothing is left, and the total paid goes from 40 to 100.
            QTest::addRow("%s, igual ao restante", nome)
                << int(lado) << "60,00" << "S 0.00 100.00 5.00 60.00 2024-05-20"
                << QStringLiteral("%1 60.00 %2 1 N TITULO 2024-05-20").arg(c, conta);
            // Paying 75 against 60: the remainder stops at 0 instead of -15, while the total paid
            // (40 + 75 = 115) and the cash row keep the full amount.
            QTest::addRow("%s, acima do restante (gravado inteiro)", nome)
                << int(lado) << "75,00" << "S 0.00 115.00 5.00 75.00 2024-05-20"
                << QStringLiteral("%1 75.00 %2 1 N TITULO 2024-05-20").arg(c, conta);
            // Paying 25 of 60 leaves 35 and brings the total paid to 65, so the status is P, not
            // S.
            QTest::addRow("%s, abaixo do restante", nome)
                << int(lado) << "25,00" << "P 35.00 65.00 5.00 25.00 2024-05-20"
                << QStringLiteral("%1 25.00 %2 1 N TITULO 2024-05-20").arg(c, conta);
        }
    }
    void corrida()
    {
        QFETCH(int, lado);
        QFETCH(QString, valor);
        QFETCH(QString, titulo);
        QFETCH(QString, caixa);
        // The side travels through the data table as an int, since a column type must be known to
        // Qt's meta-type system.
        const Lado l = Lado(lado);
        m_conta = QString::number(l == Lado::Receber ? m_contaR : m_contaD);
        // The this-> is needed: the fetched variables titulo and caixa hide the methods of the
        // same names.
        const int n = this->titulo(l, "TITULO", 100, 60, 40, 5);
        const int zero = this->titulo(l, "SEM VALOR", 30, 30, 0, 0);
        // Taken before the run, so that the comparison afterwards covers every column of the title
        // left at 0.
        const QString antesZero = colunas(l, zero);
        auto f = janela(l);
        listar(*f);
        QVERIFY(f->listando());
        QCOMPARE(f->linhas().size(), std::size_t(2));
        // The total adds what is still owed, 60 + 30, not the original values of 100 and 30.
        QCOMPARE(f->edtTotalContas->text(), QStringLiteral("90,00"));
        digitar(*f, 0, valor);
        qel::msg::ScriptedAnswers caixas;
        baixar(*f, caixas);
        // The confirmation is the only box: the title left at 0 is passed over without a notice.
        QCOMPARE(caixas.texts(), QStringList{QString::fromUtf8(financeiro::kMsgConfirmaBaixa)});
        QCOMPARE(colunas(l, n), titulo);
        QCOMPARE(this->caixa(l, n), caixa);
        // An amount of 0 passes the title over.
        QCOMPARE(colunas(l, zero), antesZero);
        QCOMPARE(this->caixa(l, zero), QString());
        // A run that succeeds closes the list; the tests of refused runs expect it to stay open.
        QVERIFY(!f->listando());
    }

    void baixarTodas()
    {
        m_conta = QString::number(m_contaR);
        const int a = titulo(Lado::Receber, "PRIMEIRA", 50, 50, 0, 0);
        // Partly paid already: "Baixar Todas" must fill in the 30 left and not the value of 80,
        // which gives 50 + 30 = 80 in the total below.
        const int b = titulo(Lado::Receber, "SEGUNDA", 80, 30, 50, 0);
        auto f = janela(Lado::Receber);
        listar(*f);
        f->BaixarTodas();
        QCOMPARE(f->edtTotalPago->text(), QStringLiteral("80,00"));
        qel::msg::ScriptedAnswers caixas;
        f->dtedtDataPagamento->setDate(kPagamento);
        caixas.answerYes();
        f->btnBaixar->click();
        QCOMPARE(colunas(Lado::Receber, a), QStringLiteral("S 0.00 50.00 0.00 50.00 2024-05-20"));
        // VALOR_PAGO holds this payment, 30, and TOTAL_PAGO holds all of them, 50 + 30.
        QCOMPARE(colunas(Lado::Receber, b), QStringLiteral("S 0.00 80.00 0.00 30.00 2024-05-20"));
        QCOMPARE(linhasCaixa(), 2);
        // "Cancelar Baixa" of a title finds the run's cash row by its link.
        const financeiro::Titulos titulos(Lado::Receber);
        fb::Transaction tx(db());
        // The title is read and cancelled in the same transaction, which is committed before the
        // cash rows are counted. One row must go and the other title's must stay.
        QVERIFY(titulos.cancelarBaixa(tx, *titulos.ler(tx, a)));
        tx.commit();
        QCOMPARE(caixa(Lado::Receber, a), QString());
        QCOMPARE(linhasCaixa(), 1);
    }

    void cancelarTodasRecusa()
    {
        titulo(Lado::Receber, "PRIMEIRA", 50, 50, 0, 0);
        auto f = janela(Lado::Receber);
        listar(*f);
        f->BaixarTodas();
        f->CancelarTodas();
        QCOMPARE(f->edtTotalContas->text(), QStringLiteral("50,00"));
        // Cancelling empties the amount to pay but leaves the list and its total owed as they
        // were.
        QCOMPARE(f->edtTotalPago->text(), QString());
        qel::msg::ScriptedAnswers caixas;
        // No answer is queued, because the run must refuse before it reaches the confirmation.
        f->btnBaixar->click();
        QCOMPARE(caixas.texts(), QStringList{QString::fromUtf8(financeiro::kMsgInformeDadosCorretamente)});
        QCOMPARE(linhasCaixa(), 0);
    }

    void semContaNadaGrava()
    {
        // An empty code from the account search means that the user chose no account.
        m_conta.clear();
        const int a = titulo(Lado::Pagar, "PRIMEIRA", 50, 50, 0, 0);
        auto f = janela(Lado::Pagar);
        listar(*f);
        f->BaixarTodas();
        qel::msg::ScriptedAnswers caixas;
        f->dtedtDataPagamento->setDate(kPagamento);
        caixas.answerYes();
        f->btnBaixar->click();
        // The run was confirmed and still writes nothing: without an account the title keeps its
        // status, and the list stays open for another try.
        QCOMPARE(colunas(Lado::Pagar, a).left(1), QStringLiteral("N"));
        QCOMPARE(linhasCaixa(), 0);
        QVERIFY(f->listando());
    }

    // Settled elsewhere after the listing: passed over, named, nothing paid twice.
    void baixadaNoMeioTempo()
    {
        m_conta = QString::number(m_contaR);
        const int a = titulo(Lado::Receber, "PRIMEIRA", 50, 50, 0, 0);
        const int b = titulo(Lado::Receber, "JA RECEBIDA", 40, 40, 0, 0);
        const int c = titulo(Lado::Receber, "TERCEIRA", 20, 20, 0, 0);
        auto f = janela(Lado::Receber);
        listar(*f);
        f->BaixarTodas();
        // Changes the row behind the form's back: the list still offers 40 to pay, so the run has
        // to look at the stored title again. Neither VALOR_PAGO nor DATA_PAG is set here, and
        // their "0.00 -" below shows that the run left the row alone.
        run(db(), "UPDATE CONTA_RECEBER SET STATUS = 'S', VALOR_RESTANTE = 0, TOTAL_PAGO = 40 WHERE NR_DUPLICATA = ?", {b});
        qel::msg::ScriptedAnswers caixas;
        f->dtedtDataPagamento->setDate(kPagamento);
        caixas.answerYes();
        f->btnBaixar->click();
        // The confirmation comes first, then the notice that gives the number and description of
        // the title passed over.
        QCOMPARE(caixas.texts().size(), 2);
        QVERIFY2(caixas.texts().at(1).contains(QStringLiteral("%1 - JA RECEBIDA").arg(b)), qPrintable(caixas.texts().at(1)));
        QCOMPARE(colunas(Lado::Receber, b), QStringLiteral("S 0.00 40.00 0.00 0.00 -"));
        QCOMPARE(caixa(Lado::Receber, b), QString());
        QCOMPARE(colunas(Lado::Receber, a).left(1), QStringLiteral("S"));
        QCOMPARE(colunas(Lado::Receber, c).left(1), QStringLiteral("S"));
        // The other two titles are settled all the same: one that is already paid does not stop
        // the run.
        QCOMPARE(linhasCaixa(), 2);
    }

    // The third cash row refused: no title and no cash row changed, the list stays.
    void recusaNoMeio()
    {
        m_conta = QString::number(m_contaR);
        // The due dates, one day apart, put TERCEIRA last in the list, so two cash rows have been
        // accepted when the third is refused.
        const int a = titulo(Lado::Receber, "PRIMEIRA", 50, 50, 0, 0, kVencimento.addDays(-2));
        titulo(Lado::Receber, "SEGUNDA", 40, 40, 0, 0, kVencimento.addDays(-1));
        titulo(Lado::Receber, "TERCEIRA", 20, 20, 0, 0);
        // The trigger makes the database itself refuse, and just for this description, so the
        // failure comes in the middle of the run and not at its start.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_CAIXA FOR CAIXA BEFORE INSERT AS "
                                     "BEGIN IF (NEW.DESCRICAO = 'TERCEIRA') THEN EXCEPTION E_TESTE_CAIXA; END",
                                     "CREATE EXCEPTION E_TESTE_CAIXA 'caixa recusado no teste'");
        auto f = janela(Lado::Receber);
        listar(*f);
        f->BaixarTodas();
        qel::msg::ScriptedAnswers caixas;
        f->dtedtDataPagamento->setDate(kPagamento);
        caixas.answerYes();
        f->btnBaixar->click();
        QCOMPARE(caixas.texts().size(), 2); // the question, then the data module's message
        // All three titles must be as they were created, including the two handled before the
        // refusal: the run is a single transaction.
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE STATUS = 'N' AND TOTAL_PAGO = 0").toInt(), 3);
        QCOMPARE(linhasCaixa(), 0);
        QVERIFY(f->listando());
        QCOMPARE(f->linhas().front().numero, a);
        // Without the refusal the same list settles at the next try.
        recusa.remover();
        // Date and amounts are not entered again: the form must have kept them from the failed
        // run. Only the confirmation is asked anew.
        caixas.answerYes();
        f->btnBaixar->click();
        QCOMPARE(linhasCaixa(), 3);
    }

    void excluirSelecionados()
    {
        const int a = titulo(Lado::Pagar, "FICA", 50, 50, 0, 0);
        const int b = titulo(Lado::Pagar, "SAI", 40, 10, 30, 0);
        // Stands for the 30 already paid on SAI. It is linked to that title, so the test can tell
        // whether deleting the title takes its cash row along.
        run(db(), "INSERT INTO CAIXA (DATA, DESCRICAO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO, AUTOMATICO, ID_CONTA_PAGAR) "
                  "VALUES ('2024-05-01', 'SAI', 30, ?, 1, 'N', ?)",
            {m_contaD, b});
        auto f = janela(Lado::Pagar);
        listar(*f);
        QAbstractItemModel *m = f->dbgrdContas->model();
        // The check box is in column 0 and is set through the check role; row 1 is SAI.
        QVERIFY(m->setData(m->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(m->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f->btnExcluir->click();
        QCOMPARE(caixas.texts(), QStringList{QString::fromUtf8(financeiro::kMsgConfirmaExclusaoSelecionados)});
        // LIST gives a text that converts to the number of FICA only if it is the one title left;
        // two numbers joined by a comma would convert to 0.
        QCOMPARE(scalar(db(), "SELECT LIST(NR_DUPLICATA) FROM CONTA_PAGAR").toInt(), a);
        QCOMPARE(linhasCaixa(), 1); // the deleted title's cash rows stay
        QCOMPARE(f->linhas().size(), std::size_t(1));
        // The total drops from 60 to 50, so the form has refreshed its list after the deletion.
        QCOMPARE(f->edtTotalContas->text(), QStringLiteral("50,00"));
    }

    void listagemRecusada_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("periodo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem código") << "" << true << QString::fromUtf8(financeiro::kMsgInformeDadosCorretamente);
        QTest::newRow("sem período") << "7" << false << QString::fromUtf8(financeiro::kMsgInformeDadosCorretamente);
        // A code that is not a whole number gets its own message, which says "Cliente" because the
        // receiving form is the one under test.
        QTest::newRow("código não inteiro") << "7A" << true << "Cliente não encontrado! Informe corretamente.";
        // The code and period are valid here, but party 8 has no title, so the listing reports
        // that nothing was found.
        QTest::newRow("sem contas") << "8" << true << QString::fromUtf8(financeiro::kMsgSemContas);
    }
    void listagemRecusada()
    {
        QFETCH(QString, codigo);
        QFETCH(bool, periodo);
        QFETCH(QString, mensagem);
        // Party 7 does have a title due inside the period used, so the first three refusals come
        // from the input and not from an empty table.
        titulo(Lado::Receber, "PRIMEIRA", 50, 50, 0, 0);
        auto f = janela(Lado::Receber);
        QCOMPARE(f->dtedtDataInicial->date(), QDate()); // opens with an empty period
        f->cmbedtCodigo->setText(codigo);
        if (periodo) {
            f->dtedtDataInicial->setDate(kVencimento.addDays(-1));
            f->dtedtDataFinal->setDate(kVencimento);
        }
        qel::msg::ScriptedAnswers caixas;
        f->btnExibir->click();
        QCOMPARE(caixas.texts(), QStringList{mensagem});
        QVERIFY(!f->listando());
    }

    void abertoMaisParcial()
    {
        titulo(Lado::Receber, "LONGE", 50, 50, 0, 0, QDate::currentDate().addYears(4));
        auto f = janela(Lado::Receber);
        // With the second period option, titles are listed without dates: this one is due four
        // years ahead and both date fields are empty, an input that listagemRecusada expects to be
        // refused with the option the form opens with.
        f->rdgrpPeriodo->button(1)->click();
        f->cmbedtCodigo->setText(QStringLiteral("7"));
        f->btnExibir->click();
        QCOMPARE(f->linhas().size(), std::size_t(1));
    }

    // Until the reports register it, the report button gives the notice;
    // registered, it gets the period and the party.
    void botaoRelatorio()
    {
        auto f = janela(Lado::Pagar);
        f->cmbedtCodigo->setText(QStringLiteral("7"));
        f->dtedtDataInicial->setDate(QDate(2024, 1, 1));
        f->dtedtDataFinal->setDate(QDate(2024, 1, 31));
        {
            qel::msg::ScriptedAnswers caixas;
            // An empty function takes the registration away, so this part does not depend on what
            // was registered before.
            search::registrarRelatorioTitulos({});
            f->btnRelatorio->click();
            QCOMPARE(caixas.texts(), QStringList{QString::fromUtf8(search::kFuncaoIndisponivel)});
        }
        QString recebido;
        // The lambda writes to the local recebido by reference, so it must be unregistered before
        // this function returns.
        search::registrarRelatorioTitulos([&](QWidget *, bool receber, const QString &i, const QString &fim,
                                              const QString &codigo) {
            recebido = QStringLiteral("%1 %2 %3 %4").arg(receber ? "R" : "P", i, fim, codigo);
        });
        f->btnRelatorio->click();
        search::registrarRelatorioTitulos({});
        // The period arrives as day/month/year text, the party as typed, and the flag is false for
        // the paying side, hence the P.
        QCOMPARE(recebido, QStringLiteral("P 01/01/2024 31/01/2024 7"));
    }
};

// The moc file included below is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_MAIN(TestBaixaVarias)
#include "tst_baixa_varias.moc"
