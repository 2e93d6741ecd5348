// The counter's arithmetic without widgets or database: the item
// computation (no compounding of discounts), the discount check as a
// percentage of the base price, the entry checks, the stock rule, measures,
// the total field, the line description and the partial removal.

#include "kit/documento/Leitura.h"
#include "sales/balcao/ControleVendaRules.h"

#include <QRandomGenerator>

#include <QtTest>

using vendas::ConfiguracaoVenda;
using vendas::EntradaItem;
using vendas::Money;
using vendas::UltimoAjuste;

// Checks the sale rules by feeding them tables of inputs and comparing the results exactly, as
// Money. Most tests come in pairs: a _data slot fills named columns row by row, and the slot of
// the same name runs once for each row, fetching the columns by name. The slots share no state,
// since each builds its own EntradaItem, ConfiguracaoVenda or ProdutoVenda. The enums are declared
// as metatypes because Qt stores column values in a type-erased form and must know them before
// addColumn uses them.
Q_DECLARE_METATYPE(vendas::UltimoAjuste)
Q_DECLARE_METATYPE(vendas::RegraEstoque)

namespace {

// Inputs and expected values pass through the same conversion, so a literal such as 3.7524 is
// compared as a fixed four-decimal amount and not as a binary double.
Money m(double v)
{
    return Money::fromDouble(v);
}

} // namespace

// Qt Test finds the tests through the private slots, and a slot ending in _data is called only to
// supply rows. Values in a row must follow the order and the exact types of the addColumn calls,
// so a new column means touching every newRow of that table.
class TestControleVendaRules : public QObject {
    Q_OBJECT

private slots:
    void calcularItem_data()
    {
        QTest::addColumn<bool>("emValor");       // both discount and surcharge as values
        QTest::addColumn<double>("base1");
        QTest::addColumn<double>("base2");
        QTest::addColumn<QString>("precos");      // price choices made in order: "1", "2", "121" ...
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("acrescimo");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<UltimoAjuste>("ultimo");
        // Counts the opening calculation too: 1 adds no repetition after the price choices, 3 adds
        // two.
        QTest::addColumn<int>("vezes");           // recomputations
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("campo1");
        QTest::addColumn<double>("campo2");
        QTest::addColumn<double>("acrescimoFinal");
        QTest::addColumn<double>("descontoFinal");

        const auto N = UltimoAjuste::Nenhum;
        // 50 less 10% is 45, and 45 x 2 = 90. The discounted price lands in the field of the
        // chosen price; the other field stays at its base of 60.
        QTest::newRow("10% on 50 x 2") << false << 50.0 << 60.0 << "1" << 2.0 << 0.0 << 10.0 << N << 1
                                       << 90.0 << 45.0 << 60.0 << 0.0 << 10.0;
        // Four calculations run in all: the opening one, the price choice and two repetitions.
        // Taking 10% off the field instead of the base would already give 40.50 on the second
        // pass.
        QTest::newRow("discount left again: no compounding")
            << false << 50.0 << 60.0 << "1" << 2.0 << 0.0 << 10.0 << UltimoAjuste::Desconto << 3
            << 90.0 << 45.0 << 60.0 << 0.0 << 10.0;
        // Choosing price 2 must also undo the discount shown in the first field: it goes from 45
        // back to 50, while the second becomes 60 - 6 = 54 and the total 54 x 2 = 108.
        QTest::newRow("price 1 -> 2: discount on the second base")
            << false << 50.0 << 60.0 << "12" << 2.0 << 0.0 << 10.0 << N << 1 << 108.0 << 50.0 << 54.0 << 0.0 << 10.0;
        QTest::newRow("price 1 -> 2 -> 1: still 45")
            << false << 50.0 << 60.0 << "121" << 2.0 << 0.0 << 10.0 << N << 1 << 90.0 << 45.0 << 60.0 << 0.0 << 10.0;
        // Unlike a discount, a surcharge reaches only the total: (50 + 5) x 2 = 110. A field
        // raised to 55 would look like a new price to whoever reads it.
        QTest::newRow("value surcharge 5: field keeps 50")
            << true << 50.0 << 60.0 << "1" << 2.0 << 5.0 << 0.0 << N << 2 << 110.0 << 50.0 << 60.0 << 5.0 << 0.0;
        QTest::newRow("percent surcharge 10") << false << 50.0 << 0.0 << "1" << 2.0 << 10.0 << 0.0 << N << 1
                                              << 110.0 << 50.0 << 0.0 << 10.0 << 0.0;
        QTest::newRow("value discount 5") << true << 50.0 << 0.0 << "1" << 2.0 << 0.0 << 5.0 << N << 1
                                          << 90.0 << 45.0 << 0.0 << 0.0 << 5.0;
        // Discount and surcharge exclude each other, and ultimo says which one survives. The loser
        // is zeroed in the item itself, so the price choice that follows, made without ultimo,
        // must still give 50 + 5 = 55.
        QTest::newRow("surcharge typed last clears the discount")
            << false << 50.0 << 0.0 << "1" << 1.0 << 10.0 << 10.0 << UltimoAjuste::Acrescimo << 1
            << 55.0 << 50.0 << 0.0 << 10.0 << 0.0;
        QTest::newRow("discount typed last clears the surcharge")
            << false << 50.0 << 0.0 << "1" << 1.0 << 10.0 << 10.0 << UltimoAjuste::Desconto << 1
            << 45.0 << 45.0 << 0.0 << 0.0 << 10.0;
        QTest::newRow("second price only") << false << 0.0 << 30.0 << "2" << 3.0 << 0.0 << 0.0 << N << 1
                                           << 90.0 << 0.0 << 30.0 << 0.0 << 0.0;
        // 2.99 x 1.255 = 3.75245, a tie at the fourth decimal that goes to the even digit, 3.7524.
        // Rounding half up would give 3.7525, and cutting the quantity to two decimals would miss
        // it as well.
        QTest::newRow("three decimals of quantity") << false << 2.99 << 0.0 << "1" << 1.255 << 0.0 << 0.0 << N << 1
                                                    << 3.7524 << 2.99 << 0.0 << 0.0 << 0.0;
    }

