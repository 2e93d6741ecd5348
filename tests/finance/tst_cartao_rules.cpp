// A card sale's instalments as a table: due dates off weekends, each from
// the previous moved date, the net value at four decimals, "i/N", the value
// whole in every row; and the four totals of the settlement list.

#include "finance/CartaoRules.h"

#include <QtTest>

using financeiro::CartaoRules;
using financeiro::LancamentoCartao;
using financeiro::Operadora;
using financeiro::TotaisCartao;
using qel::Money;

// addColumn and QFETCH carry the due dates through QVariant, so the list type is declared before
// the class uses it.
Q_DECLARE_METATYPE(QList<QDate>)

class TestCartaoRules : public QObject {
    Q_OBJECT
private slots:
    void parcelas_data()
    {
        QTest::addColumn<double>("taxa");
        QTest::addColumn<int>("prazo");
        QTest::addColumn<QDate>("data");
        // The amount of one instalment, not of the sale: with n = 2 and 100.00 the total column
        // holds 200.00.
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("n");
        // First row as an example: 01/03 plus 30 days is Sunday 31/03, moved to Monday 01/04; 30
        // days from there is 01/05.
        QTest::addColumn<QList<QDate>>("vencimentos");
        // 100.00 less 3.5% is 96.5000, written as 965000.
        QTest::addColumn<qint64>("liquido"); // ten-thousandths
        QTest::addColumn<double>("total");
        // 31/03/2024 is a Sunday.
        QTest::newRow("3,5% e 30 dias de sexta 01/03/2024")
            << 3.5 << 30 << QDate(2024, 3, 1) << 100.0 << 2 << QList<QDate>{{2024, 4, 1}, {2024, 5, 1}}
            << qint64(965000) << 200.0;
        // Saturday 02/03 moves to Monday 04/03; with a term of 0 the next ones start from that
        // Monday and stay there.
        QTest::newRow("prazo 0 num sábado: toda parcela na segunda")
            << 2.0 << 0 << QDate(2024, 3, 2) << 50.0 << 3
            << QList<QDate>{{2024, 3, 4}, {2024, 3, 4}, {2024, 3, 4}} << qint64(490000) << 150.0;
        // The fee is taken to four decimals: 1,23456 counts as 1,2346.
        QTest::newRow("taxa com cinco casas") << 1.23456 << 30 << QDate(2024, 3, 4) << 99.99 << 1
                                              << QList<QDate>{{2024, 4, 3}} << qint64(987555) << 99.99;
        // Monday 04/03 plus 6 days is Sunday 10/03, moved to 11/03.
        QTest::newRow("uma parcela vencendo num domingo")
            << 0.0 << 6 << QDate(2024, 3, 4) << 10.0 << 1 << QList<QDate>{{2024, 3, 11}} << qint64(100000) << 10.0;
        // The second due date counts from Monday 11/03, not from Sunday 10/03.
        QTest::newRow("a próxima conta da data movida")
            << 0.0 << 6 << QDate(2024, 3, 4) << 10.0 << 2 << QList<QDate>{{2024, 3, 11}, {2024, 3, 18}}
            << qint64(100000) << 20.0;
    }
    void parcelas()
    {
        QFETCH(double, taxa);
        QFETCH(int, prazo);
        QFETCH(QDate, data);
        QFETCH(double, valor);
        QFETCH(int, n);
        QFETCH(QList<QDate>, vencimentos);
        QFETCH(qint64, liquido);
        QFETCH(double, total);

        const Operadora op{7, QStringLiteral("VISA"), Money::fromDouble(taxa), prazo};
        const std::vector<LancamentoCartao> linhas = CartaoRules::parcelas(op, data, Money::fromDouble(valor), n);
        // Checked before the loop: a failed QCOMPARE leaves the function, so the indexes below
        // stay in range.
        QCOMPARE(int(linhas.size()), n);
        Money soma;
        for (int i = 0; i < n; ++i) {
            const LancamentoCartao &l = linhas[size_t(i)];
            QCOMPARE(l.dataVencimento, vencimentos.at(i));
            QCOMPARE(l.dataLancamento, data);
            QCOMPARE(l.valor, Money::fromDouble(valor));
            // Compared in raw units so that the fourth decimal counts. 99.99 less 1.2346% is
            // 98.7555, while the unrounded 1.23456% would give 98.7556.
            QCOMPARE(l.valorLiquido.units(), liquido);
            // parcela holds the number of instalments in every row; the position is found in
            // parcelamento, as in "1/2".
            QCOMPARE(l.parcela, n);
            QCOMPARE(l.parcelamento, QStringLiteral("%1/%2").arg(i + 1).arg(n));
            QCOMPARE(l.idOperadora, 7);
            QCOMPARE(l.nomeOperadora, QStringLiteral("VISA"));
            QCOMPARE(l.baixado, QStringLiteral("N"));
            soma += l.valor;
        }
        QCOMPARE(soma, Money::fromDouble(total));
    }

