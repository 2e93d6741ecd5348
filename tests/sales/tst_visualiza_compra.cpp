// The purchase and sales history viewer over a real database: which lines it
// lists, the totals and plain means it shows, and its sorting.

#include "sales/estoque/untVisualizaCompra.h"

#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "sales/EstoqueTeste.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"

#include <QLabel>
#include <QTabWidget>
#include <QtTest>

using qel::Money;
using shopsql::insertReturning;
using shopsql::run;

class TestVisualizaCompra : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    fb::Connection &db() { return m_loja->conexao(); }

    int documento(const char *data, const char *nota, QVariant fornecedor, const char *tipo = "E")
    {
        return insertReturning(db(), "INSERT INTO ESTOQUE_PRODUTO (NUM_NOTA, DATA, CODIGO_FOR, TIPO_ESTOQUE) "
                                     "VALUES (?, ?, ?, ?) RETURNING ID_ESTOQUE",
                               {QLatin1String(nota), QDate::fromString(QLatin1String(data), Qt::ISODate), fornecedor,
                                QLatin1String(tipo)})
            .toInt();
    }
    void item(int doc, const char *produto, double quantidade, double preco, const char *entSai = "E")
    {
        run(db(), "INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, PRECO_UNITARIO, TIPO, "
                  "ENT_SAI, NOVO) VALUES (?, ?, ?, ?, 'N', ?, 'S')",
            {doc, QLatin1String(produto), quantidade, preco, QLatin1String(entSai)});
    }
    void venda(const char *data, const char *produto, double quantidade, double preco, const char *status = "FINALIZADO")
    {
        const int id = insertReturning(db(), "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS) "
                                             "VALUES ((SELECT MIN(CODIGO_CLI) FROM CLIENTE), 1, 1, ?, ?) "
                                             "RETURNING ID_CONTROLE",
                                       {QDate::fromString(QLatin1String(data), Qt::ISODate), QLatin1String(status)})
                           .toInt();
        run(db(), "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, VALOR_UNITARIO, ORCAMENTO) "
                  "VALUES (?, ?, ?, ?, 'N')",
            {id, QLatin1String(produto), quantidade, preco});
    }
    void ordem(const char *produto, const char *tipo, double quantidade, double preco)
    {
        const int os = insertReturning(db(), "INSERT INTO ORDESERV (DATAEMISSAO, CLIENTE) VALUES "
                                             "('2024-03-05 14:30:00', (SELECT MIN(CODIGO_CLI) FROM CLIENTE)) "
                                             "RETURNING NUMOS")
                           .toInt();
        run(db(), "INSERT INTO ITENSERV (NUMOS, TIPO, PRODUTO, QUANT, VALOR, ORCAMENTO) VALUES (?, ?, ?, ?, ?, 'N')",
            {os, QLatin1String(tipo), QLatin1String(produto), quantidade, preco});
    }

    static QStringList linhas(const qel::DataGrid *grade)
    {
        QStringList texto;
        const QAbstractItemModel *m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < m->columnCount(); ++c)
                if (!grade->isColumnHidden(c))
                    celulas << m->index(r, c).data().toString();
            texto << celulas.join(QLatin1Char('|'));
        }
        return texto;
    }

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }
    void init()
    {
        estoqueteste::lojaBasica(db());
        run(db(), "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO) VALUES ('1', 'PRODUTO UM', 1)");
    }

    void comprasEVendasComTotaisEMedias()
    {
        const int a = documento("2024-01-10", "NF-1", 10);
        item(a, "P1", 2, 10);
        const int b = documento("2024-02-01", "NF-2", 20);
        item(b, "P1", 7, 20);
        item(b, "P2", 99, 99); // another product
        // The same date, note, supplier and quantity twice: one line, the lowest price.
        const int c = documento("2024-01-20", "NF-3", 10);
        item(c, "P1", 2, 12);
        item(c, "P1", 2, 11);
        // An exit without supplier, and a supplier no longer on file, still listed.
        const int d = documento("2024-03-01", "S-1", QVariant(), "S");
        item(d, "P1", 1, 11, "S");
        venda("2024-01-15", "P1", 3, 25);
        venda("2024-02-15", "P1", 1, 35, "ORÇAMENTO");
        ordem("P1", "P", 2, 30);

        TfrmVisualizaCompra f;
        f.CodigoProduto = "P1";
        f.DescricaoProduto = "PARAFUSO";
        f.show();
        QCOMPARE(f.pgctrlHistorico->currentIndex(), 0);
        QCOMPARE(f.edtDescricao->text(), QStringLiteral("PARAFUSO"));
        QCOMPARE(f.edtDescricao1->text(), QStringLiteral("PARAFUSO"));
        QCOMPARE(linhas(f.dbgrdDados), (QStringList{"10/01/2024|NF-1|FORNECEDOR A|2|10,00",
                                                    "20/01/2024|NF-3|FORNECEDOR A|2|11,00",
                                                    "01/02/2024|NF-2|FORNECEDOR B|7|20,00",
                                                    "01/03/2024|S-1||1|11,00"}));
        // Quantities summed, exits included; prices a plain mean.
        QCOMPARE(f.crrncedtTotalComprado->value(), Money::fromWhole(12));
        QCOMPARE(f.crrncedtPrecoMedio->value(), Money::fromDouble(13));
        QCOMPARE(f.DBGrid1->model()->rowCount(), 3);
        const QStringList vendas = linhas(f.DBGrid1);
        QCOMPARE(vendas.at(0).section('|', 0, 0), QStringLiteral("15/01/2024"));
        QCOMPARE(vendas.at(0).section('|', 2, 2), QStringLiteral("VENDA"));
        QCOMPARE(vendas.at(2).section('|', 0, 0), QStringLiteral("05/03/2024")); // emission cut to a date
        QCOMPARE(vendas.at(2).section('|', 2, 2), QStringLiteral("OS"));
        QCOMPARE(vendas.at(2).section('|', 3, 3), QStringLiteral("CLIENTE BALCAO"));
        QCOMPARE(f.crrncedtTotalVendido->value(), Money::fromWhole(6)); // the stored quote counts too
        QCOMPARE(f.crrncedtPrecoMedio1->value(), Money::fromWhole(30));
        f.pgctrlHistorico->setCurrentIndex(1);
        testkit::capturar(f, QStringLiteral("TfrmVisualizaCompra"), {f.DBGrid1, f.crrncedtTotalVendido});

        // A title click sorts by that column, again the other way.
        f.dbgrdDados->clickTitle(4);
        QCOMPARE(linhas(f.dbgrdDados).first().section('|', 4, 4), QStringLiteral("10,00"));
        f.dbgrdDados->clickTitle(4);
        QCOMPARE(linhas(f.dbgrdDados).first().section('|', 4, 4), QStringLiteral("20,00"));
    }

    void mediaSimplesEVendasVazias()
    {
        const int a = documento("2024-01-10", "NF-1", 10);
        item(a, "P2", 1, 10);
        item(a, "P2", 100, 20);
        TfrmVisualizaCompra f;
        f.CodigoProduto = "P2";
        f.show();
        QCOMPARE(f.crrncedtPrecoMedio->value(), Money::fromWhole(15)); // whatever the quantities
        QCOMPARE(f.crrncedtTotalComprado->value(), Money::fromWhole(101));
        QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
        QCOMPARE(f.crrncedtTotalVendido->value(), Money());
        QCOMPARE(f.crrncedtPrecoMedio1->value(), Money());
    }

    void linhaDeServicoNaoContaParaOProdutoUm()
    {
        // Service lines carry "1" and "0" in PRODUTO; only product lines count.
        ordem("1", "S", 1, 80);
        ordem("0", "S", 1, 80);
        ordem("1", "P", 4, 5);
        TfrmVisualizaCompra f;
        f.CodigoProduto = "1";
        f.show();
        QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
        QCOMPARE(f.crrncedtTotalVendido->value(), Money::fromWhole(4));
        QCOMPARE(f.crrncedtPrecoMedio1->value(), Money::fromWhole(5));
        QCOMPARE(f.dbgrdDados->model()->rowCount(), 0);
        QCOMPARE(f.crrncedtPrecoMedio->value(), Money());
    }
};

QTEST_MAIN(TestVisualizaCompra)
#include "tst_visualiza_compra.moc"