    void calcularItem()
    {
        QFETCH(bool, emValor);
        QFETCH(double, base1);
        QFETCH(double, base2);
        QFETCH(QString, precos);
        QFETCH(double, quantidade);
        QFETCH(double, acrescimo);
        QFETCH(double, desconto);
        QFETCH(UltimoAjuste, ultimo);
        QFETCH(int, vezes);

        ConfiguracaoVenda config;
        // One flag drives both modes, so no row mixes a discount in value with a surcharge in
        // percent.
        config.descontoEmValor = config.acrescimoEmValor = emValor;
        EntradaItem e;
        // An item starts with its price fields equal to the bases; from here on only the fields
        // may change.
        e.precoBase1 = e.preco1 = m(base1);
        e.precoBase2 = e.preco2 = m(base2);
        e.quantidade = m(quantidade);
        e.acrescimo = m(acrescimo);
        e.desconto = m(desconto);
        vendas::CalcularItem(e, config, ultimo);
        // Each character is one price choice followed by a recalculation on the same item, so
        // leftovers from an earlier choice would show up in the result. Anything but '2' selects
        // the first price.
        for (const QChar escolha : precos) {
            e.usaPreco2 = escolha == QLatin1Char('2');
            vendas::CalcularItem(e, config);
        }
        // Starts at 1 because the opening calculation counts as the first.
        for (int i = 1; i < vezes; ++i)
            vendas::CalcularItem(e, config, ultimo);

        QFETCH(double, total);
        QFETCH(double, campo1);
        QFETCH(double, campo2);
        QFETCH(double, acrescimoFinal);
        QFETCH(double, descontoFinal);
        QCOMPARE(e.totalItem, m(total));
        QCOMPARE(e.preco1, m(campo1));
        QCOMPARE(e.preco2, m(campo2));
        QCOMPARE(e.acrescimo, m(acrescimoFinal));
        QCOMPARE(e.desconto, m(descontoFinal));
        QCOMPARE(e.precoBase1, m(base1)); // the bases never move
        QCOMPARE(e.precoBase2, m(base2));
    }

