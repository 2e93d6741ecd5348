/*
 * Checks how amounts of money and three-digit groups are written out in Portuguese words. Each
 * amount goes through both overloads of ValorExtenso, for double and for qel::Money, which must
 * give the same text. CentenaExtenso is tested on its own, including input that is not a group of
 * three digits.
 */
#include "util/Extenso.h"

#include <QTest>

class TestExtenso : public QObject {
    Q_OBJECT

private slots:
    void valorExtenso_data();
    void valorExtenso();
    void centenaExtenso_data();
    void centenaExtenso();
};

void TestExtenso::valorExtenso_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("extenso");

    QTest::newRow("0") << 0.0 << "Zero";
    QTest::newRow("0.01") << 0.01 << "Um Centavo";
    QTest::newRow("0.50") << 0.5 << "Cinquenta Centavos";
    QTest::newRow("1") << 1.0 << "Um Real";
    QTest::newRow("1.5") << 1.5 << "Um Real e Cinquenta Centavos";
    QTest::newRow("1.25") << 1.25 << "Um Real e Vinte e Cinco Centavos";
    QTest::newRow("2") << 2.0 << "Dois Reais";
    QTest::newRow("13") << 13.0 << "Treze Reais";
    QTest::newRow("21.50") << 21.5 << "Vinte e Um Reais e Cinquenta Centavos";
    QTest::newRow("100") << 100.0 << "Cem Reais";
    QTest::newRow("101") << 101.0 << "Cento e Um Reais";
    // The leading "Um" is kept before "Mil".
    QTest::newRow("1000") << 1000.0 << "Um Mil Reais";
    QTest::newRow("1001") << 1001.0 << "Um Mil e Um Reais";
    // The joining word depends on the cents: 1001 reads "Um Mil e Um Reais", but with cents the
    // groups are parted by a comma and "e" introduces the cents.
    QTest::newRow("1001.01") << 1001.01 << "Um Mil, Um Reais e Um Centavo";
    QTest::newRow("1001.50") << 1001.5 << "Um Mil, Um Reais e Cinquenta Centavos";
    // "de" appears when nothing follows the millions; 2500000 below has thousands and goes without
    // it.
    QTest::newRow("1000000") << 1000000.0 << "Um Milhao de Reais";
    QTest::newRow("2500000") << 2500000.0 << "Dois Milhoes, Quinhentos Mil Reais";
    QTest::newRow("2500000.75") << 2500000.75
                                << "Dois Milhoes, Quinhentos Mil Reais e Setenta e Cinco Centavos";
    QTest::newRow("2345678.91") << 2345678.91
                                << "Dois Milhoes, Trezentos e Quarenta e Cinco Mil, Seiscentos e Setenta e Oito "
                                   "Reais e Noventa e Um Centavos";
    QTest::newRow("999999999.99") << 999999999.99
                                  << "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, "
                                     "Novecentos e Noventa e Nove Reais e Noventa e Nove Centavos";
    QTest::newRow("1000000000") << 1000000000.0 << "Um Bilhao de Reais";
    QTest::newRow("1.999 rounds to cents first") << 1.999 << "Dois Reais";
    // The nearest double lies slightly below 0.995, so cutting off digits would give 99 cents.
    // Rounding to cents has to reach 1.00, and the singular "Real" follows from the rounded value.
    QTest::newRow("0.995 rounds to one") << 0.995 << "Um Real";
    QTest::newRow("0.004 is zero") << 0.004 << "Zero";
    // The sign is dropped, so callers must show a negative amount by other means.
    QTest::newRow("negative reads its size") << -2.0 << "Dois Reais";
}

void TestExtenso::valorExtenso()
{
    QFETCH(double, valor);
    QFETCH(QString, extenso);
    QCOMPARE(ValorExtenso(valor), extenso);
    // Money::fromDouble has to round to cents the same way, or the rows for 1.999, 0.995 and 0.004
    // would differ here.
    QCOMPARE(ValorExtenso(qel::Money::fromDouble(valor)), extenso);
}

void TestExtenso::centenaExtenso_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("extenso");
    // An empty group gives no words at all; "Zero" belongs to the full amount only.
    QTest::newRow("000") << "000" << "";
    QTest::newRow("007") << "007" << "Sete";
    QTest::newRow("010") << "010" << "Dez";
    // "Cem" stands for exactly 100, and from 101 on the word is "Cento".
    QTest::newRow("100") << "100" << "Cem";
    QTest::newRow("101") << "101" << "Cento e Um";
    QTest::newRow("110") << "110" << "Cento e Dez";
    QTest::newRow("215") << "215" << "Duzentos e Quinze";
    QTest::newRow("340") << "340" << "Trezentos e Quarenta";
    QTest::newRow("999") << "999" << "Novecentos e Noventa e Nove";
    // A wrong length or a letter gives an empty text, the same answer as "000", so the result does
    // not tell bad input from zero.
    QTest::newRow("not three digits") << "12" << "";
    QTest::newRow("letters") << "1a2" << "";
}

void TestExtenso::centenaExtenso()
{
    QFETCH(QString, grupo);
    QFETCH(QString, extenso);
    QCOMPARE(CentenaExtenso(grupo), extenso);
}

QTEST_GUILESS_MAIN(TestExtenso)
#include "tst_extenso.moc"
