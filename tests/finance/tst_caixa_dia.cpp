// One day of the cash book over a small shop: three days of rows (empty
// amounts, two accounts, two payment forms of one description, a sale's
// automatic credit, two instalment-plan credits, a settlement row, rows whose
// account or payment form is gone), the previous balance, running balances,
// the totals with and without an account, the first day ever, an empty day
// and the colour of a balance of 0.

#include "finance/CaixaDia.h"
#include "platform/firebird/Transaction.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QtTest>

using financeiro::CaixaDia;
using financeiro::LinhaCaixa;
using qel::Money;
using shopsql::run;
using shopsql::scalar;

namespace {

// Expected amounts go through the same conversion as the stored ones, so Money is compared with
// Money and not with a double.
Money m(double v)
{
    return Money::fromDouble(v);
}

// Fixed two decimals with a point whatever the locale, so -77 reads "-77.00" in the expected
// strings.
QString texto(Money v)
{
    return QString::number(v.toDouble(), 'f', 2);
}

// "HISTÓRICO C/D saldo" per row, one line each.
QString linhas(const CaixaDia &dia)
{
    // One string per day lets a single comparison check the number of rows, their order, the
    // amounts and the running balance.
    QStringList l;
    for (const LinhaCaixa &linha : dia.linhas)
        l << QStringLiteral("%1 %2/%3 %4").arg(linha.descricao, texto(linha.credito), texto(linha.debito),
                                              texto(linha.saldo));
    return l.join(QLatin1Char('|'));
}

// The totals per payment form in the same notation, without a balance.
QString formas(const CaixaDia &dia)
{
    QStringList l;
    for (const auto &f : dia.formas)
        l << QStringLiteral("%1 %2/%3").arg(f.descricao, texto(f.credito), texto(f.debito));
    return l.join(QLatin1Char('|'));
}

} // namespace