    void descontoPermitido_data()
    {
        QTest::addColumn<bool>("emValor");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<bool>("permitido");

        QTest::newRow("no discount, no maximum") << false << 50.0 << 0.0 << 0.0 << true;
        QTest::newRow("10% with maximum 10") << false << 50.0 << 10.0 << 10.0 << true;
        // With the row above, this fixes the limit as inclusive: exactly 10 passes, a hundredth
        // more does not.
        QTest::newRow("10.01% with maximum 10") << false << 50.0 << 10.01 << 10.0 << false;
        QTest::newRow("empty maximum counts as 0") << false << 50.0 << 1.0 << 0.0 << false;
        // A discount in value is turned into a percentage before it meets the maximum: 5 / 50 =
        // 10%. Compared directly, the 6 of the next row would wrongly pass as below 10.
        QTest::newRow("value 5 of 50 is 10%") << true << 50.0 << 5.0 << 10.0 << true;
        QTest::newRow("value 6 of 50 is 12%") << true << 50.0 << 6.0 << 10.0 << false;
        // The maximum of 200 is there so that only the separate ceiling of 100% can refuse this
        // row; the next one does the same for a discount in value.
        QTest::newRow("above 100%") << false << 50.0 << 101.0 << 200.0 << false;
        QTest::newRow("value above the price") << true << 50.0 << 51.0 << 200.0 << false;
        QTest::newRow("the whole price") << true << 50.0 << 50.0 << 100.0 << true;
        // A zero base gives nothing to take a percentage of, so any discount on it is refused even
        // with a maximum of 100.
        QTest::newRow("on a zero price") << true << 0.0 << 1.0 << 100.0 << false;
    }

    void descontoPermitido()
    {
        QFETCH(bool, emValor);
        QFETCH(double, base);
        QFETCH(double, desconto);
        QFETCH(double, maximo);
        ConfiguracaoVenda config;
        config.descontoEmValor = emValor;
        EntradaItem e;
        // Only the base is filled in, not preco1, because the percentage is measured against the
        // base. The field may already carry the discount.
        e.precoBase1 = m(base);
        e.desconto = m(desconto);
        QTEST(vendas::descontoPermitido(e, m(maximo), config), "permitido");
    }

    void entradaValida_data()
    {
        QTest::addColumn<double>("base1");
        QTest::addColumn<double>("base2");
        QTest::addColumn<bool>("preco2");
        QTest::addColumn<double>("quantidade");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("acrescimo");
        QTest::addColumn<bool>("valida");

        QTest::newRow("first price") << 50.0 << 0.0 << false << 1.0 << 0.0 << 0.0 << true;
        QTest::newRow("second price only, at price 2") << 0.0 << 30.0 << true << 1.0 << 0.0 << 0.0 << true;
        // Only the chosen price counts: the valid 50 in the first price does not rescue a zero
        // second one.
        QTest::newRow("zero second price") << 50.0 << 0.0 << true << 1.0 << 0.0 << 0.0 << false;
        QTest::newRow("zero first price") << 0.0 << 30.0 << false << 1.0 << 0.0 << 0.0 << false;
        QTest::newRow("negative price") << -5.0 << 0.0 << false << 1.0 << 0.0 << 0.0 << false;
        QTest::newRow("zero quantity") << 50.0 << 0.0 << false << 0.0 << 0.0 << 0.0 << false;
        QTest::newRow("negative quantity") << 50.0 << 0.0 << false << -1.0 << 0.0 << 0.0 << false;
        QTest::newRow("negative discount") << 50.0 << 0.0 << false << 1.0 << -5.0 << 0.0 << false;
        QTest::newRow("negative surcharge") << 50.0 << 0.0 << false << 1.0 << 0.0 << -5.0 << false;
        // Refused here although descontoPermitido accepts the whole price under a maximum of 100:
        // the item would be left with a net price of 0.
        QTest::newRow("100% discount") << 50.0 << 0.0 << false << 1.0 << 100.0 << 0.0 << false;
    }

    void entradaValida()
    {
        QFETCH(double, base1);
        QFETCH(double, base2);
        QFETCH(bool, preco2);
        QFETCH(double, quantidade);
        QFETCH(double, desconto);
        QFETCH(double, acrescimo);
        EntradaItem e;
        e.produto = QStringLiteral("10");
        e.precoBase1 = m(base1);
        e.precoBase2 = m(base2);
        e.usaPreco2 = preco2;
        e.quantidade = m(quantidade);
        e.desconto = m(desconto);
        e.acrescimo = m(acrescimo);
        QTEST(vendas::entradaValida(e, ConfiguracaoVenda{}), "valida");
        // Every row is run again with a product code made only of spaces, which must be refused
        // whatever the other entries are. The rows that were valid a moment ago are the ones that
        // prove it.
        e.produto = QStringLiteral("  ");
        QVERIFY(!vendas::entradaValida(e, ConfiguracaoVenda{}));
    }

