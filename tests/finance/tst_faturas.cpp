// Invoices over the shop database: a new invoice with its bills, found and
// saved again (a settled bill keeps its payment, a removed bill goes), a
// refused bill leaving the stored invoice as it was, the delete of header and
// bills, and the guarded settlement and its cancel.

#include "finance/Faturas.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QtTest>

using financeiro::CabecalhoFatura;
using financeiro::Fatura;
using financeiro::NovaDuplicata;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

Money m(double v)
{
    return Money::fromDouble(v);
}

// The discounted value comes from the same rule the program uses. With the default percentage of 0
// it is therefore 0, and the stored words are those of the full value.
NovaDuplicata duplicata(const char *ordem, double valor, double percentual = 0)
{
    NovaDuplicata d;
    d.ordem = QString::fromLatin1(ordem);
    d.valor = m(valor);
    d.vencimento = QDate(2024, 4, 1);
    d.percentual = m(percentual);
    d.valorComDesconto = financeiro::FaturaRules::valorComDesconto(d.valor, d.percentual);
    return d;
}

// Client 7 is the one initTestCase puts in the database. The two-line invoice note is read back
// later to show that a refused save left the header alone.
CabecalhoFatura cabecalho(const char *numero)
{
    return {QString::fromLatin1(numero), QDate(2024, 3, 1), 7, QStringLiteral("123\n124"), QStringLiteral("100,00\n100,00")};
}

} // namespace

