// The payment booklet: one record per instalment ("Carne.fr3") or four per
// record with the items and the promissory note ("carnelaser.fr3"), the
// sale or the service order of that number, and a page on paper (PDF).

#include "VendaTeste.h"

#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Report.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "sales/impressao/untImprimirCarne.h"
#include "support/Captura.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "util/Extenso.h"

#include <QtTest>

using namespace qel::report;
using C = Chave;
using shopsql::run;

class TestCarne : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_usuario = 0;
    int m_cliente = 0;
    int m_seis = 0; // six instalments, one settled, three items
    QStringList m_mostrados;

    int venda(double total, int itens, int numero = 0, int cliente = 0)
    {
        vendateste::Venda v;
        v.cliente = cliente ? cliente : m_cliente;
        v.usuario = m_usuario;
        v.total = total;
        v.numero = numero;
        const int n = vendateste::venda(m_loja->conexao(), v);
        const QStringList nomes = {"CAIXA D'AGUA 500L", "ADUBO", "LUVA"};
        for (int i = 0; i < itens; ++i)
            vendateste::item(m_loja->conexao(), n, QString::number(i), i < 3 ? nomes.at(i) : QStringLiteral("ITEM %1").arg(i),
                             i + 1, 10);
        return n;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        vendateste::empresa(m_loja->conexao());
        m_usuario = vendateste::usuario(m_loja->conexao(), "MARIA");
        m_cliente = vendateste::cliente(m_loja->conexao(), "JOSÉ DA SILVA", "RUA DO CAFÉ, 10", "CENTRO", "UBERLÂNDIA");
        m_seis = venda(600, 3);
        for (int k = 1; k <= 6; ++k)
            vendateste::receber(m_loja->conexao(), m_seis, m_cliente, QDate(2024, 3 + k, 10), 100.005 + k,
                                k == 2 ? QStringLiteral("S") : QStringLiteral("N"));
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            m_mostrados << textDump(r, d);
            QCOMPARE(exportReport(r, d, ExportFormat::Pdf, testkit::arquivoTemporario("carne.pdf")), QString());
        });
    }

    void init() { m_mostrados.clear(); }

    void templateBySetting_data()
    {
        QTest::addColumn<QString>("carnelaser");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("LASER") << "LASER" << "carnelaser.fr3";
        QTest::newRow("blanks around") << "  LASER " << "carnelaser.fr3";
        QTest::newRow("lower case") << "laser" << "Carne.fr3";
        QTest::newRow("MATRICIAL") << "MATRICIAL" << "Carne.fr3";
    }
    void templateBySetting()
    {
        QFETCH(QString, carnelaser);
        QFETCH(QString, arquivo);
        vendateste::configurar({{C::RelatoriosCarneLaser, carnelaser}});
        QCOMPARE(TfrmImprimirCarne::ArquivoModelo(), arquivo);
    }

    // Six instalments: two records, "01".."04" and "05", "06"; the second's
    // common fields are its last instalment's; the settled one prints too.
    void laserRecords()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "LASER"}, {C::RelatoriosPasta, "sem-modelos"}});
        TfrmImprimirCarne carne;
        const auto relatorio = carne.Preparar(QString::number(m_seis), "VENDA");
        QVERIFY(relatorio);
        const DataSource *rows = relatorio->dataset("frxDBDataset2");
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 2);
        QStringList parcelas;
        for (int r = 0; r < 2; ++r)
            for (int s = 1; s <= 4; ++s)
                parcelas << rows->value(r, QStringLiteral("PARCELA%1").arg(s)).toString();
        QCOMPARE(parcelas, (QStringList{"01", "02", "03", "04", "05", "06", "", ""}));
        QCOMPARE(rows->value(1, "VENCIMENTO").toDate(), QDate(2024, 9, 10));
        QCOMPARE(rows->value(0, "VENCIMENTO").toDate(), QDate(2024, 7, 10));
        QCOMPARE(rows->value(1, "VALOR_PARCELA2").toDouble(), 106.005);
        QVERIFY(rows->value(1, "VALOR_PARCELA3").isNull());
        QCOMPARE(rows->value(0, "COD_VENDA1").toInt(), m_seis);
        // 101,00 (100,01 ties to even: 100,00 + 1) ... each rounded to cents, then summed.
        double soma = 0;
        for (int k = 1; k <= 6; ++k)
            soma += qel::Money::fromDouble(100.005 + k).roundedTo(2).toDouble();
        QCOMPARE(rows->value(0, "VALOR_TOTAL").toDouble(), soma);
        // The note's words spell its figures, not the sale total (600).
        QCOMPARE(rows->value(0, "VALOR_EXTENSO").toString(), ValorExtenso(soma).left(100));
        QCOMPARE(rows->value(0, "MES").toString(), QStringLiteral("MARÇO"));
        QCOMPARE(rows->value(0, "DIA").toString(), QStringLiteral("15"));
        QCOMPARE(rows->value(0, "NOME_EMPRESA").toString(), QStringLiteral("CASA AGRÍCOLA BOA TERRA LTDA"));
        QCOMPARE(rows->value(0, "INCRI_EMPRESA").toString(), QStringLiteral("123.456.789"));
    }

    // Three items: lines 1-3 filled, 4-11 empty and zero; a description with
    // a quote prints as it is. More than eleven items: a line for each.
    void itemLines()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "LASER"}, {C::RelatoriosPasta, "sem-modelos"}});
        TfrmImprimirCarne carne;
        auto relatorio = carne.Preparar(QString::number(m_seis), "VENDA");
        QVERIFY(relatorio);
        QCOMPARE(relatorio->value("var_descricao2")->toString(), QStringLiteral("CAIXA D'AGUA 500L"));
        QCOMPARE(relatorio->value("var_codigo1")->toString(), QStringLiteral("1")); // by description: ADUBO first
        QCOMPARE(relatorio->value("var_quantidade2")->toDouble(), 1.0);
        QCOMPARE(relatorio->value("VAR_TOTAL3")->toDouble(), 30.0);
        QCOMPARE(relatorio->value("var_descricao4")->toString(), QString());
        QCOMPARE(relatorio->value("var_quantidade11")->toDouble(), 0.0);
        QVERIFY(!relatorio->value("var_descricao12"));
        const QString texto = relatorio->textDump();
        QVERIFY2(texto.contains(QStringLiteral("CAIXA D'AGUA 500L")), qPrintable(texto));

        const int doze = venda(120, 12);
        vendateste::receber(m_loja->conexao(), doze, m_cliente, QDate(2024, 4, 1), 120);
        relatorio = carne.Preparar(QString::number(doze), "VENDA");
        QVERIFY(relatorio);
        QCOMPARE(relatorio->value("var_descricao12")->toString(), QStringLiteral("LUVA")); // by description
    }

    // "Carne.fr3": a row per instalment with its position, due day and month,
    // the sale date's month and the sale total in words, cut at 100.
    void matrixRows()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "MATRICIAL"}, {C::RelatoriosPasta, "sem-modelos"}});
        const int grande = venda(1777777.77, 1);
        vendateste::receber(m_loja->conexao(), grande, m_cliente, QDate(2024, 5, 20), 888888.88);
        vendateste::receber(m_loja->conexao(), grande, m_cliente, QDate(2024, 4, 20), 888888.89);
        TfrmImprimirCarne carne;
        const auto relatorio = carne.Preparar(QString::number(grande), "VENDA");
        QVERIFY(relatorio);
        const DataSource *rows = relatorio->dataset("frxDBDataset1");
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->value(0, "PARCELA").toString(), QStringLiteral("01"));
        QCOMPARE(rows->value(1, "PARCELA").toString(), QStringLiteral("02"));
        QCOMPARE(rows->value(0, "DIA_MES").toString(), QStringLiteral("20/04"));
        QCOMPARE(rows->value(0, "DIA").toInt(), 20);
        QCOMPARE(rows->value(1, "ANO").toInt(), 2024);
        QCOMPARE(rows->value(0, "MES").toString(), QStringLiteral("MARÇO"));
        const QString palavras = ValorExtenso(1777777.77);
        QVERIFY(palavras.size() > 100);
        QCOMPARE(rows->value(0, "VALOR_EXTENSO").toString(), palavras.left(100));
        QCOMPARE(rows->value(1, "VALOR").toDouble(), 888888.88);
    }

    // Sale 7 and service order 7 of two customers: each booklet its own.
    void saleAndOrderOfOneNumber()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "MATRICIAL"}, {C::RelatoriosPasta, "sem-modelos"}});
        fb::Connection &db = m_loja->conexao();
        const int ana = vendateste::cliente(db, "ANA DA VENDA");
        const int bruno = vendateste::cliente(db, "BRUNO DA ORDEM");
        venda(50, 1, 7, ana);
        vendateste::receber(db, 7, ana, QDate(2024, 4, 1), 50);
        run(db, "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, TOTAL, ID_USUARIO) VALUES (7, ?, ?, 80, ?)",
            {QDateTime(QDate(2024, 2, 1), QTime(9, 0)), bruno, m_usuario});
        run(db, "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL) "
                "VALUES (7, 1, 'S', NULL, 'TROCA DE ÓLEO', 1, 80, 80)");
        run(db, "INSERT INTO CONTA_RECEBER (CODIGO_CLI, DESCRICAO, DOCUMENTO, DATA_VENCIMENTO, VALOR, STATUS, NUM_OS) "
                "VALUES (?, 'OS', 'OS-7', ?, 80, 'N', 7)",
            {bruno, QDate(2024, 3, 1)});
        vendas::ImprimirCarne(nullptr, "7", "VENDA");
        vendas::ImprimirCarne(nullptr, "7", "OS");
        QCOMPARE(m_mostrados.size(), 2);
        QVERIFY2(m_mostrados.at(0).contains("ANA DA VENDA") && !m_mostrados.at(0).contains("BRUNO"),
                 qPrintable(m_mostrados.at(0)));
        QVERIFY2(m_mostrados.at(1).contains("BRUNO DA ORDEM") && !m_mostrados.at(1).contains("ANA"),
                 qPrintable(m_mostrados.at(1)));
        QVERIFY2(m_mostrados.at(1).contains("Data da venda: 01/02/2024"), qPrintable(m_mostrados.at(1)));

        vendateste::configurar({{C::RelatoriosCarneLaser, "LASER"}});
        TfrmImprimirCarne carne;
        const auto ordem = carne.Preparar("7", "OS");
        QVERIFY(ordem);
        QCOMPARE(ordem->value("var_descricao1")->toString(), QStringLiteral("TROCA DE ÓLEO"));
        QCOMPARE(ordem->dataset("frxDBDataset2")->value(0, "NOME_CLI1").toString(), QStringLiteral("BRUNO DA ORDEM"));
    }

    // No receivables (or no number at all): nothing is shown.
    void nothingToPrint()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "LASER"}});
        vendas::ImprimirCarne(nullptr, QString::number(venda(10, 1)), "VENDA");
        vendas::ImprimirCarne(nullptr, "sete", "VENDA");
        QVERIFY(m_mostrados.isEmpty());
    }

    // A laser booklet page on paper.
    void laserPageOnPaper()
    {
        vendateste::configurar({{C::RelatoriosCarneLaser, "LASER"}, {C::RelatoriosPasta, "sem-modelos"}});
        vendas::ImprimirCarne(nullptr, QString::number(m_seis));
        QCOMPARE(m_mostrados.size(), 1);
        const QString pdf = testkit::arquivoTemporario("carne.pdf");
        const QString texto = testkit::textoPdf(pdf);
        for (const char *t : {"Parcela Nº 01", "Parcela Nº 04", "REPÚBLICA FEDERATIVA DO BRASIL", "CAIXA D'AGUA 500L",
                              "JOSÉ DA SILVA", "Vencimento : 10/07/2024"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + " in\n" + texto));
        QVERIFY(!testkit::paginaPdf(pdf).isNull());
        QVERIFY(!testkit::paginaPdf(pdf, 2).isNull());
    }

    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestCarne)
#include "tst_carne.moc"
