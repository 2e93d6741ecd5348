// Titles and their cash rows over the shop database: a title written and
// read back on either side, the settlement's cash row by account type and
// title kind, the removal of a title's settlement rows, and the reopen of a
// settlement with what it removes and what it keeps.

#include "data/GravacaoDocumento.h"
#include "data/LancamentosCaixa.h"
#include "data/MovimentoFinanceiro.h"
#include "finance/Titulos.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QtTest>

using data::LancamentosCaixa;
using financeiro::Lado;
using financeiro::Titulo;
using financeiro::Titulos;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

} // namespace

// The slots share one shop database, and what they write is really committed. Isolation comes from
// init, which empties the title and cash tables before every slot and data row, and not from a
// rollback.
class TestTitulos : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Valid only between initTestCase and cleanupTestCase, since outside them m_loja is null.
    fb::Connection &db() { return m_loja->conexao(); }

    // Runs the work in a transaction of its own and commits when it returns. If the work throws,
    // the commit is skipped and the exception reaches the test, which is how the refusal tests
    // check that nothing was written.
    template <typename Work>
    auto emTransacao(Work &&work)
    {
        fb::Transaction tx(db());
        // A void result cannot be stored in a variable, so work that returns nothing needs its own
        // branch, chosen at compile time.
        if constexpr (std::is_void_v<decltype(work(tx))>) {
            work(tx);
            tx.commit();
        } else {
            // The result is kept by value so that the commit happens before it is handed back.
            auto r = work(tx);
            tx.commit();
            return r;
        }
    }

    // Writes a title row directly, bypassing the rules, so a test can start from any state. A
    // negative restante means the full value is owed; totalPago fills both the total and the last
    // payment, as after a single settlement. Returns the generated number.
    int titulo(Lado lado, double valor, const char *status = "N", double restante = -1, double totalPago = 0)
    {
        // The table and the party column come from the class under test, so one statement serves
        // both sides. Only these names are put into the text; the values are bound.
        const Titulos titulos(lado);
        return shopsql::insertReturning(db(),
                                        QStringLiteral("INSERT INTO %1 (%2, DESCRICAO, VALOR, VALOR_RESTANTE, STATUS, "
                                                       "TOTAL_PAGO, VALOR_PAGO) VALUES (7, 'TITULO', ?, ?, ?, ?, ?) "
                                                       "RETURNING NR_DUPLICATA")
                                            .arg(titulos.tabela(), titulos.colunaParte()),
                                        {valor, restante < 0 ? valor : restante, QString::fromLatin1(status),
                                         totalPago, totalPago})
            .toInt();
    }

    // Writes a cash row with the given columns plus a fixed account and payment code, and returns
    // its ID. The column list and the values must match in number and order.
    int caixa(const char *colunas, const QVariantList &valores)
    {
        // One placeholder per value, so three values give "?,?,?".
        QStringList marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas << QStringLiteral("?");
        return shopsql::insertReturning(db(),
                                        QStringLiteral("INSERT INTO CAIXA (ID_PLANO_CONTA, COD_PAGAMENTO, %1) VALUES "
                                                       "(1, 1, %2) RETURNING ID")
                                            .arg(QLatin1String(colunas), marcas.join(',')),
                                        valores)
            .toInt();
    }

    // The remaining cash rows as one string, such as "4,6,7". The inner query sorts because LIST
    // itself promises no order; the tests list their expected IDs in order of insertion. An empty
    // table gives an empty string.
    QString idsCaixa()
    {
        return scalar(db(), "SELECT LIST(ID, ',') FROM (SELECT ID FROM CAIXA ORDER BY ID)").toString();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Customer and supplier share the number 7, which titulo writes as the party on either
        // side. Matching on the key lets the statement work whether or not the row exists.
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
        run(db(), "UPDATE OR INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (7, 'DISTRIBUIDORA SUL') "
                  "MATCHING (CODIGO_FOR)");
        // The expense account, type D, that lancamento posts to. The revenue account 01.001 is not
        // written here, so the tests rely on the database already having it.
        run(db(), "UPDATE OR INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                  "VALUES ('02.001', 'ALUGUEL', '02.000', 'D') MATCHING (COD_CONTA)");
    }
    void cleanupTestCase() { m_loja.reset(); }

    // Qt Test calls this before each data row too, so the counts and ID lists in the tests see
    // only rows they wrote themselves.
    void init()
    {
        for (const char *tabela : {"CONTA_RECEBER", "CONTA_PAGAR", "CAIXA"})
            run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }

    void gravadoELido_data()
    {
        // The side travels as an int and is cast back to Lado in the test.
        QTest::addColumn<int>("lado");
        QTest::newRow("a receber") << int(Lado::Receber);
        QTest::newRow("a pagar (observação em blob binário)") << int(Lado::Pagar);
    }
    void gravadoELido()
    {
        QFETCH(int, lado);
        const Titulos titulos{Lado(lado)};
        Titulo t;
        t.codigo = 7;
        // Long texts of 60 and 20 characters, so that a shorter column or a cut on either side
        // would show up in the comparison.
        t.descricao = QString(60, QLatin1Char('D'));
        t.documento = QStringLiteral("NF 12345678901234567").left(20);
        t.parcela = 2;
        t.dataLancamento = QDate(2024, 1, 10);
        t.dataVencimento = QDate(2024, 2, 29);
        t.valor = m(1234.5);
        // Accented letters and a line break must come back unchanged from both tables, although
        // the payable keeps this text in a binary blob.
        t.observacao = QStringLiteral("AÇÃO é à vista\nsegunda linha");
        t = financeiro::TituloRules::novo(t);
        // Writing and reading use separate transactions, so what is read back is the committed row
        // and not the writer's own view of it.
        const int numero = emTransacao([&](fb::Transaction &tx) { return titulos.inserir(tx, t); });
        QVERIFY(numero > 0);
        const auto lido = emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, numero); });
        // The read gives an empty result for a missing title, so this has to hold before it is
        // dereferenced below.
        QVERIFY(lido);
        QCOMPARE(*lido->numero, numero);
        QCOMPARE(lido->codigo, t.codigo);
        QCOMPARE(lido->descricao, t.descricao);
        QCOMPARE(lido->documento, t.documento);
        QCOMPARE(lido->parcela, t.parcela);
        QCOMPARE(lido->dataVencimento, t.dataVencimento);
        QCOMPARE(lido->valor, m(1234.5));
        QCOMPARE(lido->valorRestante, m(1234.5));
        QCOMPARE(lido->status, QStringLiteral("N"));
        QCOMPARE(lido->observacao, t.observacao);
        QCOMPARE(emTransacao([&](fb::Transaction &tx) { return titulos.nomeParte(tx, 7); }).value_or(QString()),
                 Lado(lado) == Lado::Receber ? QStringLiteral("JOSE DA SILVA") : QStringLiteral("DISTRIBUIDORA SUL"));
        // An unknown party gives an empty result, not an empty name.
        QVERIFY(!emTransacao([&](fb::Transaction &tx) { return titulos.nomeParte(tx, 999); }));
        // The table held nothing before this row, so a number 1000 higher cannot exist.
        QVERIFY(!emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, numero + 1000); }));
    }

    void listaAPagarSemFornecedor()
    {
        // A title whose supplier is gone is still listed, without a name.
        const int comFornecedor = titulo(Lado::Pagar, 10);
        const int semFornecedor = titulo(Lado::Pagar, 20);
        // No supplier 999 exists, so this title points nowhere while the other keeps its supplier.
        run(db(), "UPDATE CONTA_PAGAR SET CODIGO_FOR = 999 WHERE NR_DUPLICATA = ?", {semFornecedor});
        const Titulos titulos(Lado::Pagar);
        const QString sql = titulos.sqlLista({QStringLiteral("T.STATUS = 'N'")}, QStringLiteral(" ORDER BY T.NR_DUPLICATA"));
        // The list must leave out the notes column; only the reading of a single title needs it.
        QVERIFY(!sql.contains(QLatin1String("OBSERVACAO")));
        // The list query is wrapped as a subquery, so its columns need distinct names. A join that
        // demanded a supplier would drop the second title; here it must appear with a null name,
        // shown as a dash.
        QCOMPARE(scalar(db(), QStringLiteral("SELECT LIST(NR_DUPLICATA || '=' || COALESCE(NOME_FOR, '-'), ',') FROM (%1)")
                                  .arg(sql))
                     .toString(),
                 QStringLiteral("%1=DISTRIBUIDORA SUL,%2=-").arg(comFornecedor).arg(semFornecedor));
    }

    void codigoPagamento_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("codigo"); // -1: none
        // The code ends at the first dash. The later one belongs to the description, so the result
        // is 12.
        QTest::newRow("12 - DESC-X") << "12 - DESC-X" << 12;
        QTest::newRow("1 - DINHEIRO") << "1 - DINHEIRO" << 1;
        // Without a dash the whole text is taken as the code, with the blanks around it ignored.
        QTest::newRow("sem traço") << " 7 " << 7;
        // Empty text and text without a number both give no code, rather than zero.
        QTest::newRow("vazio") << "" << -1;
        QTest::newRow("não é número") << "A - B" << -1;
    }
    void codigoPagamento()
    {
        QFETCH(QString, texto);
        QFETCH(int, codigo);
        QCOMPARE(LancamentosCaixa::codigoPagamento(texto).value_or(-1), codigo);
    }

    // The account's type and the title's kind decide the column and the link;
    // a title's settlement to the other type is refused, nothing written.
    void lancamento_data()
    {
        QTest::addColumn<int>("titulo");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("esperado"); // "CREDITO/DEBITO link" or "recusado"
        using T = LancamentosCaixa::Titulo;
        // A receipt must go to an account of type R and becomes a credit linked to the receivable;
        // a payment needs type D and becomes a debit linked to the payable.
        QTest::newRow("recebimento em conta R") << int(T::Receber) << "01.001" << "C 150.00 R";
        QTest::newRow("recebimento em conta D") << int(T::Receber) << "02.001" << "recusado";
        QTest::newRow("pagamento em conta D") << int(T::Pagar) << "02.001" << "D 150.00 P";
        QTest::newRow("pagamento em conta R") << int(T::Pagar) << "01.001" << "recusado";
        // Without a title there is no type to disagree with: the account alone decides between
        // credit and debit, and both links stay null.
        QTest::newRow("sem título, conta R") << int(T::Nenhum) << "01.001" << "C 150.00 -";
        QTest::newRow("sem título, conta D") << int(T::Nenhum) << "02.001" << "D 150.00 -";
        // An unknown account is refused with the same message as an account of the wrong type.
        QTest::newRow("conta inexistente") << int(T::Receber) << "09.999" << "recusado";
    }
    void lancamento()
    {
        // This local hides the member function titulo inside the slot.
        QFETCH(int, titulo);
        QFETCH(QString, conta);
        QFETCH(QString, esperado);
        // The number 57 is passed in every row, even with no title kind; there it must be ignored,
        // as the expected dash shows. No title 57 is inserted, so the entry does not depend on the
        // title existing.
        LancamentosCaixa::Lancamento l{QDate(2024, 3, 1), QStringLiteral("BAIXA"), conta, 1, m(150),
                                       LancamentosCaixa::Titulo(titulo), 57};
        try {
            const int id = emTransacao([&](fb::Transaction &tx) { return LancamentosCaixa::lancar(tx, l); });
            // An entry accepted where a refusal was expected is caught further down, because the
            // text built from the row can never equal "recusado".
            QVERIFY(id > 0);
        } catch (const data::RecusaGravacao &r) {
            QCOMPARE(r.texto(), QStringLiteral("Plano de Contas não encontrado! Informe corretamente."));
            QCOMPARE(esperado, QStringLiteral("recusado"));
            // The refusal must come before anything is kept: init emptied the table, so any row
            // here would be a leftover of this attempt.
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CAIXA").toInt(), 0);
            return;
        }
        // Folds the row into the form of the expected column, such as "C 150.00 R". A link that is
        // neither 57 nor null shows as a question mark and so matches no row.
        QCOMPARE(scalar(db(), "SELECT IIF(CREDITO > 0, 'C ' || CAST(CREDITO AS NUMERIC(12,2)), 'D ' || "
                              "CAST(DEBITO AS NUMERIC(12,2))) || ' ' || IIF(ID_CONTA_RECEBER = 57, 'R', "
                              "IIF(ID_CONTA_PAGAR = 57, 'P', IIF(ID_CONTA_RECEBER IS NULL AND ID_CONTA_PAGAR IS NULL, "
                              "'-', '?'))) FROM CAIXA")
                     .toString(),
                 esperado);
        // AUTOMATICO must be N: it sets a settlement entered at the desk apart from the S rows
        // that a sale's plan writes.
        QCOMPARE(scalar(db(), "SELECT AUTOMATICO || ' ' || DESCRICAO || ' ' || COD_PAGAMENTO || ' ' || "
                              "CAST(DATA AS VARCHAR(10)) FROM CAIXA")
                     .toString(),
                 QStringLiteral("N BAIXA 1 2024-03-01"));
    }

    void excluirBaixas()
    {
        // Only the title's own settlement rows go: a receivable's credits, a
        // payable's debits; another title's and a sale's rows stay.
        const int credito = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {5, 40.0, "N"});
        const int outro = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {6, 40.0, "N"});
        // Receivables and payables are numbered apart, so both can have a title 5. The link
        // column, not the number alone, must select the row.
        const int debitoMesmoNumero = caixa("ID_CONTA_PAGAR, DEBITO, AUTOMATICO", {5, 30.0, "N"});
        // A sale may also be number 5; its cash row carries no title link and must stay.
        const int venda = caixa("NUMERO_PEDIDO, CREDITO, AUTOMATICO", {5, 90.0, "S"});
        // The call reports how many rows it removed. Only one of the four belongs to receivable 5.
        QCOMPARE(emTransacao([&](fb::Transaction &tx) {
                     return LancamentosCaixa::excluirBaixas(tx, LancamentosCaixa::Titulo::Receber, 5);
                 }),
                 1);
        QCOMPARE(idsCaixa(), QStringLiteral("%1,%2,%3").arg(outro).arg(debitoMesmoNumero).arg(venda));
        QCOMPARE(emTransacao([&](fb::Transaction &tx) {
                     return LancamentosCaixa::excluirBaixas(tx, LancamentosCaixa::Titulo::Pagar, 5);
                 }),
                 1);
        QCOMPARE(idsCaixa(), QStringLiteral("%1,%2").arg(outro).arg(venda));
        Q_UNUSED(credito);
    }

    // A title the plan stored as received at once: the reopen removes the
    // cash row of its settlement at the desk and the plan's credit of its
    // instalment, and nothing else of the sale.
    void cancelarBaixaDaParcelaDoPlano()
    {
        const Titulos titulos(Lado::Receber);
        const int n = titulo(Lado::Receber, 100, "S", 0, 100);
        // Ties the title to instalment 2 of sale 57 and fills dates and charges, so the reopen has
        // something to clear in them.
        run(db(), "UPDATE CONTA_RECEBER SET NUMERO_PEDIDO = 57, PARCELA = 2, DATA_PAG = '2024-01-10', JUROS = 2, "
                  "TOTAL_JUROS = 2, ATRAZO = 3 WHERE NR_DUPLICATA = ?",
                  {n});
        // Plan rows carry no title link. What tells them apart is the sale number and the
        // description, so the test builds the texts with the same function as the application.
        const data::MovimentoFinanceiro venda(data::MovimentoFinanceiro::Origem::Venda, 57);
        const int baixa = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {n, 100.0, "N"});
        const int daParcela = caixa("NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO", {57, venda.descricaoCaixa(2), 100.0, "S"});
        // Same sale, but instalment 1: a reopen that went by the sale number alone would remove
        // it.
        const int outraParcela = caixa("NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO", {57, venda.descricaoCaixa(1), 50.0, "S"});
        // The description without an instalment is that of the sale's cash part, which the reopen
        // must keep.
        const int aVista = caixa("NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO", {57, venda.descricaoCaixa(), 20.0, "S"});
        // Same instalment number and amount, but under sale 58, so description and amount together
        // are not enough to pick the row.
        const int outraVenda = caixa("NUMERO_PEDIDO, DESCRICAO, CREDITO, AUTOMATICO",
                                     {58, data::MovimentoFinanceiro(data::MovimentoFinanceiro::Origem::Venda, 58).descricaoCaixa(2),
                                      100.0, "S"});
        // The reopen is given the title as it was read, and uses that to tell whether the row has
        // changed since.
        const Titulo listado = *emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, n); });
        QVERIFY(emTransacao([&](fb::Transaction &tx) { return titulos.cancelarBaixa(tx, listado); }));
        QCOMPARE(idsCaixa(), QStringLiteral("%1,%2,%3").arg(outraParcela).arg(aVista).arg(outraVenda));
        // The sum alone could hide amounts that cancel out, so the condition also demands zero in
        // each column. If one differs, no row is found and the comparison fails. The dash stands
        // for a null date, which has to be cleared as well.
        QCOMPARE(scalar(db(), "SELECT STATUS || ' ' || CAST(VALOR_RESTANTE AS NUMERIC(12,2)) || ' ' || "
                              "CAST(TOTAL_PAGO + VALOR_PAGO + JUROS + TOTAL_JUROS + ATRAZO + MULTA + DESCONTO + "
                              "VALOR_JUROS AS NUMERIC(12,2)) || ' ' || COALESCE(DATA_PAG, '-') || ' ' || "
                              "COALESCE(DATA_ULTIMO_PAG, '-') FROM CONTA_RECEBER WHERE NR_DUPLICATA = ? AND "
                              "TOTAL_PAGO = 0 AND VALOR_PAGO = 0 AND JUROS = 0 AND TOTAL_JUROS = 0 AND ATRAZO = 0 "
                              "AND MULTA = 0 AND DESCONTO = 0 AND VALOR_JUROS = 0",
                              {n})
                     .toString(),
                 QStringLiteral("N 100.00 0.00 - -"));
        Q_UNUSED(baixa);
        Q_UNUSED(daParcela);
    }

    void cancelarBaixaDoPagar()
    {
        const Titulos titulos(Lado::Pagar);
        const int n = titulo(Lado::Pagar, 100, "P", 60, 40);
        caixa("ID_CONTA_PAGAR, DEBITO, AUTOMATICO", {n, 40.0, "N"});
        // A receivable's credit under the same number. Reopening the payable must remove its own
        // debit and leave this one.
        const int credito = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {n, 40.0, "N"});
        const Titulo listado = *emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, n); });
        QVERIFY(emTransacao([&](fb::Transaction &tx) { return titulos.cancelarBaixa(tx, listado); }));
        QCOMPARE(idsCaixa(), QString::number(credito));
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_PAGAR WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("N"));
    }

    void cancelarBaixaDeTituloMudadoOuExcluido()
    {
        const Titulos titulos(Lado::Receber);
        const int n = titulo(Lado::Receber, 100, "P", 60, 40);
        const int linha = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {n, 40.0, "N"});
        // Read while the title is still partly paid; this copy is out of date after the update
        // that follows.
        const Titulo listado = *emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, n); });
        // Settled again elsewhere after it was listed: refused, nothing undone.
        run(db(), "UPDATE CONTA_RECEBER SET STATUS = 'S', VALOR_RESTANTE = 0, TOTAL_PAGO = 100 WHERE NR_DUPLICATA = ?", {n});
        try {
            // The lambda has no return, so the outcome is told only by the exception. A title
            // changed since it was listed is refused by throwing.
            emTransacao([&](fb::Transaction &tx) { titulos.cancelarBaixa(tx, listado); });
            QFAIL("a reopen of a title changed meanwhile was accepted");
        } catch (const data::RecusaGravacao &r) {
            QCOMPARE(r.texto(), QStringLiteral("Este registro foi alterado ou excluído por outro usuário"));
        }
        QCOMPARE(scalar(db(), "SELECT STATUS FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toString(), QStringLiteral("S"));
        // The cash row of the first settlement is still there, so the refusal left title and cash
        // book in step.
        QCOMPARE(idsCaixa(), QString::number(linha));
        // Deleted: nothing happens.
        run(db(), "DELETE FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n});
        // A deleted title is told apart from a changed one: the call gives false and does not
        // throw, and the cash row is not touched.
        QVERIFY(!emTransacao([&](fb::Transaction &tx) { return titulos.cancelarBaixa(tx, listado); }));
        QCOMPARE(idsCaixa(), QString::number(linha));
    }

    void cancelarBaixaRecusadaNoMeio()
    {
        // The delete of the cash rows refused: the title and its rows stay as
        // they were, and the refusal is reported.
        const Titulos titulos(Lado::Receber);
        const int n = titulo(Lado::Receber, 100, "S", 0, 100);
        const int linha = caixa("ID_CONTA_RECEBER, CREDITO, AUTOMATICO", {n, 100.0, "N"});
        const Titulo listado = *emTransacao([&](fb::Transaction &tx) { return titulos.ler(tx, n); });
        // The trigger makes every delete of a cash row fail, which breaks the reopen in its
        // middle. It must not outlive this test, since the delete in init would fail on the row
        // left here.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_CAIXA FOR CAIXA BEFORE DELETE AS BEGIN "
                                     "EXCEPTION E_TESTE_CAIXA; END",
                                     "CREATE EXCEPTION E_TESTE_CAIXA 'exclusão recusada no teste'");
        // Has to exist before the save, because it takes the message boxes that would otherwise
        // wait for a user, and records them for the count below.
        qel::msg::ScriptedAnswers caixas;
        data::GravacaoDocumento gravacao(m_loja->dados());
        // The reopen runs as a step inside the save's own transaction, so the title update and the
        // cash delete stand or fall together.
        gravacao.depois([&](ds::UnitOfWork &unidade) { return titulos.cancelarBaixa(unidade.transaction(), listado); });
        QVERIFY(gravacao.gravar() != data::Gravacao::Gravado);
        QCOMPARE(caixas.shown().size(), 1);
        // The title is still settled with 100 paid: its row may not be reopened when the cash rows
        // could not be removed.
        QCOMPARE(scalar(db(), "SELECT STATUS || ' ' || CAST(TOTAL_PAGO AS INTEGER) FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?", {n}).toString(),
                 QStringLiteral("S 100"));
        QCOMPARE(idsCaixa(), QString::number(linha));
    }
};

// A full application object is created here, unlike in the table tests of the rules, because a
// failed save shows a message box.
QTEST_MAIN(TestTitulos)
#include "tst_titulos.moc"