// The tests share one shop database, emptied of invoices before each of them. They act through
// Fatura and the settlement functions but check mostly with SQL, so what is compared is what
// reached the tables and not what the object still holds in memory.
class TestFaturas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }
    TDados &dados() { return m_loja->dados(); }

    // The stored bills, "ordem valor baixado pago", by order.
    QStringList gravadas(const char *numero)
    {
        // Each line also ends with the stored words. An unpaid bill has no date and reads as 0
        // paid, which leaves two spaces in the text: "02 200 N  0 Duzentos Reais". The expected
        // strings must keep that double space.
        QStringList linhas;
        // Each reading opens its own transaction, after the save under test has ended, so it does
        // not look through a snapshot taken before it.
        fb::Transaction tx(db());
        fb::Statement consulta(
            tx,
            "SELECT ORDEM_FATURA, VALOR_FATURA, BAIXADO, DATA_PAGAMENTO, VALOR_PAGO, VALOR_EXTENSO FROM ITEM_FATURA "
            "WHERE NUMERO_FATURA = ? ORDER BY ORDEM_FATURA");
        consulta.setParam(0, QString::fromLatin1(numero));
        fb::ResultSet r = consulta.open(tx);
        while (r.next())
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(r.value(0).toString().trimmed(), QString::number(r.value(1).toDouble()),
                               r.value(2).toString(), r.value(3).toDate().toString(Qt::ISODate),
                               QString::number(r.value(4).toDouble()), r.value(5).toString());
        return linhas;
    }

    // A QCOMPARE that fails here marks the test as failed but returns from this helper only; the
    // calling test goes on with its next line.
    void gravarNova(const char *numero, const QList<NovaDuplicata> &duplicatas)
    {
        Fatura fatura(dados());
        fatura.novo();
        for (const NovaDuplicata &d : duplicatas)
            QCOMPARE(fatura.adicionar(QString::fromLatin1(numero), d), Fatura::Inclusao::Incluida);
        QCOMPARE(fatura.gravar(cabecalho(numero)), data::Gravacao::Gravado);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // UPDATE OR INSERT works whether or not the shop database already has a client 7, and
        // fixes the name that a later test expects.
        run(db(), "UPDATE OR INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI) VALUES (7, 'JOSE DA SILVA', 'S') "
                  "MATCHING (CODIGO_CLI)");
    }
    void cleanupTestCase() { m_loja.reset(); }

    void init()
    {
        run(db(), "DELETE FROM ITEM_FATURA");
        run(db(), "DELETE FROM FATURA");
        // The flag lives in the TDados shared by all the tests, so it is cleared with the tables;
        // a test that provokes a failed save must not pass its state on to the next.
        dados().ErroGravacao = false;
    }

    void novaComDuplicatas()
    {
        gravarNova("00000999", {duplicata("01", 200, 10), duplicata("02", 200)});
        QCOMPARE(scalar(db(), "SELECT CODIGO_CLI FROM FATURA WHERE NUMERO_FATURA = '00000999'").toInt(), 7);
        // VALOR_FATURA keeps the undiscounted 200 for both bills. The discount shows in the words:
        // 10% off 200 gives 180 for the first, while the second has none and spells out 200.
        QCOMPARE(gravadas("00000999"), (QStringList{"01 200 N  0 Cento e Oitenta Reais", "02 200 N  0 Duzentos Reais"}));
    }

    void regravadaMantemBaixaEApagaRemovida()
    {
        gravarNova("00000001", {duplicata("01", 100), duplicata("02", 50), duplicata("03", 25)});
        // The settlement is written straight to the table before the invoice is loaded, so saving
        // again has a payment to preserve.
        run(db(), "UPDATE ITEM_FATURA SET BAIXADO = 'S', DATA_PAGAMENTO = '2024-04-02', VALOR_PAGO = 100 "
                  "WHERE ORDEM_FATURA = '01'");
        Fatura fatura(dados());
        QVERIFY(fatura.carregar(QStringLiteral("00000001")));
        QCOMPARE(fatura.nomeCliente(), QStringLiteral("JOSE DA SILVA"));
        QCOMPARE(fatura.ordens(), (QStringList{"01", "02", "03"}));
        QCOMPARE(fatura.total(), m(175));
        // remover takes the position in the list, not the order: 1 is bill "02", worth 50, and the
        // total falls from 175 to 125.
        fatura.remover(1);
        QCOMPARE(fatura.total(), m(125));
        QCOMPARE(fatura.adicionar(QStringLiteral("1"), duplicata("04", 10)), Fatura::Inclusao::Incluida);
        // "01" is still in the loaded list, so it is refused. The total of three stored bills
        // below, with "01" still at 100, shows that the refused one left no trace.
        QCOMPARE(fatura.adicionar(QStringLiteral("1"), duplicata("01", 10)), Fatura::Inclusao::OrdemRepetida);
        QCOMPARE(fatura.gravar(cabecalho("00000001")), data::Gravacao::Gravado);
        // One save has done three things: "01" keeps its date and payment, "02" is gone and "04"
        // is new, while "03" stays as it was.
        QCOMPARE(gravadas("00000001"), (QStringList{"01 100 S 2024-04-02 100 Cem Reais", "03 25 N  0 Vinte e Cinco Reais",
                                                    "04 10 N  0 Dez Reais"}));
    }

    void duplicataRecusadaDeixaFaturaComoEstava()
    {
        gravarNova("00000002", {duplicata("01", 100)});
        const QStringList antes = gravadas("00000002");
        // The trigger lets "02" through and refuses only "03". A save that kept part of its work
        // would leave "02" or the changed note behind, and the comparisons below would show it.
        testkit::GatilhoTeste recusa(db(),
                                     "CREATE TRIGGER T_TESTE_FATURA FOR ITEM_FATURA BEFORE INSERT AS "
                                     "BEGIN IF (NEW.ORDEM_FATURA = '03') THEN EXCEPTION E_TESTE_FATURA; END",
                                     "CREATE EXCEPTION E_TESTE_FATURA 'duplicata recusada no teste'");
        qel::msg::ScriptedAnswers respostas;
        Fatura fatura(dados());
        QVERIFY(fatura.carregar(QStringLiteral("00000002")));
        QCOMPARE(fatura.adicionar(QStringLiteral("2"), duplicata("02", 30)), Fatura::Inclusao::Incluida);
        QCOMPARE(fatura.adicionar(QStringLiteral("2"), duplicata("03", 40)), Fatura::Inclusao::Incluida);
        CabecalhoFatura outro = cabecalho("00000002");
        outro.notaFiscal = QStringLiteral("999");
        // Any result other than Gravado will do here; the test fixes what remains stored, not the
        // kind of failure.
        QVERIFY(fatura.gravar(outro) != data::Gravacao::Gravado);
        QCOMPARE(gravadas("00000002"), antes);
        QCOMPARE(scalar(db(), "SELECT NOTA_FISCAL FROM FATURA WHERE NUMERO_FATURA = '00000002'").toString(),
                 QStringLiteral("123\n124"));
        // Nothing typed is lost: without the refusal the same invoice saves.
        QCOMPARE(fatura.quantidade(), 3);
        // With the trigger gone, the same Fatura object is saved again without reloading, which
        // works only if the failed attempt left its list and state usable.
        recusa.remover();
        QCOMPARE(fatura.gravar(outro), data::Gravacao::Gravado);
        QCOMPARE(gravadas("00000002").size(), 3);
    }

    void novaComNumeroGravadoNaoSobrescreve()
    {
        gravarNova("00000003", {duplicata("01", 100)});
        qel::msg::ScriptedAnswers respostas;
        Fatura fatura(dados());
        fatura.novo();
        // The bill differs from the stored one in value, 5 against 100, and the header in client,
        // 8 against 7, so overwriting either table would be visible below.
        QCOMPARE(fatura.adicionar(QStringLiteral("3"), duplicata("01", 5)), Fatura::Inclusao::Incluida);
        CabecalhoFatura outro = cabecalho("00000003");
        outro.codigoCliente = 8;
        QVERIFY(fatura.gravar(outro) != data::Gravacao::Gravado);
        QCOMPARE(gravadas("00000003"), QStringList{"01 100 N  0 Cem Reais"});
        QCOMPARE(scalar(db(), "SELECT CODIGO_CLI FROM FATURA WHERE NUMERO_FATURA = '00000003'").toInt(), 7);
    }

    void palavrasLongasDemaisRecusadas()
    {
        Fatura fatura(dados());
        fatura.novo();
        // The words for this value do not fit their column, so the bill is turned away when it is
        // added and never enters the list; gravar is not involved.
        QCOMPARE(fatura.adicionar(QStringLiteral("4"), duplicata("01", 777777777777.77)), Fatura::Inclusao::Recusada);
        QCOMPARE(fatura.quantidade(), 0);
    }

    void exclusaoLevaCabecalhoEDuplicatas()
    {
        gravarNova("00000005", {duplicata("01", 100), duplicata("02", 100)});
        // The second invoice shows that the delete is limited to the loaded number, although both
        // have a bill "01".
        gravarNova("00000006", {duplicata("01", 100)});
        // One bill is settled beforehand: a settlement does not keep the bill, or its invoice,
        // from being deleted.
        run(db(), "UPDATE ITEM_FATURA SET BAIXADO = 'S' WHERE NUMERO_FATURA = '00000005' AND ORDEM_FATURA = '02'");
        Fatura fatura(dados());
        QVERIFY(fatura.carregar(QStringLiteral("00000005")));
        fatura.remover(0); // not saved: the stored bills are the ones deleted
        QCOMPARE(fatura.excluir(), data::Gravacao::Gravado);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM FATURA WHERE NUMERO_FATURA = '00000005'").toInt(), 0);
        QCOMPARE(gravadas("00000005"), QStringList());
        QCOMPARE(gravadas("00000006").size(), 1);
    }

    void baixaSoQuandoAindaAberta()
    {
        gravarNova("00000007", {duplicata("01", 200, 10)});
        const QString numero = QStringLiteral("00000007"), ordem = QStringLiteral("01");
        // The result tells whether a bill was written. It is true only for a bill that exists and
        // is still open; here 180 is the discounted value of 200 less 10%.
        QVERIFY(financeiro::baixarDuplicata(dados(), numero, ordem, QDate(2024, 4, 5), m(180)));
        QCOMPARE(gravadas("00000007"), QStringList{"01 200 S 2024-04-05 180 Cento e Oitenta Reais"});
        // Settled already: nothing written the second time.
        QVERIFY(!financeiro::baixarDuplicata(dados(), numero, ordem, QDate(2024, 4, 9), m(1)));
        // The second attempt carried another date and a value of 1, so an unguarded write would
        // have changed this line.
        QCOMPARE(gravadas("00000007"), QStringList{"01 200 S 2024-04-05 180 Cento e Oitenta Reais"});
        QVERIFY(financeiro::cancelarBaixaDuplicata(dados(), numero, ordem));
        // Cancelling clears the date and the amount along with the flag, which brings the line
        // back to its unpaid form.
        QCOMPARE(gravadas("00000007"), QStringList{"01 200 N  0 Cento e Oitenta Reais"});
        // The guard works in both directions: an open bill has no settlement to cancel. The next
        // line adds an order that does not exist, which gives false as well.
        QVERIFY(!financeiro::cancelarBaixaDuplicata(dados(), numero, ordem));
        QVERIFY(!financeiro::baixarDuplicata(dados(), numero, QStringLiteral("09"), QDate(2024, 4, 5), m(1)));
    }
};

QTEST_MAIN(TestFaturas)
#include "tst_faturas.moc"