    void parcelamentoCabeNaColuna()
    {
        // The longest label has the maximum on both sides: two digits, the slash and two digits. A
        // maximum of three digits would need 7 characters.
        QCOMPARE(CartaoRules::parcelamento(CartaoRules::kMaxParcelas, CartaoRules::kMaxParcelas).size(), 5);
    }

    // All ticked after a listing; unticking lowers both "a baixar" totals by
    // the row's values, ticking again brings them back.
    void totais()
    {
        const Operadora op{1, QStringLiteral("MASTER"), Money::fromDouble(3.5), 30};
        std::vector<LancamentoCartao> linhas = CartaoRules::parcelas(op, QDate(2024, 3, 1), Money::fromWhole(100), 2);
        const Operadora outra{2, QStringLiteral("ELO"), Money::fromDouble(10), 30};
        // Becomes linhas[2], the row unticked below: 40.00 less 10% is 36.00 net.
        linhas.push_back(CartaoRules::parcelas(outra, QDate(2024, 3, 1), Money::fromWhole(40), 1).front());
        // parcelas returns rows marked "N", so they are ticked here before the totals are taken.
        for (LancamentoCartao &l : linhas)
            l.baixado = QStringLiteral("S");
        TotaisCartao t = CartaoRules::totais(linhas);
        // Gross 100 + 100 + 40 = 240; net 96.50 + 96.50 + 36 = 229.
        QCOMPARE(t.geral, Money::fromWhole(240));
        QCOMPARE(t.geralLiquido, Money::fromDouble(229));
        QCOMPARE(t.aBaixar, t.geral);
        QCOMPARE(t.aBaixarLiquido, t.geralLiquido);

        // marcar changes the row's baixado and the running totals together: 240 - 40 = 200 and 229
        // - 36 = 193. The overall totals do not depend on the ticks.
        CartaoRules::marcar(t, linhas[2], false);
        QCOMPARE(t.aBaixar, Money::fromWhole(200));
        QCOMPARE(t.aBaixarLiquido, Money::fromDouble(193));
        QCOMPARE(t.geral, Money::fromWhole(240));
        QCOMPARE(linhas[2].baixado, QStringLiteral("N"));
        // Unticking twice changes nothing more.
        CartaoRules::marcar(t, linhas[2], false);
        QCOMPARE(t.aBaixar, Money::fromWhole(200));
        // Totals taken afresh from the rows must agree with those adjusted step by step.
        QCOMPARE(CartaoRules::totais(linhas).aBaixar, t.aBaixar);
        CartaoRules::marcar(t, linhas[2], true);
        QCOMPARE(t.aBaixarLiquido, t.geralLiquido);
    }
};

// No application object is created, as the rules tested here need neither an event loop nor a
// database.
QTEST_APPLESS_MAIN(TestCartaoRules)
#include "tst_cartao_rules.moc"
