// What the database itself must do: keys, stock balances, cascades,
// history procedures and the seed rows.

#include "support/ShopSql.h"
#include "support/TestDatabase.h"
#include "util/untBiblioteca.h"

#include <QtTest>

using shopsql::insertReturning;
using shopsql::run;
using shopsql::scalar;

class TestSchema : public QObject {
    Q_OBJECT

    fb::Connection m_db;

    double stock(const QString &product, const char *column = "ESTOQUE_CONTABIL")
    {
        return scalar(m_db, QStringLiteral("SELECT %1 FROM PRODUTO WHERE ID_PRODUTO = ?").arg(QLatin1String(column)),
                      {product})
            .toDouble();
    }

    // Saves a sale as the counter does: header, then all items deleted and
    // inserted again, in one transaction. Returns the sale number.
    int saveSale(int saleId, const QList<QPair<QString, double>> &items, const QString &quote = "N")
    {
        fb::Transaction tx(m_db);
        if (saleId == 0) {
            saleId = insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS) "
                                         "VALUES (1, 1, 1, CURRENT_DATE, 'ABERTO') RETURNING ID_CONTROLE")
                         .toInt();
        }
        run(tx, "DELETE FROM ITEM_VENDA WHERE ID_CONTROLE = ?", {saleId});
        for (const auto &[product, quantity] : items)
            run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO, TIPO) "
                    "VALUES (?, ?, ?, ?, 'N')",
                {saleId, product, quantity, quote});
        tx.commit();
        return saleId;
    }