// The cash rows are inserted once, in initTestCase, and the tests only read them. The days build
// on each other: changing an amount on one day also changes the previous balance expected for
// later days.
class TestCaixaDia : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Usable only between initTestCase and cleanupTestCase, while m_loja holds the shop.
    fb::Connection &db() { return m_loja->conexao(); }

    // Finds the id by account code; the account must have been inserted before.
    int conta(const char *codigo)
    {
        return scalar(db(), "SELECT ID_PLANO_CONTA FROM PLANO_CONTA WHERE COD_CONTA = ?", {QLatin1String(codigo)})
            .toInt();
    }

    // Inserts one cash book row. The amounts are QVariant so that a row can hold NULL instead of
    // 0. extra names one further link column and goes into the SQL text itself, while valorExtra
    // is bound as its value.
    void caixa(const QDate &dia, const char *historico, const QVariant &credito, const QVariant &debito,
               int idConta, int forma, const char *extra = nullptr, const QVariant &valorExtra = {})
    {
        QString colunas = QStringLiteral("DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO, AUTOMATICO");
        // Columns, marks and values must stay equal in number and order: seven of each, eight with
        // extra.
        QString marcas = QStringLiteral("?, ?, ?, ?, ?, ?, ?");
        // Rows of sales and plans are automatic; settlement and other rows are not.
        const bool automatico = extra && QByteArray(extra) != "ID_CONTA_PAGAR";
        // No extra gives "N", NUMERO_PEDIDO gives "S", ID_CONTA_PAGAR gives "N". The null test
        // above is needed, as a null name also differs from ID_CONTA_PAGAR and would make plain
        // rows automatic; QByteArray makes it a comparison of text, not of pointers.
        QVariantList valores{dia, QLatin1String(historico), credito, debito, idConta, forma,
                             automatico ? QStringLiteral("S") : QStringLiteral("N")};
        if (extra) {
            colunas += QStringLiteral(", ") + QLatin1String(extra);
            marcas += QStringLiteral(", ?");
            valores << valorExtra;
        }
        run(db(), QStringLiteral("INSERT INTO CAIXA (%1) VALUES (%2)").arg(colunas, marcas), valores);
    }

    // Reads the day in a transaction of its own and returns the result by value, so it stays
    // usable after the commit. Without codConta the rows of all accounts are read.
    CaixaDia ler(const QDate &dia, const QString &codConta = {})
    {
        fb::Transaction tx(db());
        CaixaDia c = CaixaDia::ler(tx, dia, codConta);
        tx.commit();
        return c;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        // Leaves a single company row, so the razao compared in dia() can come from nowhere else.
        run(db(), "DELETE FROM DADOSEMPRESA");
        run(db(), "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('LOJA', 'LOJA TESTE LTDA')");
        run(db(), "INSERT INTO PLANO_CONTA (COD_CONTA, DESCRICAO_PLANO, COD_CONTA_MASTER, TIPO_CONTA) "
                  "VALUES ('02.001', 'ALUGUEL', '02.000', 'D')");
        // Forms 2 and 3 share a description on purpose: on day 2 the 50 of one and the 25 of the
        // other must come out as one "CARTAO 75.00".
        run(db(), "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (2, 'CARTAO', 'S')");
        run(db(), "INSERT INTO FORMA_PAGAMENTO (COD_PAGAMENTO, DESCRICAO, ATIVO) VALUES (3, 'CARTAO', 'S')");
        // Looked up after the insert above, since 02.001 does not exist before it.
        const int vendas = conta("01.001");
        const int aluguel = conta("02.001");
        // Net amounts carried forward: d1 gives 100 - 30 + 7 = 77, d2 adds 50 + 25 - 40 + 11 = 46
        // and makes 123, d3 takes 200 and leaves -77.
        const QDate d1(2024, 3, 1), d2(2024, 3, 5), d3(2024, 3, 10);
        caixa(d1, "VENDA 5", 100.0, 0.0, vendas, 1, "NUMERO_PEDIDO", 5);
        caixa(d1, "RETIRADA", QVariant(), 30.0, aluguel, 1);
        // No account has the id 999, so this row is not listed on its day, but its 7 is in
        // DINHEIRO 107.00 and in the 77 carried to day 2.
        caixa(d1, "CONTA APAGADA", 7.0, QVariant(), 999, 1);
        caixa(d2, "PARCELA VENDA 6", 50.0, 0.0, vendas, 2, "NUMERO_PEDIDO", 6);
        caixa(d2, "PARCELA OS 4", 25.0, 0.0, vendas, 3, "NUM_OS", 4);
        caixa(d2, "BAIXA ALUGUEL", 0.0, 40.0, aluguel, 1, "ID_CONTA_PAGAR", 3);
        // Both amounts are NULL: the row is still listed, as 0.00/0.00, and leaves the balance at
        // 112.
        caixa(d2, "SEM VALOR", QVariant(), QVariant(), vendas, 1);
        // Form 99 does not exist. The 11 is missing from the rows and totals of day 2, which
        // closes at 112, yet later days start from 123.
        caixa(d2, "FORMA APAGADA", 11.0, 0.0, vendas, 99);
        caixa(d3, "REFORMA", 0.0, 200.0, aluguel, 1);
    }
    // Destroys the shop here; db() must not be called afterwards.
    void cleanupTestCase() { m_loja.reset(); }

    // In each row below atual is anterior + credito - debito, also when an account is chosen: 77 +
    // 0 - 40 = 37.
    void dia_data()
    {
        QTest::addColumn<QDate>("dia");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<double>("anterior");
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<double>("credito");
        QTest::addColumn<double>("debito");
        QTest::addColumn<double>("atual");
        QTest::addColumn<QString>("formas");
        // Lies before the earliest cash row, so there is nothing to carry forward.
        QTest::newRow("primeiro dia de todos") << QDate(2024, 1, 2) << "" << 0.0 << "" << 0.0 << 0.0 << 0.0 << "";
        // The row of the gone account counts in the per-form totals (joined
        // to the form only) and in later days' previous balance.
        QTest::newRow("dia 1") << QDate(2024, 3, 1) << "" << 0.0 << "VENDA 5 100.00/0.00 100.00|RETIRADA 0.00/30.00 70.00"
                               << 100.0 << 30.0 << 70.0 << "DINHEIRO 107.00/30.00";
        QTest::newRow("dia 2") << QDate(2024, 3, 5) << "" << 77.0
                               << "PARCELA VENDA 6 50.00/0.00 127.00|PARCELA OS 4 25.00/0.00 152.00|"
                                  "BAIXA ALUGUEL 0.00/40.00 112.00|SEM VALOR 0.00/0.00 112.00"
                               << 75.0 << 40.0 << 112.0 << "CARTAO 75.00/0.00|DINHEIRO 0.00/40.00";
        // The account narrows the rows only: previous balance and forms of all.
        QTest::newRow("dia 2, uma conta") << QDate(2024, 3, 5) << "02.001" << 77.0 << "BAIXA ALUGUEL 0.00/40.00 37.00"
                                          << 0.0 << 40.0 << 37.0 << "CARTAO 75.00/0.00|DINHEIRO 0.00/40.00";
        // An empty day shows no other day's totals; its balance is the previous one.
        QTest::newRow("dia vazio") << QDate(2024, 3, 7) << "" << 123.0 << "" << 0.0 << 0.0 << 123.0 << "";
        QTest::newRow("dia 3, negativo") << QDate(2024, 3, 10) << "" << 123.0 << "REFORMA 0.00/200.00 -77.00" << 0.0
                                         << 200.0 << -77.0 << "DINHEIRO 0.00/200.00";
        // The day does have a row, but of another account. With no row listed the totals per form
        // are blank too, unlike day 2, where the chosen account has a row and the forms of all
        // accounts appear.
        QTest::newRow("conta sem linhas no dia") << QDate(2024, 3, 10) << "01.001" << 123.0 << "" << 0.0 << 0.0 << 123.0
                                                 << "";
    }
    void dia()
    {
        QFETCH(QDate, dia);
        QFETCH(QString, conta);
        QFETCH(double, anterior);
        QFETCH(QString, linhas);
        QFETCH(double, credito);
        QFETCH(double, debito);
        QFETCH(double, atual);
        QFETCH(QString, formas);
        const CaixaDia c = ler(dia, conta);
        QCOMPARE(c.saldoAnterior, m(anterior));
        // The fetched variables linhas and formas hide the helpers of the same name, so those are
        // called with a leading "::".
        QCOMPARE(::linhas(c), linhas);
        QCOMPARE(c.credito, m(credito));
        QCOMPARE(c.debito, m(debito));
        QCOMPARE(c.saldoAtual, m(atual));
        QCOMPARE(::formas(c), formas);
        // A balance of exactly 0 counts as positive.
        QCOMPARE(c.saldoPositivo(c.saldoAtual), atual >= 0);
        // Covers just the months used in the table, January and March; a row in another month
        // needs its name added here.
        QCOMPARE(c.mes, dia.month() == 3 ? QStringLiteral("MARÇO") : QStringLiteral("JANEIRO"));
        QCOMPARE(c.razao, QStringLiteral("LOJA TESTE LTDA"));
    }

    void linhasGuardamLigacoes()
    {
        const CaixaDia c = ler(QDate(2024, 3, 5));
        // Five rows were inserted for this day; the one with the missing payment form is left out.
        QCOMPARE(c.linhas.size(), std::size_t(4));
        // An absent link becomes 0 and fails the comparison, where dereferencing an empty optional
        // would be undefined.
        QCOMPARE(c.linhas[0].numeroPedido.value_or(0), 6);
        QCOMPARE(c.linhas[0].automatico, QStringLiteral("S"));
        QCOMPARE(c.linhas[1].numOs.value_or(0), 4);
        QCOMPARE(c.linhas[1].formaPagamento, QStringLiteral("CARTAO"));
        QCOMPARE(c.linhas[2].contaPagar.value_or(0), 3);
        QCOMPARE(c.linhas[2].codConta, QStringLiteral("02.001"));
        QCOMPARE(c.linhas[2].descricaoPlano, QStringLiteral("ALUGUEL"));
        QCOMPARE(c.linhas[2].automatico, QStringLiteral("N"));
    }

    void saldoZeroEAzul()
    {
        // Calls calcular directly on a row built by hand, without the database: 50 carried forward
        // less a debit of 50 gives exactly 0.
        LinhaCaixa saida;
        saida.debito = m(50);
        const CaixaDia c = CaixaDia::calcular(QDate(2024, 12, 2), m(50), {saida}, {});
        QCOMPARE(c.saldoAtual, Money());
        QVERIFY(CaixaDia::saldoPositivo(c.saldoAtual));
        // One cent below zero is already negative, which pins the limit at 0 itself.
        QVERIFY(!CaixaDia::saldoPositivo(m(-0.01)));
        QCOMPARE(c.linhas.front().saldo, Money());
        QCOMPARE(c.mes, QStringLiteral("DEZEMBRO"));
    }
};

QTEST_GUILESS_MAIN(TestCaixaDia)
#include "tst_caixa_dia.moc"
