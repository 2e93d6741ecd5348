// An invoice's rules as tables: the padded number and order, the repeated
// order, the discounted value and its words, the total, what is due at
// settlement and the window's states.

#include "finance/FaturaRules.h"

#include <QtTest>

using financeiro::Duplicata;
using financeiro::FaturaRules;
using qel::Money;

namespace {

// Table cells stay plain doubles. Input and expectation both pass through this conversion, so
// QCOMPARE compares Money with Money and no test depends on double equality.
Money m(double v)
{
    return Money::fromDouble(v);
}

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once per row, so the two
// must be renamed together, and a QFETCH must use the name and type its addColumn declared.
class TestFaturaRules : public QObject {
    Q_OBJECT
private slots:
    void numero_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("999") << "999" << "00000999";
        QTest::newRow("com espaços") << " 12 " << "00000012";
        QTest::newRow("oito já") << "12345678" << "12345678";
    }
    void numero()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, gravado);
        QCOMPARE(FaturaRules::numero(digitado), gravado);
    }

    void ordem_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("naLista");
        QTest::addColumn<QString>("ordem"); // "" refused
        QTest::addColumn<bool>("repetida");
        // The typed "1" becomes "01" before the comparison, so it matches a listed "01". The next
        // row shows that whole orders are compared: "01" is not found in "10".
        QTest::newRow("1 contra 01") << "1" << QStringList{"01"} << "01" << true;
        QTest::newRow("1 contra 10") << "1" << QStringList{"10"} << "01" << false;
        QTest::newRow("7") << "7" << QStringList{} << "07" << false;
        QTest::newRow("99") << "99" << QStringList{} << "99" << false;
        // With the rows for 0 and 100 refused and those for 1 and 99 accepted, the valid orders
        // run from 1 to 99, written with two digits.
        QTest::newRow("0") << "0" << QStringList{} << "" << false;
        QTest::newRow("100") << "100" << QStringList{} << "" << false;
        QTest::newRow("letras") << "A1" << QStringList{} << "" << false;
        QTest::newRow("vazio") << "" << QStringList{} << "" << false;
    }
    void ordem()
    {
        QFETCH(QString, digitado);
        QFETCH(QStringList, naLista);
        QFETCH(QString, ordem);
        QFETCH(bool, repetida);
        const std::optional<QString> calculada = FaturaRules::ordem(digitado);
        // A refusal comes back as an empty optional and is read here as "". The repetition check
        // then has no order to look for, so it is skipped and the "repetida" cell of refused rows
        // is not compared.
        QCOMPARE(calculada.value_or(QString()), ordem);
        if (calculada)
            QCOMPARE(FaturaRules::ordemRepetida(naLista, *calculada), repetida);
    }

    void desconto_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("percentual");
        QTest::addColumn<double>("comDesconto");
        QTest::addColumn<QString>("palavras"); // "" refused
        QTest::newRow("10% de 200,00") << 200.0 << 10.0 << 180.0 << "Cento e Oitenta Reais";
        // With 0% the discounted value is 0, not 200. Zero stands for "no discount", and the words
        // then come from the full value.
        QTest::newRow("0% de 200,00") << 200.0 << 0.0 << 0.0 << "Duzentos Reais";
        // 99.99 less 2.5% is 97.49025. The value keeps four decimals, 97.4902, while the words
        // stop at whole centavos: 49.
        QTest::newRow("2,5% de 99,99") << 99.99 << 2.5 << 97.4902 << "Noventa e Sete Reais e Quarenta e Nove Centavos";
        QTest::newRow("palavras que cabem")
            << 999999999.99 << 0.0 << 0.0
            << "Novecentos e Noventa e Nove Milhoes, Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove "
               "Reais e Noventa e Nove Centavos";
        // The words are refused as a whole when they are longer than kTamanhoValorExtenso; they
        // are not cut to fit.
        QTest::newRow("palavras além da coluna") << 777777777777.77 << 0.0 << 0.0 << "";
    }
    void desconto()
    {
        QFETCH(double, valor);
        QFETCH(double, percentual);
        QFETCH(double, comDesconto);
        QFETCH(QString, palavras);
        const Money calculado = FaturaRules::valorComDesconto(m(valor), m(percentual));
        QCOMPARE(calculado, m(comDesconto));
        // Both values go in: 200 with 180 gives the words for 180, and 200 with 0 gives those for
        // 200.
        const std::optional<QString> extenso = FaturaRules::extenso(m(valor), calculado);
        QCOMPARE(extenso.value_or(QString()), palavras);
        if (extenso)
            QVERIFY(extenso->size() <= financeiro::kTamanhoValorExtenso);
    }

    void devido_data()
    {
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("comDesconto");
        QTest::addColumn<double>("pago");
        QTest::addColumn<bool>("pergunta");
        QTest::newRow("180,00 com desconto pago 180,00") << 200.0 << 180.0 << 180.0 << false;
        // The amount due is the discounted value when there is one, so 179.99 against 180 asks for
        // confirmation, one centavo short.
        QTest::newRow("180,00 com desconto pago 179,99") << 200.0 << 180.0 << 179.99 << true;
        // Only paying too little asks: 250 against 200 passes without a question.
        QTest::newRow("sem desconto, 200,00 pago 250,00") << 200.0 << 0.0 << 250.0 << false;
        QTest::newRow("sem desconto, 200,00 pago 199,99") << 200.0 << 0.0 << 199.99 << true;
    }
    void devido()
    {
        QFETCH(double, valor);
        QFETCH(double, comDesconto);
        QFETCH(double, pago);
        QFETCH(bool, pergunta);
        QCOMPARE(FaturaRules::pagamentoInconsistente(m(pago), m(valor), m(comDesconto)), pergunta);
    }

    void totalDosValoresSemDesconto()
    {
        // The discounted bill counts at its full 200, so the sum is 200 + 100.5 = 300.5; with 180
        // it would be 280.5.
        QList<Duplicata> duplicatas{{"01", m(200), m(180)}, {"02", m(100.5), Money()}};
        QCOMPARE(FaturaRules::total(duplicatas), m(300.5));
        duplicatas.removeFirst(); // Delete in the grid
        QCOMPARE(FaturaRules::total(duplicatas), m(100.5));
    }

    // C is filled by position, so a field added or moved in Controles changes the meaning of these
    // rows. The parentheses around C{...} keep the macro from splitting it at its commas. Excluir
    // and Imprimir are on for a found invoice only, and Fechar is off in both editing states.
    void estados()
    {
        using C = FaturaRules::Controles;
        // panels, Novo, Salvar, Localizar, Excluir, Imprimir, Cancelar, Fechar
        QCOMPARE(FaturaRules::controles(FaturaRules::Estado::Ocioso), (C{false, true, false, true, false, false, true, true}));
        QCOMPARE(FaturaRules::controles(FaturaRules::Estado::Novo), (C{true, false, true, false, false, false, true, false}));
        QCOMPARE(FaturaRules::controles(FaturaRules::Estado::Encontrado),
                 (C{true, false, true, false, true, true, true, false}));
    }
};

// No application object is created: the rules work on plain values and need neither event loop nor
// widgets. The .moc include below is needed because a Q_OBJECT class is defined in this .cpp.
QTEST_APPLESS_MAIN(TestFaturaRules)
#include "tst_fatura_rules.moc"