private slots:
    void initTestCase()
    {
        m_db.attach(testdb::freshShopDatabase());
        run(m_db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, "
                  "ESTOQUE_CONTABIL, ESTOQUE_MINIMO, PRECO_VENDA) VALUES ('0001', 'PARAFUSO', 1, 10, 10, 5, 1.5)");
        run(m_db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, "
                  "ESTOQUE_CONTABIL, ESTOQUE_MINIMO) VALUES ('1', 'PORCA', 1, 0, 0, 0)");
    }

    void seedRows()
    {
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = 1").toInt(), 1);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM PLANO_CONTA WHERE CAIXA = 'S' AND TIPO_CONTA = 'R'").toInt(), 1);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM CLIENTE WHERE NOME_CLI = 'CLIENTE BALCAO'").toInt(), 1);
        // A new payment form must not collide with the seeded key 1.
        QVERIFY(insertReturning(m_db, "INSERT INTO FORMA_PAGAMENTO (DESCRICAO) VALUES ('CHEQUE') RETURNING COD_PAGAMENTO")
                    .toInt()
                > 1);
    }

    void productCodesAreText()
    {
        QCOMPARE(stock("0001"), 10.0);
        QCOMPARE(stock("1"), 0.0);
    }

    void saleMovesStockAndResaveReplacesIt()
    {
        const double before = stock("0001");
        const int sale = saveSale(0, {{"0001", 2}});
        QCOMPARE(stock("0001"), before - 2);
        QCOMPARE(stock("0001", "ESTOQUE_FISICO"), before - 2);
        saveSale(sale, {{"0001", 3}});
        QCOMPARE(stock("0001"), before - 3);
        saveSale(sale, {{"0001", 3}});
        QCOMPARE(stock("0001"), before - 3);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ?", {sale}).toInt(), 1);

        run(m_db, "DELETE FROM VENDA WHERE ID_CONTROLE = ?", {sale});
        QCOMPARE(stock("0001"), before);
        QCOMPARE(scalar(m_db, "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ?", {sale}).toInt(), 0);
    }

    void quoteItemsMoveNothing()
    {
        const double before = stock("0001");
        const int sale = saveSale(0, {{"0001", 4}}, "S");
        QCOMPARE(stock("0001"), before);
        // Turning the quote into a sale moves the stock once.
        saveSale(sale, {{"0001", 4}}, "N");
        QCOMPARE(stock("0001"), before - 4);
        run(m_db, "UPDATE ITEM_VENDA SET QUANTIDADE = 1 WHERE ID_CONTROLE = ?", {sale});
        QCOMPARE(stock("0001"), before - 1);
        run(m_db, "DELETE FROM VENDA WHERE ID_CONTROLE = ?", {sale});
        QCOMPARE(stock("0001"), before);
    }

    void serviceOrderProductItems()
    {
        const double before = stock("0001");
        fb::Transaction tx(m_db);
        const int numos = insertReturning(tx, "INSERT INTO ORDESERV (CLIENTE, DATAEMISSAO, FECHADO, FINALIZADO) "
                                              "VALUES (1, CURRENT_TIMESTAMP, 'N', 'S') RETURNING NUMOS")
                              .toInt();
        run(tx, "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, QUANT, ORCAMENTO) VALUES (?, 1, 'P', '0001', 2, 'N')",
            {numos});
        run(tx, "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, ID_SERVICO, QUANT, ORCAMENTO) VALUES (?, 2, 'S', 1, 1, 'N')",
            {numos});
        tx.commit();
        QCOMPARE(stock("0001"), before - 2);
        QVERIFY(scalar(m_db, "SELECT MIN(CHAVE) FROM ITENSERV WHERE NUMOS = ?", {numos}).toInt() > 0);
        // The form deletes the header first, then the items.
        run(m_db, "DELETE FROM ORDESERV WHERE NUMOS = ?", {numos});
        run(m_db, "DELETE FROM ITENSERV WHERE NUMOS = ?", {numos});
        QCOMPARE(stock("0001"), before);
    }

    void stockDocumentEntryAndIssue()
    {
        const double before = stock("1");
        fb::Transaction tx(m_db);
        const int id = insertReturning(tx, "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, DATA, TIPO_ESTOQUE) "
                                           "VALUES ('123', CURRENT_DATE, 'E') RETURNING ID_ESTOQUE")
                           .toInt();
        run(tx, "INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, ENT_SAI, TIPO, NOVO) "
                "VALUES (?, '1', 10, 'E', 'N', 'S')", {id});
        run(tx, "INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, ENT_SAI, TIPO, NOVO) "
                "VALUES (?, '1', 4, 'S', 'S', 'S')", {id});
        tx.commit();
        QCOMPARE(stock("1"), before + 6);
        QCOMPARE(stock("1", "ESTOQUE_FISICO"), before + 6);
        run(m_db, "DELETE FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = ?", {id});
        QCOMPARE(stock("1"), before);
    }

    void failedSaveLeavesStockUntouched()
    {
        const double before = stock("0001");
        {
            fb::Transaction tx(m_db);
            run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (999, '0001', 5, 'N')");
            // left without commit: rolled back
        }
        QCOMPARE(stock("0001"), before);
    }

    void keysFromGenerators()
    {
        run(m_db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI) VALUES (500, 'IMPORTADO')");
        QCOMPARE(scalar(m_db, "SELECT NOME_CLI FROM CLIENTE WHERE CODIGO_CLI = 500").toString(),
                 QStringLiteral("IMPORTADO"));
        run(m_db, "ALTER SEQUENCE GEN_CLIENTE_ID RESTART WITH 500");
        fb::Transaction tx(m_db);
        fb::Statement insert(tx, "INSERT INTO CLIENTE (NOME_CLI) VALUES ('NOVO') RETURNING CODIGO_CLI");
        insert.execute(tx);
        QCOMPARE(insert.value(0).toInt(), 501);

        fb::Statement service(tx, "INSERT INTO CLIENTE_SERVICO (ID, CODIGO_CLI, COD_SERVICO) VALUES (0, 1, 1) RETURNING ID");
        service.execute(tx);
        const int first = service.value(0).toInt();
        QVERIFY(first > 0);
        service.execute(tx);
        QVERIFY(service.value(0).toInt() > first);
        tx.commit();
    }

    void generatorPreview()
    {
        const qint64 before = ValorGenerator(QStringLiteral("GEN_VENDA_ID"), m_db);
        QCOMPARE(ValorGenerator(QStringLiteral("GEN_VENDA_ID"), m_db), before); // reading does not advance it
        const int sale = saveSale(0, {});
        QCOMPARE(sale, before + 1);
        QCOMPARE(ValorGenerator(QStringLiteral("GEN_VENDA_ID"), m_db), before + 1);
        run(m_db, "DELETE FROM VENDA WHERE ID_CONTROLE = ?", {sale});

        QVERIFY_THROWS_EXCEPTION(fb::Error, ValorGenerator(QStringLiteral("GEN_NAO_EXISTE"), m_db));
        QVERIFY_THROWS_EXCEPTION(fb::Error, ValorGenerator(QStringLiteral("GEN_VENDA_ID,0) from RDB$DATABASE --"), m_db));
    }

    void purchaseHistory()
    {
        fb::Transaction tx(m_db);
        const int cli = insertReturning(tx, "INSERT INTO CLIENTE (NOME_CLI) VALUES ('HISTÓRICO') RETURNING CODIGO_CLI").toInt();
        const int saleId = insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS, "
                                               "TOTAL_VENDA) VALUES (?, 1, 1, '2024-03-01', 'FINALIZADO', 30) "
                                               "RETURNING ID_CONTROLE",
                                           {cli})
                               .toInt();
        run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, DESCRICAO_PROD, QUANTIDADE, VALOR_UNITARIO, "
                "TOTAL_UNITARIO, ORCAMENTO) VALUES (?, '0001', 'PARAFUSO', 2, 15, 30, 'N')", {saleId});
        const int numos = insertReturning(tx, "INSERT INTO ORDESERV (CLIENTE, DATAEMISSAO, PAGAMENTO, TOTAL, FECHADO, "
                                              "FINALIZADO) VALUES (?, '2024-03-02 10:00:00', 1, 80, 'S', 'S') "
                                              "RETURNING NUMOS",
                                          {cli})
                              .toInt();
        run(tx, "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, ORCAMENTO) "
                "VALUES (?, 1, 'P', '0001', 'PARAFUSO', 1, 80, 80, 'N')", {numos});
        tx.commit();

        fb::Transaction read(m_db);
        fb::Statement history(read, "SELECT * FROM HISTORICO_VENDA(:COD) ORDER BY DATA_VENDA DESC");
        history.setParam("COD", cli);
        fb::ResultSet rows = history.open(read);
        QVERIFY(rows.next());
        QCOMPARE(rows.value("TIPO").toString(), QStringLiteral("OS"));
        QCOMPARE(rows.value("ID_CONTROLE").toInt(), numos);
        QCOMPARE(rows.value("VALOR_TOTAL").toDouble(), 80.0);
        QCOMPARE(rows.value("DESCRICAO").toString(), scalar(m_db, "SELECT DESCRICAO FROM FORMA_PAGAMENTO WHERE COD_PAGAMENTO = 1").toString());
        QVERIFY(rows.next());
        QCOMPARE(rows.value("TIPO").toString(), QStringLiteral("VENDA"));
        QCOMPARE(rows.value("ID_CONTROLE").toInt(), saleId);
        QCOMPARE(rows.value("DATA_VENDA").toDate(), QDate(2024, 3, 1));
        QVERIFY(!rows.next());

        fb::Statement items(read, "SELECT * FROM HISTORICO_ITEM_VENDA(:COD) ORDER BY TIPO");
        items.setParam("COD", cli);
        fb::ResultSet itemRows = items.open(read);
        QStringList kinds;
        while (itemRows.next())
            kinds << itemRows.value("TIPO").toString() + QLatin1Char('/') + itemRows.value("ID_CONTROLE").toString();
        QCOMPARE(kinds, (QStringList{QStringLiteral("OS/%1").arg(numos), QStringLiteral("VENDA/%1").arg(saleId)}));
    }

    void minimumStock()
    {
        run(m_db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL, "
                  "ESTOQUE_MINIMO) VALUES ('M1', 'ABAIXO VENDIDO', 1, 8, 8, 5)");
        run(m_db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, ESTOQUE_CONTABIL, "
                  "ESTOQUE_MINIMO) VALUES ('M2', 'ABAIXO PARADO', 1, 1, 1, 5)");
        fb::Transaction tx(m_db);
        const QVariant sale = insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS) "
                                                  "VALUES (1, 1, 1, '2025-06-10', 'FINALIZADO') RETURNING ID_CONTROLE");
        run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (?, 'M1', 3, 'N')", {sale});
        run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO) VALUES (?, 'M1', 1, 'N')", {sale});
        tx.commit();

        fb::Transaction read(m_db);
        fb::Statement query(read, "SELECT ID_PRODUTO, ESTOQUE_CONTABIL FROM CONSULTA_ESTOQUE_MINIMO(:INI, :FIM)");
        query.setParam("INI", QDate(2025, 6, 1));
        query.setParam("FIM", QDate(2025, 6, 30));
        fb::ResultSet rows = query.open(read);
        QStringList found;
        while (rows.next())
            found << rows.value(0).toString();
        QCOMPARE(found, QStringList{QStringLiteral("M1")}); // once, although sold twice
        query.setParam("INI", QDate(2025, 7, 1));
        query.setParam("FIM", QDate(2025, 7, 31));
        fb::ResultSet none = query.open(read);
        QVERIFY(!none.next());
    }

    void accentsInShopColumns()
    {
        const QString name = QStringLiteral("JOSÉ AÇÃO ORÇAMENTO");
        run(m_db, "INSERT INTO CLIENTE (NOME_CLI, ESTADO_CLI, OBSERVACAO_CLI, MES_CLIENTE) VALUES (?, 'SÃ', ?, 'MARÇO')",
            {name, name});
        QCOMPARE(scalar(m_db, "SELECT NOME_CLI FROM CLIENTE WHERE NOME_CLI = ?", {name}).toString(), name);
        QCOMPARE(scalar(m_db, "SELECT ESTADO_CLI FROM CLIENTE WHERE NOME_CLI = ?", {name}).toString(), QStringLiteral("SÃ"));
        QCOMPARE(scalar(m_db, "SELECT OBSERVACAO_CLI FROM CLIENTE WHERE NOME_CLI = ?", {name}).toString(), name);
        QCOMPARE(scalar(m_db, "SELECT MES_CLIENTE FROM CLIENTE WHERE NOME_CLI = ?", {name}).toString(), QStringLiteral("MARÇO"));
    }

    void uniqueNamesEndWithColumn()
    {
        fb::Transaction tx(m_db);
        fb::Statement names(tx, "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
                                "WHERE RDB$UNIQUE_FLAG = 1 AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0");
        fb::ResultSet rows = names.open(tx);
        int count = 0;
        while (rows.next()) {
            const QString index = rows.value(0).toString();
            if (index.startsWith(QLatin1String("RDB$")))
                continue;
            ++count;
            QVERIFY2(index.contains(QLatin1String("__")), qPrintable(index));
        }
        QVERIFY(count >= 30);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
