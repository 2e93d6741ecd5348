// The closing's arithmetic without widgets or database: the two payment
// amounts as leaving their fields and F4 leave them, the discount and its
// password, the change, the credit limit and the moment of finishing.

#include "sales/balcao/FechamentoVendaRules.h"

#include <QtTest>

using vendas::FechamentoVendaRules;
using vendas::Money;

namespace {

// Expected and actual amounts both pass through Money::fromDouble, so the tables can hold plain
// doubles and the checks still compare Money with Money.
Money m(double v)
{
    return Money::fromDouble(v);
}

// A sale with no stored amounts, so its first amount opens at the total. Loading already adds the
// freight: venda(100, 20) has a total of 120, of which a discount may take at most 100.
FechamentoVendaRules venda(double valor, double frete = 0)
{
    FechamentoVendaRules r;
    r.Carregar(m(valor), Money(), m(frete), Money(), Money(), false, false);
    return r;
}

} // namespace

class TestFechamentoVendaRules : public QObject {
    Q_OBJECT
private slots:
    // The total is 100 in these rows. A first amount above 0 and below the total opens the second
    // line with the rest, 100 - 60 = 40; one of 0 or above the total becomes the total. The
    // outcome travels as an int, which needs no metatype declaration.
    void primeiroESegundoValor_data()
    {
        QTest::addColumn<double>("primeiro");
        QTest::addColumn<double>("segundo"); // typed in the second line; < 0: not typed
        QTest::addColumn<int>("saida1");
        QTest::addColumn<double>("primeiroFinal");
        QTest::addColumn<double>("segundoFinal");
        QTest::addColumn<bool>("segundaLinha");
        using S = vendas::SaidaValor1;
        QTest::newRow("60 de 100: o resto na segunda") << 60.0 << -1.0 << int(S::SegundaLinha) << 60.0 << 40.0 << true;
        // The second amount may be less than the rest: 60 + 30 leaves 10 uncovered and is
        // accepted. It goes back to 40 when it is 0 or more than 40.
        QTest::newRow("30 na segunda fica (soma 90)") << 60.0 << 30.0 << int(S::SegundaLinha) << 60.0 << 30.0 << true;
        QTest::newRow("50 na segunda volta a 40") << 60.0 << 50.0 << int(S::SegundaLinha) << 60.0 << 40.0 << true;
        QTest::newRow("0 na segunda volta a 40") << 60.0 << 0.0 << int(S::SegundaLinha) << 60.0 << 40.0 << true;
        QTest::newRow("150 vira 100") << 150.0 << -1.0 << int(S::Corrigido) << 100.0 << 0.0 << false;
        QTest::newRow("0 vira 100") << 0.0 << -1.0 << int(S::Corrigido) << 100.0 << 0.0 << false;
        QTest::newRow("o total inteiro") << 100.0 << -1.0 << int(S::Total) << 100.0 << 0.0 << false;
    }
    void primeiroESegundoValor()
    {
        QFETCH(double, primeiro);
        QFETCH(double, segundo);
        QFETCH(int, saida1);
        QFETCH(double, primeiroFinal);
        QFETCH(double, segundoFinal);
        QFETCH(bool, segundaLinha);
        FechamentoVendaRules r = venda(100);
        r.Valor1 = m(primeiro);
        // Leaving the first amount comes before the second is typed, because that step writes the
        // rest into Valor2 and would overwrite a value set earlier.
        QCOMPARE(int(r.SairValor1()), saida1);
        // Zero counts as typed, which is why the marker for "not typed" is a negative number.
        if (segundo >= 0) {
            r.Valor2 = m(segundo);
            // SairValor2 answers true when the typed amount stands and false when it was put back.
            // The two doubles come from equal literals in the row, so comparing them exactly is
            // sound.
            QCOMPARE(r.SairValor2(), segundo == segundoFinal);
        }
        QCOMPARE(r.Valor1, m(primeiroFinal));
        QCOMPARE(r.Valor2, m(segundoFinal));
        QCOMPARE(r.SegundaLinha, segundaLinha);
        // What the fields were left with, F4 takes as it is.
        QVERIFY(r.ConferirValores());
    }

