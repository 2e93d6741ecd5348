// Two workstations on one Firebird server saving sales at the same moment,
// and editing the same text.

#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "support/FirebirdServer.h"
#include "support/ShopSql.h"

#include <QtTest>

#include <thread>

using shopsql::insertReturning;
using shopsql::run;
using shopsql::scalar;

class TestTwoWorkstations : public QObject {
    Q_OBJECT

    testdb::FirebirdServer m_server;
    fb::ConnectionParams m_params;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_params = m_server.createDatabase(QStringLiteral("loja"), true);
        QVERIFY(m_params.isRemote());
        fb::Connection db;
        db.attach(m_params);
        run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL) "
                "VALUES ('0001', 'PARAFUSO', 1, 1000, 1000)");
    }

    void concurrentSalesGetTheirOwnNumbers()
    {
        constexpr int kSalesEach = 40;
        auto workstation = [&](int station, QList<int> *numbers, QString *failure) {
            try {
                fb::Connection db;
                db.attach(m_params);
                for (int i = 0; i < kSalesEach; ++i) {
                    int sale = 0;
                    // Both stations sell the same product: its stock row is the
                    // one they collide on, and the save is retried whole.
                    fb::runInTransaction(db, [&](fb::Transaction &tx) {
                        sale = insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, "
                                                   "STATUS, OBS_VENDA) VALUES (1, ?, 1, CURRENT_DATE, 'ABERTO', ?) "
                                                   "RETURNING ID_CONTROLE",
                                               {station, QStringLiteral("estação %1").arg(station)})
                                   .toInt();
                        run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ID_USUARIO, ORCAMENTO) "
                                "VALUES (?, '0001', 1, ?, 'N')", {sale, station});
                    }, {}, 10);
                    numbers->append(sale);
                }
            } catch (const std::exception &error) {
                *failure = QString::fromUtf8(error.what());
            }
        };
        QList<int> first, second;
        QString failA, failB;
        std::thread a(workstation, 1, &first, &failA);
        std::thread b(workstation, 2, &second, &failB);
        a.join();
        b.join();
        QVERIFY2(failA.isEmpty(), qPrintable(failA));
        QVERIFY2(failB.isEmpty(), qPrintable(failB));

        QSet<int> all(first.begin(), first.end());
        all.unite(QSet<int>(second.begin(), second.end()));
        QCOMPARE(all.size(), 2 * kSalesEach);

        fb::Connection db;
        db.attach(m_params);
        // Every item sits under the sale its own workstation created.
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM ITEM_VENDA I JOIN VENDA V ON V.ID_CONTROLE = I.ID_CONTROLE "
                            "WHERE I.ID_USUARIO <> V.ID_USUARIO").toInt(), 0);
        QCOMPARE(scalar(db, "SELECT COUNT(*) FROM ITEM_VENDA").toInt(), 2 * kSalesEach);
        QCOMPARE(scalar(db, "SELECT ESTOQUE_CONTABIL FROM PRODUTO WHERE ID_PRODUTO = '0001'").toDouble(),
                 1000.0 - 2 * kSalesEach);
        QCOMPARE(scalar(db, "SELECT OBS_VENDA FROM VENDA WHERE ID_USUARIO = 2 ROWS 1").toString(),
                 QStringLiteral("estação 2"));
    }

    void updateConflictOverTheServer()
    {
        fb::Connection a, b;
        a.attach(m_params);
        b.attach(m_params);
        fb::Transaction ta(a);
        run(ta, "UPDATE PRODUTO SET PRECO_VENDA = 1 WHERE ID_PRODUTO = '0001'");
        fb::TransactionOptions noWait;
        noWait.wait = false;
        fb::Transaction tb(b, noWait);
        try {
            run(tb, "UPDATE PRODUTO SET PRECO_VENDA = 2 WHERE ID_PRODUTO = '0001'");
            QFAIL("the second workstation overwrote an uncommitted change");
        } catch (const fb::Error &error) {
            QCOMPARE(error.kind(), fb::ErrorKind::UpdateConflict);
        }
    }

    void sameTextEditedOnTwoWorkstations()
    {
        {
            fb::Connection db;
            db.attach(m_params);
            run(db, "DELETE FROM DADOSEMPRESA");
            run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, MENS_VENDA) VALUES ('LOJA', 'Obrigado')");
        }
        TDados first, second;
        first.Conexao.attach(m_params);
        second.Conexao.attach(m_params);
        auto open = [](TDados &station) -> ds::ClientDataSet & {
            ds::ClientDataSet &row = *station.ClienteAuxiliar;
            row.setSql("Select * from DADOSEMPRESA");
            row.open();
            return row;
        };
        ds::ClientDataSet &mine = open(first);
        ds::ClientDataSet &theirs = open(second);
        qel::msg::ScriptedAnswers boxes;
        mine.fieldByName("MENS_VENDA").setValue(QStringLiteral("Volte sempre"));
        QCOMPARE(first.Gravar(mine), data::Gravacao::Gravado);
        // The second read the row before the first saved: only the text differs.
        theirs.fieldByName("MENS_VENDA").setValue(QStringLiteral("Obrigado pela preferência"));
        QCOMPARE(second.Gravar(theirs), data::Gravacao::Fechar);
        QCOMPARE(boxes.texts(), QStringList{"Este registro foi alterado ou excluído por outro usuário"});
        QCOMPARE(scalar(first.Conexao, "SELECT MENS_VENDA FROM DADOSEMPRESA").toString(),
                 QStringLiteral("Volte sempre"));
        first.fecharCadeias();
        second.fecharCadeias();
    }

    void cleanupTestCase() { m_server.stop(); }
};

QTEST_GUILESS_MAIN(TestTwoWorkstations)
#include "tst_two_workstations.moc"