    void regraEstoque_data()
    {
        QTest::addColumn<bool>("bloqueia");
        QTest::addColumn<bool>("avisa");
        QTest::addColumn<bool>("rapida");
        QTest::addColumn<double>("entrada");
        // The quantity the sale needs in total, counting what other lines already take; entrada is
        // only what is being entered now.
        QTest::addColumn<double>("necessaria");
        QTest::addColumn<vendas::RegraEstoque>("regra");

        using R = vendas::RegraEstoque;
        QTest::newRow("bloqueia: 5 of 3") << true << false << false << 5.0 << 5.0 << R::Recusada;
        QTest::newRow("bloqueia wins over avisa") << true << true << false << 5.0 << 5.0 << R::Recusada;
        QTest::newRow("avisa: 5 of 3") << false << true << false << 5.0 << 5.0 << R::Perguntar;
        QTest::newRow("neither: 5 of 3") << false << false << false << 5.0 << 5.0 << R::Aceita;
        QTest::newRow("quick sale: no rules") << true << true << true << 5.0 << 5.0 << R::Aceita;
        // Needing exactly the 3 in stock is still within it.
        QTest::newRow("within the stock") << true << true << false << 3.0 << 3.0 << R::Aceita;
        QTest::newRow("zero quantity") << true << true << false << 0.0 << 0.0 << R::Aceita;
        // The 2 being entered would fit in the stock of 3, but with the line already there the
        // sale needs 4. Testing entrada alone would let it through.
        QTest::newRow("2 more beside a line of 2, of 3") << true << false << false << 2.0 << 4.0 << R::Recusada;
    }

    void regraEstoque()
    {
        QFETCH(bool, bloqueia);
        QFETCH(bool, avisa);
        QFETCH(bool, rapida);
        QFETCH(double, entrada);
        QFETCH(double, necessaria);
        ConfiguracaoVenda config;
        config.bloqueiaEstoque = bloqueia;
        config.avisaEstoqueNegativo = avisa;
        config.vendaRapida = rapida;
        // The stock is fixed at 3 for the whole table, which is what "of 3" in the row names
        // refers to.
        QTEST(vendas::regraEstoque(m(entrada), m(necessaria), m(3), config), "regra");
    }

    void medidasETotal()
    {
        ConfiguracaoVenda config;
        EntradaItem e;
        e.medida1 = m(1.5);
        e.medida2 = m(2);
        QVERIFY(vendas::aplicarMedidas(e));
        QCOMPARE(e.quantidade, m(3));
        // With one measure empty there is no product to take, so the call reports false and leaves
        // the typed quantity of 7 instead of zeroing it.
        e.medida2 = Money();
        e.quantidade = m(7);
        QVERIFY(!vendas::aplicarMedidas(e));
        QCOMPARE(e.quantidade, m(7));

        // Leaving the total divides by the net unit: a surcharge keeps the quantity.
        config.acrescimoEmValor = true;
        e.precoBase1 = e.preco1 = m(50);
        e.quantidade = m(2);
        e.acrescimo = m(5);
        vendas::CalcularItem(e, config);
        QCOMPARE(e.totalItem, m(110));
        // 110 / 55 gives back the quantity of 2, so nothing changes and the result is false.
        // Dividing by the bare price of 50 would turn it into 2.2.
        QVERIFY(!vendas::aplicarTotal(e, config));
        QCOMPARE(e.quantidade, m(2));
        // 165 / 55 = 3, a real change, so this time the result is true.
        e.totalItem = m(165);
        QVERIFY(vendas::aplicarTotal(e, config));
        QCOMPARE(e.quantidade, m(3));
        // An empty total must not wipe the quantity; it stays at 3.
        e.totalItem = Money();
        QVERIFY(!vendas::aplicarTotal(e, config));
        QCOMPARE(e.quantidade, m(3));
    }

    void descricaoLinha_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("resumida");
        QTest::addColumn<double>("medida1");
        QTest::addColumn<double>("medida2");
        QTest::addColumn<bool>("mesclada");
        QTest::addColumn<QString>("linha");