    void f4ConfereValores()
    {
        // A new sale starts with the whole total in the first amount.
        FechamentoVendaRules r;
        r.Carregar(m(100), Money(), m(5), Money(), Money(), false, true);
        QCOMPARE(r.Total, m(105));
        QCOMPARE(r.Valor1, m(105));
        QVERIFY(r.ConferirValores());
        // Typed but never left: F4 changes it and says so.
        r.Valor1 = m(60);
        // False means that something was corrected and the user must look again: 105 - 60 = 45
        // went to the second line. The next call finds nothing to change and answers true.
        QVERIFY(!r.ConferirValores());
        QVERIFY(r.SegundaLinha);
        QCOMPARE(r.Valor2, m(45));
        QVERIFY(r.ConferirValores());
        // A discount that lowers the total below the first amount.
        r.Valor1 = m(105);
        // The step before left the second line open with 45, so the one-payment state is put back
        // by hand.
        r.SegundaLinha = false;
        r.Valor2 = Money();
        r.Desconto = m(10);
        // The total is worked out again after the discount is assigned: 100 + 5 - 10 = 95, which
        // is now below the first amount of 105.
        r.CalcularTotal();
        QVERIFY(!r.ConferirValores());
        QCOMPARE(r.Valor1, m(95));
        // A sale of zero: the first amount stays 0 and F4 goes on.
        FechamentoVendaRules zero;
        zero.Carregar(Money(), Money(), Money(), Money(), Money(), false, true);
        // With a total of 0, a first amount of 0 already is the total. Reporting it as corrected
        // would make F4 stop each time.
        QCOMPARE(zero.SairValor1(), vendas::SaidaValor1::Total);
        QVERIFY(zero.ConferirValores());
        // A stored sale keeps its amounts.
        FechamentoVendaRules gravada;
        gravada.Carregar(m(100), Money(), Money(), m(70), m(30), true, false);
        QCOMPARE(gravada.Valor1, m(70));
        QCOMPARE(gravada.Valor2, m(30));
        QVERIFY(gravada.ConferirValores());
        // A stored quote has no amounts: the total, as for a new sale.
        FechamentoVendaRules orcamento;
        orcamento.Carregar(m(100), Money(), Money(), Money(), Money(), false, false);
        QCOMPARE(orcamento.Valor1, m(100));
        QVERIFY(orcamento.ConferirValores());
    }

    // The discount is measured against the value without freight. With 100 + 20, a discount of 100
    // leaves the freight of 20, while 100.01 is refused although it is below 120.
    void desconto_data()
    {
        QTest::addColumn<double>("desconto");
        QTest::addColumn<bool>("liberado");
        QTest::addColumn<int>("saida");
        QTest::addColumn<double>("descontoFinal");
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("recusaF4");
        using S = vendas::SaidaDesconto;
        QTest::newRow("sem administrador") << 10.0 << false << int(S::NaoAutorizado) << 0.0 << 120.0 << QString();
        QTest::newRow("igual ao valor: total = frete") << 100.0 << true << int(S::Aceito) << 100.0 << 20.0 << QString();
        // An incorrect discount stays in the field as typed and the total keeps its 120, so F4 has
        // to refuse it again. A discount without authorisation is set to zero instead, which
        // leaves F4 nothing to refuse.
        QTest::newRow("um centavo a mais") << 100.01 << true << int(S::Incorreto) << 100.01 << 120.0
                                           << "O valor do desconto está incorreto. Verifique";
        QTest::newRow("zero mantém o frete") << 0.0 << false << int(S::Aceito) << 0.0 << 120.0 << QString();
    }
    void desconto()
    {
        QFETCH(double, desconto);
        QFETCH(bool, liberado);
        QFETCH(int, saida);
        QFETCH(double, descontoFinal);
        QFETCH(double, total);
        QFETCH(QString, recusaF4);
        FechamentoVendaRules r = venda(100, 20);
        r.Desconto = m(desconto);
        int senhas = 0;
        QCOMPARE(int(r.SairDesconto([&] {
                     ++senhas;
                     return liberado;
                 })),
                 saida);
        // The password is asked once for a discount above zero, even for the 100.01 that is then
        // refused, and not at all for zero.
        QCOMPARE(senhas, desconto > 0 ? 1 : 0);
        QCOMPARE(r.Desconto, m(descontoFinal));
        QCOMPARE(r.Total, m(total));
        // An empty optional means no refusal; value_or turns it into the empty text used in the
        // table.
        QCOMPARE(r.ConferirDesconto().value_or(QString()), recusaF4);
    }

