// Two workstations on a private server settling the same bill at once: one
// writes it, the other writes nothing.

#include "finance/Faturas.h"
#include "support/DuasEstacoes.h"
#include "support/FirebirdServer.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <atomic>

using qel::Money;
using shopsql::run;
using shopsql::scalar;

// The settlement runs from two stations against one row, and the test then checks the count of
// successes and the row itself.
class TestFaturasEstacoes : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_servidor;
    fb::ConnectionParams m_banco;
    // Declared after the server, so it is also destroyed before it. cleanupTestCase keeps the same
    // order: detach first, then stop.
    fb::Connection m_db;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_servidor.start(), qPrintable(m_servidor.errorString()));
        m_banco = m_servidor.createDatabase(QStringLiteral("faturas"), true);
        m_db.attach(m_banco);
    }
    void cleanupTestCase()
    {
        m_db.detach();
        m_servidor.stop();
    }

    void duasBaixasDaMesmaDuplicata()
    {
        run(m_db, "INSERT INTO ITEM_FATURA (NUMERO_FATURA, ORDEM_FATURA, VALOR_FATURA, DATA_FATURA, BAIXADO) "
                  "VALUES ('00000001', '01', 200, '2024-04-01', 'N')");
        // Atomic because both stations may add to it at the same moment.
        std::atomic<int> gravadas = 0;
        auto estacao = [&](int valor) {
            // valor is copied because it is a parameter of the outer lambda and no longer exists
            // when the station runs; gravadas outlives both and is taken by reference.
            return [&, valor](TDados &dados, auto largada) {
                largada();
                if (financeiro::baixarDuplicata(dados, QStringLiteral("00000001"), QStringLiteral("01"),
                                                QDate(2024, 4, 2), Money::fromWhole(valor)))
                    ++gravadas;
            };
        };
        // The two amounts differ so that the row tells which station won.
        const testkit::Falhas falhas = testkit::emDuasEstacoes(m_banco, estacao(200), estacao(250));
        // Losing must be an ordinary false, not an error, so both stations have to end without a
        // failure text.
        QVERIFY2(falhas.a.isEmpty(), qPrintable(falhas.a));
        QVERIFY2(falhas.b.isEmpty(), qPrintable(falhas.b));
        QCOMPARE(int(gravadas), 1);
        const QString pago =
            scalar(m_db, "SELECT BAIXADO || ' ' || CAST(VALOR_PAGO AS INTEGER) FROM ITEM_FATURA").toString();
        // Either station may win, so both results are accepted.
        QVERIFY2(pago == QLatin1String("S 200") || pago == QLatin1String("S 250"), qPrintable(pago));
    }
};

QTEST_MAIN(TestFaturasEstacoes)
#include "tst_faturas_estacoes.moc"