        const QString longa = QStringLiteral("PARAFUSO SEXTAVADO ACO INOX 3/8 X 2 POLEGADAS");
        // The short text is trimmed before the measures are added, and these are written with two
        // decimals and a comma.
        QTest::newRow("measures") << QStringLiteral("VIDRO TEMPERADO 8MM") << QStringLiteral(" VIDRO ") << 1.5 << 2.0
                                  << false << QStringLiteral("VIDRO 1,50 X 2,00");
        QTest::newRow("short description") << longa << QStringLiteral("PARAF SEXT INOX") << 0.0 << 0.0 << false
                                           << QStringLiteral("PARAF SEXT INOX");
        // The cut is by characters and ignores words: the line ends in "INOX 3", in the middle of
        // "3/8".
        QTest::newRow("no short text: 29 characters") << longa << QString() << 0.0 << 0.0 << false << longa.left(29);
        QTest::newRow("merged, no short text: whole") << longa << QString() << 0.0 << 0.0 << true << longa;
        QTest::newRow("one measure only") << longa << QStringLiteral("PARAF") << 1.5 << 0.0 << false
                                          << QStringLiteral("PARAF");
        // The limit of 29 applies to the description alone; the measures are appended after the
        // cut, so the line may be longer.
        QTest::newRow("measures without short text") << longa << QString() << 1.0 << 2.25 << false
                                                     << longa.left(29) + QStringLiteral(" 1,00 X 2,25");
    }

    void descricaoLinha()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, resumida);
        QFETCH(double, medida1);
        QFETCH(double, medida2);
        QFETCH(bool, mesclada);
        vendas::ProdutoVenda p;
        p.descricao = descricao;
        p.descricaoResumida = resumida;
        QTEST(vendas::descricaoLinha(p, m(medida1), m(medida2), mesclada), "linha");
    }

    void arredondamentos()
    {
        // Removing 1 of 3 from a line of 30 leaves 30 x 2 / 3 = 20.
        QCOMPARE(vendas::totalRestante(m(30), m(3), m(1)), m(20));
        // Must round only at the end: 10 x 2 / 3 = 6.6667, whereas rounding the unit price first
        // gives 3.3333 x 2 = 6.6666.
        QCOMPARE(vendas::totalRestante(m(10), m(3), m(1)), m(6.6667));
        QCOMPARE(vendas::totalRestante(m(10), m(3), m(3)), Money());
        QCOMPARE(vendas::percentual(m(50), m(10)), m(5));
        // Rounded once, ties to even: 0.0003 x 50% = 0.00015 -> 0.0002; 0.0001 x 50% -> 0.
        QCOMPARE(vendas::percentual(Money::fromUnits(3), m(50)), Money::fromUnits(2));
        QCOMPARE(vendas::percentual(Money::fromUnits(1), m(50)), Money());
        // 1.49925 is another tie, so it goes to the even 1.4992.
        QCOMPARE(vendas::percentual(m(19.99), m(7.5)), m(1.4992)); // 1,49925
    }

    // The fast reading of a line's amount agrees with Money::fromDouble.
    void dinheiroComoFromDouble()
    {
        // Hand-picked cases: ties at the fifth decimal, values that binary cannot hold exactly,
        // negatives, large amounts and more decimals than Money keeps.
        QList<double> valores{0.0, 1.0, -1.0, 0.1, 0.0001, 0.00005, 0.00015, 0.00025, 2.675, 1.005, 19.99,
                              123456.7891, 99999999.9999, -45.6789, 1e11, 1.23456789e12, 3.14159265358979};
        // The fixed seed yields the same values on each run, so a failure can be reproduced.
        QRandomGenerator gerador(21);
        for (int i = 0; i < 20000; ++i) {
            // Gives units from -1000000000 to 999999999, that is -100000.0000 to 99999.9999. The
            // bound still fits in a 32-bit int, and the subtraction is done in 64 bits.
            const qint64 unidades = qint64(gerador.bounded(2000000000)) - 1000000000;
            // Each round adds one amount that has exactly four decimals and one arbitrary double
            // below 1000, which forces rounding.
            valores << Money::fromUnits(unidades).toDouble() << gerador.generateDouble() * 1000.0;
        }
        for (double v : valores)
            QCOMPARE(documento::dinheiro(v), Money::fromDouble(v));
    }
};

// Runs without creating an application object, which is enough because no test here needs an event
// loop or widgets.
QTEST_APPLESS_MAIN(TestControleVendaRules)
#include "tst_controlevenda_rules.moc"