    void descontoMudadoDepoisDaSenha()
    {
        FechamentoVendaRules r = venda(100);
        r.Desconto = m(10);
        r.SairDesconto([] { return true; });
        // The authorisation belongs to the amount it was given for: 10 passes, and changing it to
        // 20 without leaving the field needs a new password.
        QVERIFY(!r.ConferirDesconto());
        r.Desconto = m(20); // typed again, never left
        QCOMPARE(r.ConferirDesconto().value_or(QString()), QStringLiteral("Desconto não autorizado."));
    }

    void troco()
    {
        FechamentoVendaRules r = venda(80);
        r.Valor1 = m(80);
        QCOMPARE(r.Troco(), Money()); // nothing handed over yet
        r.ValorPago = m(50);
        // Too little money gives a negative change, 50 - 80 = -30, and is not cut to zero.
        QCOMPARE(r.Troco(), m(-30));
        r.ValorPago = m(100);
        QCOMPARE(r.Troco(), m(20));
    }

    // A stored sale whose total went down opens with amounts that fit it.
    void gravadaComOutroTotal()
    {
        FechamentoVendaRules r;
        r.Carregar(m(82), Money(), Money(), m(600), Money(), false, false);
        QCOMPARE(r.Valor1, m(82));
        QCOMPARE(r.Troco(), Money());
        // The same object is loaded again. The first amount of 50 fits in 82, so it stays and the
        // second drops from 550 to 82 - 50 = 32.
        r.Carregar(m(82), Money(), Money(), m(50), m(550), true, false);
        QVERIFY(r.SegundaLinha);
        QCOMPARE(r.Valor2, m(32));
        // Here the first amount alone exceeds 82, so it takes the whole total. The second line
        // opened by the previous load must close again.
        r.Carregar(m(82), Money(), Money(), m(100), m(20), true, false);
        QVERIFY(!r.SegundaLinha);
        QCOMPARE(r.Valor1, m(82));
        QCOMPARE(r.Valor2, Money());
    }

    void limite_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("debitos");
        QTest::addColumn<double>("limite");
        QTest::addColumn<bool>("excede");
        QTest::newRow("limite 0 é sem limite") << 10000.0 << 5000.0 << 0.0 << false;
        QTest::newRow("500 = 400 + 100 passa") << 100.0 << 400.0 << 500.0 << false;
        QTest::newRow("100,01 passa do limite") << 100.01 << 400.0 << 500.0 << true;
    }
    void limite()
    {
        QFETCH(double, total);
        QFETCH(double, debitos);
        QFETCH(double, limite);
        QFETCH(bool, excede);
        // The limit is exceeded when purchase plus debts is strictly greater: 100 + 400 equals 500
        // and passes, 100.01 + 400 does not. A limit of 0 switches the check off.
        QCOMPARE(FechamentoVendaRules::ExcedeLimite(m(total), m(debitos), m(limite)), excede);
    }

    void avisoDoLimite()
    {
        // Amounts are written with a point for thousands and a comma for decimals, so 1100.01
        // reads 1.100,01.
        QCOMPARE(FechamentoVendaRules::AvisoLimite(m(1100.01), m(400)),
                 QStringLiteral("AVISO : valor da compra - R$ 1.100,01 + débitos a receber - R$ 400,00 maior que o "
                                "limite do cliente."));
    }

    void momentoFinalizado()
    {
        // The 345 milliseconds are there to be dropped: the results below stop at the second.
        const QDateTime agora(QDate(2024, 5, 20), QTime(14, 35, 12, 345));
        QCOMPARE(vendas::momentoFinalizado(QStringLiteral("18/05/2024"), agora),
                 QDateTime(QDate(2024, 5, 18), QTime(14, 35, 12)));
        // The blank date mask and the impossible 31/02 both fall back to the current day. A valid
        // typed date takes the current time of day.
        QCOMPARE(vendas::momentoFinalizado(QStringLiteral("  /  /    "), agora),
                 QDateTime(QDate(2024, 5, 20), QTime(14, 35, 12)));
        QCOMPARE(vendas::momentoFinalizado(QStringLiteral("31/02/2024"), agora),
                 QDateTime(QDate(2024, 5, 20), QTime(14, 35, 12)));
    }
};

QTEST_MAIN(TestFechamentoVendaRules)
#include "tst_fechamentovenda_rules.moc"
