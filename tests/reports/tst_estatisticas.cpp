// The statistics reports: their arithmetic as tables without a database, and
// each report on a small shop, read as the text of its preview.

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Renderer.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/EstatisticaRules.h"
#include "reports/LeituraRelatorio.h"
#include "reports/PontoEquilibrio.h"
#include "reports/Relatorios.h"
#include "reports/untRelatorioBalancoProduto.h"
#include "reports/untRelatorioCompraPeriodo.h"
#include "reports/untRelatorioCompraPorFornecedor.h"
#include "reports/untRelatorioInventarioEstoqueProduto.h"
#include "reports/untRelatorioLucroEstatistico.h"
#include "reports/untRelatorioLucroProdutoFornecedor.h"
#include "reports/untRelatorioMovimentacaoFornecedor.h"
#include "reports/untRelatorioPontoEquilibrio.h"
#include "reports/untRelatorioProdutoEstoqueXPreco.h"
#include "reports/untRelatorioTotalEstatistico.h"
#include "reports/untReportCompraPorFornecedor.h"
#include "reports/untReportInventarioEstoqueProduto.h"
#include "reports/untReportLucroEstatistico.h"
#include "reports/untReportMovimentacaoFornecedor.h"
#include "reports/untReportPontoEquilibrio.h"
#include "reports/untReportTotalEstatistico.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

using namespace relatorios;
using qel::Money;

namespace {

Money m(const QString &texto)
{
    return Money::fromDouble(texto.toDouble());
}

QString t(Money valor)
{
    return QString::number(valor.toDouble(), 'f', 4);
}

QString t(const std::optional<Money> &valor)
{
    return valor ? t(*valor) : QStringLiteral("-");
}

struct Capturado {
    int vezes = 0;
    QString texto;
    qel::report::PageList paginas;
};

} // namespace

class TestEstatisticas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    Capturado m_capturado;
    bool m_paginas = false;

    void sql(const char *texto, const QVariantList &valores = {}) { shopsql::run(m_loja->conexao(), texto, valores); }

    void venda(int id, const QDate &data, double desconto, double total, const QList<QVariantList> &itens)
    {
        sql("INSERT INTO VENDA (ID_CONTROLE, CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, DESCONTO, TOTAL_VENDA, STATUS) "
            "VALUES (?, 1, 1, 1, ?, ?, ?, 'ABERTO')",
            {id, data, desconto, total});
        for (const QVariantList &item : itens) // produto, quantidade, total, tipo
            sql("INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TOTAL_UNITARIO, TIPO) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {id, item[0], item[1], item[2].toDouble() / item[1].toDouble(), item[2], item[3]});
    }

    void estoque(int id, const QDate &data, int fornecedor, const char *tipo, const QList<QVariantList> &itens)
    {
        sql("INSERT INTO ESTOQUE_PRODUTO (ID_ESTOQUE, NUM_NOTA, DATA, CODIGO_FOR, TIPO_ESTOQUE) VALUES (?, ?, ?, ?, ?)",
            {id, QString::number(id), data, fornecedor, QString::fromLatin1(tipo)});
        for (const QVariantList &item : itens) // produto, quantidade, preço, tipo
            sql("INSERT INTO ITEM_ESTOQUE_PRODUTO (ID_ESTOQUE, ID_PRODUTO, QUANTIDADE, PRECO_UNITARIO, TIPO) "
                "VALUES (?, ?, ?, ?, ?)",
                {id, item[0], item[1], item[2], item[3]});
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        sql("INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('CASA', 'CASA DAS FERRAMENTAS LTDA')");
        sql("INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (1, 'ALFA FERRAGENS')");
        sql("INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR) VALUES (2, 'ÁGUIA TINTAS')");
        sql("INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
        sql("INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'TINTAS')");
        const char *produto = "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, CODIGO_FOR, COD_UNIDADE, "
                              "PRECO_CUSTO, PRECO_VENDA) VALUES (?, ?, ?, ?, 'UN', ?, ?)";
        sql(produto, {"A1", "MARTELO", 1, 1, 5.0, 10.0});
        sql(produto, {"B1", "AGUARRÁS", 2, 2, 2.0, 4.0});
        sql(produto, {"C1", "PREGO", 99, 1, 1.0, 2.0});         // a group that is gone
        sql(produto, {"E1", "ESCADA", 1, QVariant(), 50.0, 90.0}); // no supplier
        sql(produto, {"F1", "FITA", 1, 1, 0.0, 3.0});              // no cost
        sql(produto, {"G1", "ÉPOXI", 1, 1, 4.0, 5.0});             // between BUCHA and FITA in Portuguese order

        // March 2024.
        venda(1, QDate(2024, 3, 5), 0, 25, {{"A1", 2, 20, "N"}, {"C1", 1, 5, "N"}});
        venda(2, QDate(2024, 3, 10), 0, 18, {{"A1", 1, 12, "N"}, {"B1", 3, 6, "N"}});
        venda(4, QDate(2024, 3, 12), 0, 3, {{"B1", 1, 3, "S"}});
        venda(3, QDate(2024, 4, 1), 0, 90, {{"A1", 9, 90, "N"}});
        // February 2024: a discount of 10 on 90, and a sale whose discount and total are 0.
        venda(5, QDate(2024, 2, 10), 10, 90, {{"A1", 3, 60, "N"}, {"B1", 2, 40, "N"}});
        venda(6, QDate(2024, 2, 15), 0, 0, {{"A1", 1, 7, "N"}});
        estoque(1, QDate(2024, 3, 7), 1, "E", {{"A1", 5, 4.0, "N"}});
        estoque(2, QDate(2024, 3, 7), 1, "E", {{"A1", 2, 0.0, "N"}});
        estoque(3, QDate(2024, 3, 8), 2, "S", {{"B1", 1, 2.5, "N"}});

        // One supplier's stock documents from November 2024 to November 2025.
        sql(produto, {"D1", "PARAFUSO", 1, 1, 0.5, 1.0});
        sql(produto, {"D2", "PARAFUSO", 1, 1, 0.6, 1.2}); // the same description, another product
        sql(produto, {"001", "ARRUELA", 2, 1, 0.1, 0.2});
        sql(produto, {"1", "BUCHA", 2, 1, 0.3, 0.6});     // not "001"
        estoque(11, QDate(2025, 3, 10), 1, "E", {{"D1", 5, 0.5, "N"}});
        estoque(12, QDate(2025, 3, 20), 1, "E", {{"D1", 3, 0.5, "N"}, {"D2", 4, 0.6, "S"}});
        estoque(13, QDate(2024, 11, 5), 1, "E", {{"D1", 2, 0.5, "N"}});
        estoque(14, QDate(2024, 12, 5), 1, "E", {{"D1", 1, 0.5, "N"}});
        estoque(15, QDate(2025, 1, 5), 1, "E", {{"D1", 6, 0.5, "N"}});
        estoque(16, QDate(2025, 2, 5), 1, "E", {{"001", 7, 0.1, "N"}, {"1", 9, 0.3, "N"}});
        estoque(17, QDate(2025, 11, 5), 1, "E", {{"D1", 10, 0.5, "N"}});
        estoque(18, QDate(2025, 3, 25), 1, "S", {{"D1", 2, 0.5, "N"}});
        estoque(19, QDate(2025, 3, 26), 2, "E", {{"B1", 50, 2.0, "N"}}); // another supplier

        // The cash book of June 2024 (and of July: revenue and a credit on a purchase account).
        const char *conta = "INSERT INTO PLANO_CONTA (ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO, TIPO_LANCAMENTO) "
                            "VALUES (?, ?, ?, ?)";
        int id = 100;
        for (const char *tipo : {"R", "I", "C", "F", "V", "P", "X"}) {
            ++id;
            sql(conta, {id, QStringLiteral("09.%1").arg(id), QStringLiteral("CONTA %1").arg(tipo), QString::fromLatin1(tipo)});
        }
        const char *caixa = "INSERT INTO CAIXA (DATA, DESCRICAO, CREDITO, DEBITO, ID_PLANO_CONTA, COD_PAGAMENTO, "
                            "AUTOMATICO) VALUES (?, 'MOVIMENTO', ?, ?, ?, 1, 'N')";
        const QVariant nada;
        sql(caixa, {QDate(2024, 6, 1), 1000.0, nada, 101});   // the first day counts
        sql(caixa, {QDate(2024, 6, 3), nada, 100.0, 102});
        sql(caixa, {QDate(2024, 6, 4), nada, 300.0, 103});
        sql(caixa, {QDate(2024, 6, 5), nada, 200.0, 104});
        sql(caixa, {QDate(2024, 6, 6), nada, 100.0, 105});
        sql(caixa, {QDate(2024, 6, 30), nada, 100.0, 106});   // the last day counts
        sql(caixa, {QDate(2024, 6, 7), nada, 50.0, 101});     // a debit on revenue: no part
        sql(caixa, {QDate(2024, 6, 8), 70.0, nada, 104});     // a credit on a fixed expense: no part
        sql(caixa, {QDate(2024, 6, 9), 80.0, 90.0, 107});     // another entry type: no part
        sql(caixa, {QDate(2024, 5, 31), 999.0, nada, 101});   // a day before
        sql(caixa, {QDate(2024, 7, 1), nada, 999.0, 104});    // a day after
        sql(caixa, {QDate(2024, 7, 15), 500.0, nada, 101});
        sql(caixa, {QDate(2024, 7, 16), 100.0, nada, 103});   // a credit on purchases is revenue

        definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            ++m_capturado.vezes;
            qel::report::ReportData fixo = d;
            fixo.printedAt = QDateTime(QDate(2024, 4, 2), QTime(8, 15, 0));
            m_capturado.texto = qel::report::textDump(r, fixo);
            if (m_paginas)
                m_capturado.paginas = qel::report::renderPages(r, fixo);
        });
    }

    // ---------------------------------------------------------------- rules

    void statisticsRules_data()
    {
        QTest::addColumn<QString>("itens"); // produto:quantidade:valor, in date order
        QTest::addColumn<QString>("totais"); // quantidade:valor
        QTest::addColumn<QString>("esperado"); // per row: produto quantidade preço %real %quant
        QTest::newRow("one row per product, the last item's price")
            << "A:2:20;B:1:8;A:1:12" << "4:40" << "A 3.0000 12.0000 80.0000 75.0000|B 1.0000 8.0000 20.0000 25.0000";
        QTest::newRow("a product chosen: its shares of the whole period")
            << "A:1:10" << "4:40" << "A 1.0000 10.0000 25.0000 25.0000";
        QTest::newRow("three shares of a third, each to four decimals")
            << "A:1:1;A:1:1;A:1:1" << "3:3" << "A 3.0000 1.0000 99.9999 99.9999";
        QTest::newRow("a zero total gives shares of 0") << "A:0:0;B:0:0" << "0:0"
                                                        << "A 0.0000 0.0000 0.0000 0.0000|B 0.0000 0.0000 0.0000 0.0000";
        QTest::newRow("codes compare exactly") << "001:1:1;1:1:1" << "2:2"
                                               << "001 1.0000 1.0000 50.0000 50.0000|1 1.0000 1.0000 50.0000 50.0000";
    }
    void statisticsRules()
    {
        QFETCH(QString, itens);
        QFETCH(QString, totais);
        QFETCH(QString, esperado);
        EstatisticaRules regras(m(totais.section(':', 0, 0)), m(totais.section(':', 1, 1)));
        for (const QString &texto : itens.split(';')) {
            const QStringList c = texto.split(':');
            ItemEstatistica item;
            item.produto = c[0];
            item.quantidade = m(c[1]);
            item.valor = item.precoVenda = m(c[2]);
            regras.acumular(item);
        }
        QStringList linhas;
        for (const LinhaEstatistica &l : regras.linhas())
            linhas << QStringList{l.produto, t(l.quantidade), t(l.precoVenda), t(l.porcentagemReal),
                                  t(l.porcentagemQuant)}
                          .join(' ');
        QCOMPARE(linhas.join('|'), esperado);
    }

    void monthlyProfitRules_data()
    {
        QTest::addColumn<QString>("itens"); // mês:produto:quantidade:total:custo
        QTest::addColumn<QString>("esperado"); // produto custo qtdAnt qtdAtu totAnt totAtu lucroAnt lucroAtu média
        QTest::newRow("sold only in the compared month")
            << "ANT:A:2:20:6" << "A 6.0000 2.0000 - 20.0000 - 8.0000 - 0.0000";
        QTest::newRow("sold in both months")
            << "ANT:A:2:20:6;ATU:A:4:50:6"
            << "A 6.0000 2.0000 4.0000 20.0000 50.0000 8.0000 26.0000 12.5000";
        QTest::newRow("only in the month of interest, the cost of its first item")
            << "ATU:A:1:10:3;ATU:A:1:12:4" << "A 3.0000 - 2.0000 - 22.0000 - 15.0000 11.0000";
        QTest::newRow("the same month twice gives equal columns")
            << "ANT:A:3:30:7;ATU:A:3:30:7" << "A 7.0000 3.0000 3.0000 30.0000 30.0000 9.0000 9.0000 10.0000";
        QTest::newRow("no quantity: average 0, never a division by zero")
            << "ATU:A:0:10:1" << "A 1.0000 - 0.0000 - 10.0000 - 10.0000 0.0000";
    }
    void monthlyProfitRules()
    {
        QFETCH(QString, itens);
        QFETCH(QString, esperado);
        LucroMensalRules regras;
        for (const QString &texto : itens.split(';')) {
            const QStringList c = texto.split(':');
            ItemMes item;
            item.produto = c[1];
            item.quantidade = m(c[2]);
            item.totalLiquido = m(c[3]);
            item.precoCusto = m(c[4]);
            regras.acumular(c[0] == "ANT" ? Mes::Anterior : Mes::Atual, item);
        }
        QStringList linhas;
        for (const LinhaLucro &l : regras.linhas())
            linhas << QStringList{l.produto, t(l.mediaCusto), t(l.anterior.quantidade), t(l.atual.quantidade),
                                  t(l.anterior.total), t(l.atual.total), t(l.anterior.lucro), t(l.atual.lucro),
                                  t(l.mediaVenda())}
                          .join(' ');
        QCOMPARE(linhas.join('|'), esperado);
    }

    void monthlyProfitLabelAndYear_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("valido");
        QTest::newRow("four digits") << "2024" << true;
        QTest::newRow("two digits") << "24" << false;
        QTest::newRow("blank mask") << "    " << false;
        QTest::newRow("a letter") << "20a4" << false;
        QTest::newRow("empty") << "" << false;
    }
    void monthlyProfitLabelAndYear()
    {
        QFETCH(QString, ano);
        QFETCH(bool, valido);
        QCOMPARE(LucroMensalRules::anoValido(ano), valido);
        QCOMPARE(LucroMensalRules::periodo("3", "2024", "2", "2024"), QStringLiteral("Período : 3/2024 até 2/2024"));
    }

    void supplierMovementRules_data()
    {
        QTest::addColumn<QString>("itens"); // V|C:produto:quantidade:preço, sales first
        QTest::addColumn<QString>("esperado"); // produto prVenda prCompra qtdVenda qtdCompra
        QTest::newRow("bought, not sold") << "C:A:5:3" << "A - 3.0000 - 5.0000";
        QTest::newRow("sold on two days at two prices") << "V:A:1:10;V:A:2:12" << "A 12.0000 - 3.0000 -";
        QTest::newRow("sold and bought")
            << "V:A:1:10;C:B:4:2;C:A:2:6;C:A:1:7" << "A 10.0000 7.0000 1.0000 3.0000|B - 2.0000 - 4.0000";
    }
    void supplierMovementRules()
    {
        QFETCH(QString, itens);
        QFETCH(QString, esperado);
        MovimentacaoRules regras;
        for (const QString &texto : itens.split(';')) {
            const QStringList c = texto.split(':');
            ItemMovimento item;
            item.produto = c[1];
            item.quantidade = m(c[2]);
            item.preco = m(c[3]);
            c[0] == "V" ? regras.venda(item) : regras.compra(item);
        }
        QStringList linhas;
        for (const LinhaMovimento &l : regras.linhas())
            linhas << QStringList{l.produto, t(l.precoVenda), t(l.precoCompra), t(l.qtdVenda), t(l.qtdCompra)}.join(' ');
        QCOMPARE(linhas.join('|'), esperado);
    }

    void breakEven_data()
    {
        QTest::addColumn<QString>("somas"); // R I C F V P
        QTest::addColumn<QString>("porcentagens");
        QTest::addColumn<QString>("rotulo");
        QTest::newRow("the worked example") << "1000 100 300 200 100 100" << "100 10 30 20 10 10"
                                            << "Ponto de Equilíbrio : R$ 600,00";
        QTest::newRow("revenue only") << "1000 0 0 0 0 0" << "100 0 0 0 0 0" << "Ponto de Equilíbrio : R$ 0,00";
        QTest::newRow("no revenue: shares 0, never reached")
            << "0 50 0 20 0 0" << "100 0 0 0 0 0" << "Ponto de Equilíbrio : não atingido no período";
        QTest::newRow("variable costs equal to the revenue")
            << "1000 0 1000 100 0 0" << "100 0 100 10 0 0" << "Ponto de Equilíbrio : não atingido no período";
        QTest::newRow("variable costs above the revenue")
            << "1000 0 1200 100 0 0" << "100 0 120 10 0 0" << "Ponto de Equilíbrio : não atingido no período";
        QTest::newRow("a third, to four decimals") << "3 1 0 1 0 0" << "100 33.3333 0 33.3333 0 0"
                                                   << "Ponto de Equilíbrio : R$ 1,50";
    }
    void breakEven()
    {
        QFETCH(QString, somas);
        QFETCH(QString, porcentagens);
        QFETCH(QString, rotulo);
        const QStringList s = somas.split(' ');
        const PontoEquilibrio pe({m(s[0]), m(s[1]), m(s[2]), m(s[3]), m(s[4]), m(s[5])});
        QStringList lidas, nomes;
        for (const LinhaEquilibrio &l : pe.linhas()) {
            lidas << QString::number(l.porcentagem.toDouble());
            nomes << l.descricao;
        }
        QCOMPARE(lidas.join(' '), porcentagens);
        QCOMPARE(nomes, (QStringList{"RECEITA BRUTA", "IMPOSTOS", "CUSTO DE COMPRAS", "DESPESAS FIXAS",
                                     "DESPESAS VARIAVEIS", "DESPESA PESSOAL"}));
        QCOMPARE(pe.rotulo(), rotulo);
    }

    // ---------------------------------------------------------------- "Totais e Estatísticas"

    void statisticsOfSales()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioTotalEstatistico form;
        form.dtedtDataInicial->setText("01/03/2024");
        form.dtedtDataFinal->setText("31/03/2024");
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        // Period totals 7 units and R$ 43,00 of type N (the product without a group counts there).
        QVERIFY2(texto.contains("A1 | MARTELO | FERRAGENS | R$ 5,00 | R$ 12,00 | 42,857% | 74,419%"), qPrintable(texto));
        QVERIFY(texto.contains("B1 | AGUARRÁS | TINTAS | R$ 2,00 | R$ 6,00 | 42,857% | 13,954%"));
        QVERIFY(!texto.contains("PREGO") && !texto.contains("ESCADA"));
        // Suppliers in Portuguese order: ÁGUIA before ALFA.
        QVERIFY(texto.indexOf("Fornecedor : ÁGUIA TINTAS") < texto.indexOf("Fornecedor : ALFA FERRAGENS"));
        QVERIFY(texto.contains("Período : 01/03/2024 até 31/03/2024   - Ref. as Vendas"));
        golden::comparar(texto, QStringLiteral("reports/expected/estatistico_vendas.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("estatistico"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    void statisticsFilters_data()
    {
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<int>("lancamento");
        QTest::addColumn<QStringList>("contem");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("every item type") << "" << "" << "2" << 0
                                         << QStringList{"B1 | AGUARRÁS | TINTAS | R$ 2,00 | R$ 3,00 | 50,000% | 19,565%"}
                                         << "";
        QTest::newRow("type S only") << "" << "" << "1" << 0
                                     << QStringList{"B1 | AGUARRÁS | TINTAS | R$ 2,00 | R$ 3,00 | 100,000% | 100,000%"}
                                     << "";
        QTest::newRow("an empty type asks for E: nothing") << "" << "" << "" << 0 << QStringList{}
                                                           << "Nada encontrado no período informado! Tecle <ENTER>.";
        QTest::newRow("a product: shares of the supplier's period")
            << "1" << "A1" << "0" << 0 << QStringList{"A1 | MARTELO | FERRAGENS | R$ 5,00 | R$ 12,00 | 75,000% | 86,486%"}
            << "";
        // Entries at the product's cost: 5 + 2 units of A1 and the exit of 1 B1, total 5×7 + 2×1 = 37.
        QTest::newRow("stock documents, every kind")
            << "" << "" << "0" << 1
            << QStringList{"A1 | MARTELO | FERRAGENS | R$ 5,00 | R$ 10,00 | 87,500% | 94,595%",
                           "B1 | AGUARRÁS | TINTAS | R$ 2,00 | R$ 4,00 | 12,500% | 5,405%",
                           "% de Compra (Qtd.) | % de Compra (Real)", "Ref. as Compras"}
            << "";
    }
    void statisticsFilters()
    {
        QFETCH(QString, fornecedor);
        QFETCH(QString, produto);
        QFETCH(QString, tipo);
        QFETCH(int, lancamento);
        QFETCH(QStringList, contem);
        QFETCH(QString, mensagem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportTotalEstatistico relatorio;
        relatorio.ImprimirEstatistico("01/03/2024", "31/03/2024", fornecedor, produto, "", tipo, lancamento);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_capturado.vezes, mensagem.isEmpty() ? 1 : 0);
        for (const QString &linha : contem)
            QVERIFY2(m_capturado.texto.contains(linha), qPrintable(m_capturado.texto));
    }

    void statisticsBadInput_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("blank final date") << "01/03/2024" << "  /  /    "
                                          << "Informe o período corretamente! Tecle <ENTER>";
        QTest::newRow("no such date") << "31/02/2024" << "31/03/2024" << "'31/02/2024' não é uma data válida.";
    }
    void statisticsBadInput()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, mensagem);
        for (bool custo : {false, true}) {
            m_capturado = {};
            qel::msg::ScriptedAnswers boxes;
            TfrmRelatorioTotalEstatistico form;
            form.dtedtDataInicial->setText(inicial);
            form.dtedtDataFinal->setText(final_);
            (custo ? form.btbtnCustoEstoque : form.btbtnImprimir)->click();
            QCOMPARE(boxes.texts(), QStringList{mensagem});
            QCOMPARE(m_capturado.vezes, 0);
        }
    }

    void costOfSold()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioTotalEstatistico form;
        form.dtedtDataInicial->setText("01/03/2024");
        form.dtedtDataFinal->setText("31/03/2024");
        form.btbtnCustoEstoque->click();
        QCOMPARE(m_capturado.vezes, 1);
        // Every item type, no product without group or supplier: A1 3 × 5, B1 4 × 2.
        QVERIFY2(m_capturado.texto.contains("B1 | AGUARRÁS | UN | 2,00 | 4 | 8,00"), qPrintable(m_capturado.texto));
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/custo_venda.txt"));

        m_capturado = {};
        TfrmReportTotalEstatistico relatorio;
        relatorio.ImprimirCustoEstoque("01/03/2024", "31/03/2024", "", "", "2");
        QVERIFY(m_capturado.texto.contains("Grupo : TINTAS"));
        QVERIFY(!m_capturado.texto.contains("Fornecedor :"));
        QVERIFY(!m_capturado.texto.contains("MARTELO"));

        relatorio.ImprimirCustoEstoque("01/05/2024", "31/05/2024", "", "", "");
        QCOMPARE(boxes.texts(), QStringList{"Nada encontrado nos paramêtros informados! Tecle <ENTER>."});
    }

    // ---------------------------------------------------------------- "Lucro Estatístico de Produtos"

    void monthOfSales()
    {
        QStringList itens;
        for (const ItemMes &i : TfrmReportLucroEstatistico::lerMes(m_loja->conexao(), "", "", "", "0", 2, 2024))
            itens << QStringLiteral("%1 %2 %3").arg(i.produto, t(i.quantidade), t(i.totalLiquido));
        itens.sort();
        // 60 and 40 less their shares of the discount of 10 on 90 + 10; the sale of total 0 keeps its item's total.
        QCOMPARE(itens, (QStringList{"A1 1.0000 7.0000", "A1 3.0000 54.0000", "B1 2.0000 36.0000"}));
        QVERIFY(TfrmReportLucroEstatistico::lerMes(m_loja->conexao(), "2", "", "", "0", 3, 2023).isEmpty());
    }

    void profitComparison()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioLucroEstatistico form;
        form.show();
        QCOMPARE(form.mskedtAnoAtual->text(), QString::number(QDate::currentDate().year()));
        form.cmbbxMesAtual->setCurrentIndex(2);
        form.mskedtAnoAtual->setText("2024");
        form.cmbbxMesDesejado->setCurrentIndex(1);
        form.mskedtAnoDesejado->setText("2024");
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        QVERIFY2(texto.contains("Período : 3/2024 até 2/2024"), qPrintable(texto));
        QVERIFY(texto.contains("A1 | MARTELO | R$ 5,00 | R$ 10,67 | 4,00 | 3,00 | R$ 61,00 | R$ 32,00 | R$ 41,00 | R$ 17,00"));
        golden::comparar(texto, QStringLiteral("reports/expected/lucro_comparativo.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("lucro-comparativo"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(!m_capturado.paginas.pages.isEmpty());
        const QSizeF folha = m_capturado.paginas.pages.first().size;
        QVERIFY(folha.width() > folha.height()); // landscape
    }

    void profitComparisonCases_data()
    {
        QTest::addColumn<QStringList>("meses"); // mês atual, ano atual, mês desejado, ano desejado
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("contem");
        QTest::newRow("the same month twice gives equal columns")
            << QStringList{"3", "2024", "3", "2024"} << ""
            << QStringList{"A1 | MARTELO | R$ 5,00 | R$ 10,67 | 3,00 | 3,00 | R$ 32,00 | R$ 32,00 | R$ 17,00 | R$ 17,00"};
        QTest::newRow("sold only in the compared month: no current values, average 0")
            << QStringList{"4", "2024", "3", "2024"} << ""
            << QStringList{"B1 | AGUARRÁS | R$ 2,00 | R$ 0,00 | 3,00 | R$ 6,00 | R$ 0,00",
                           "A1 | MARTELO | R$ 5,00 | R$ 10,00 | 3,00 | 9,00 | R$ 32,00 | R$ 90,00 | R$ 17,00 | R$ 45,00"};
        QTest::newRow("a year of two digits") << QStringList{"3", "24", "2", "2024"}
                                              << "Informe o ano corretamente! Tecle <ENTER>." << QStringList{};
        QTest::newRow("a blank year") << QStringList{"3", "2024", "2", "    "}
                                      << "Informe o ano corretamente! Tecle <ENTER>." << QStringList{};
        QTest::newRow("nothing sold") << QStringList{"3", "2023", "2", "2023"}
                                      << "Nada encontrado no período informado! Tecle <ENTER>." << QStringList{};
    }
    void profitComparisonCases()
    {
        QFETCH(QStringList, meses);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, contem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportLucroEstatistico relatorio;
        relatorio.ImprimirComparativo(meses[0], meses[1], meses[2], meses[3], "", "", "", "0");
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_capturado.vezes, mensagem.isEmpty() ? 1 : 0);
        for (const QString &linha : contem)
            QVERIFY2(m_capturado.texto.contains(linha), qPrintable(m_capturado.texto));
    }

    void profitByProduct()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioLucroEstatistico form;
        form.cmbedtCodigoFornecedor->codigo->setText("1");
        form.BitBtn1->click();
        QCOMPARE(m_capturado.vezes, 1);
        // Cost 0: a markup of 100 and the whole price as profit; the product of a missing group is left out.
        QVERIFY2(m_capturado.texto.contains("F1 | FITA | UN | 0,00 | 3,00 | 100,00 | 3,00"), qPrintable(m_capturado.texto));
        QVERIFY(!m_capturado.texto.contains("PREGO") && !m_capturado.texto.contains("AGUARRÁS"));
        QVERIFY(m_capturado.texto.indexOf("BUCHA") < m_capturado.texto.indexOf("ÉPOXI"));
        QVERIFY(m_capturado.texto.indexOf("ÉPOXI") < m_capturado.texto.indexOf("FITA"));
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/lucro_produtos.txt"));

        TfrmReportLucroEstatistico relatorio;
        relatorio.ImprimirPorProduto("", "NAO EXISTE", "");
        QCOMPARE(boxes.texts(), QStringList{"Nada encontrado no período informado! Tecle <ENTER>."});
    }

    // ---------------------------------------------------------------- "Movimentação por Fornecedor"

    void movementItems()
    {
        const auto texto = [](const QList<ItemMovimento> &itens) {
            QStringList linhas;
            for (const ItemMovimento &i : itens)
                linhas << QStringLiteral("%1 %2 %3").arg(i.produto, t(i.quantidade), t(i.preco));
            return linhas.join('|');
        };
        const QDate ini(2024, 3, 1), fim(2024, 3, 31);
        // In date order; the product without a supplier never comes.
        QCOMPARE(texto(TfrmReportMovimentacaoFornecedor::lerVendas(m_loja->conexao(), ini, fim, "", "0")),
                 QStringLiteral("A1 2.0000 10.0000|C1 1.0000 5.0000|A1 1.0000 12.0000|B1 3.0000 2.0000"));
        // Two documents of one day in key order; no price: the product's cost; an exit counts too.
        QCOMPARE(texto(TfrmReportMovimentacaoFornecedor::lerCompras(m_loja->conexao(), ini, fim, "", "0")),
                 QStringLiteral("A1 5.0000 4.0000|A1 2.0000 5.0000|B1 1.0000 2.5000"));
        QCOMPARE(texto(TfrmReportMovimentacaoFornecedor::lerVendas(m_loja->conexao(), ini, fim, "2", "2")),
                 QStringLiteral("B1 3.0000 2.0000|B1 1.0000 3.0000"));
    }

    void supplierMovement()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioMovimentacaoFornecedor form;
        form.dtedtDataInicial->setText("01/03/2024");
        form.dtedtDataFinal->setText("31/03/2024");
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        QVERIFY2(texto.contains("A1 | MARTELO | R$ 5,00 | R$ 12,00 | 7,000 | 3,000"), qPrintable(texto));
        QVERIFY(texto.contains("C1 | PREGO | R$ 5,00 | 1,000"));
        QVERIFY(!texto.contains("ESCADA"));
        golden::comparar(texto, QStringLiteral("reports/expected/movimentacao_fornecedor.txt"));
    }

    void supplierMovementCases_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("contem");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("bought, not sold") << "07/03/2024" << "08/03/2024" << "" << "0"
                                          << QStringList{"A1 | MARTELO | R$ 5,00 | 7,000", "B1 | AGUARRÁS | R$ 2,50 | 1,000"}
                                          << "";
        QTest::newRow("one supplier, every type") << "01/03/2024" << "31/03/2024" << "2" << "2"
                                                  << QStringList{"B1 | AGUARRÁS | R$ 2,50 | R$ 3,00 | 1,000 | 4,000"}
                                                  << "";
        QTest::newRow("an empty type asks for E") << "01/03/2024" << "31/03/2024" << "" << "" << QStringList{}
                                                  << "Nada encontrado no período informado! Tecle <ENTER>.";
        QTest::newRow("no such date") << "01/03/2024" << "32/03/2024" << "" << "0" << QStringList{}
                                      << "'32/03/2024' não é uma data válida.";
    }
    void supplierMovementCases()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, fornecedor);
        QFETCH(QString, tipo);
        QFETCH(QStringList, contem);
        QFETCH(QString, mensagem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportMovimentacaoFornecedor relatorio;
        relatorio.Imprimir(inicial, final_, fornecedor, tipo);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_capturado.vezes, mensagem.isEmpty() ? 1 : 0);
        for (const QString &linha : contem)
            QVERIFY2(m_capturado.texto.contains(linha), qPrintable(m_capturado.texto));
        if (fornecedor == "2")
            QVERIFY(!m_capturado.texto.contains("ALFA"));
        if (inicial == "07/03/2024")
            QVERIFY(!m_capturado.texto.contains("PREGO"));
    }

    // ---------------------------------------------------------------- "Ponto de Equilíbrio"

    void breakEvenReport()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioPontoEquilibrio form;
        form.dtedtDataInicial->setText("01/06/2024");
        form.dtedtDataFinal->setText("30/06/2024");
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        QVERIFY2(texto.contains("RECEITA BRUTA | 100,00% | R$ 1.000,00"), qPrintable(texto));
        QVERIFY(texto.contains("Ponto de Equilíbrio : R$ 600,00"));
        golden::comparar(texto, QStringLiteral("reports/expected/ponto_equilibrio.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("ponto-equilibrio"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    void breakEvenCases_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<QString>("exibir");
        QTest::addColumn<QStringList>("contem");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("revenue and a credit on purchases, no costs")
            << "02/07/2024" << "31/07/2024" << "0"
            << QStringList{"RECEITA BRUTA | 100,00% | R$ 600,00", "DESPESAS FIXAS | 0,00% | R$ 0,00",
                           "Ponto de Equilíbrio : R$ 0,00"}
            << "";
        QTest::newRow("no revenue: never reached") << "01/01/2023" << "31/12/2023" << "0"
                                                    << QStringList{"IMPOSTOS | 0,00% | R$ 0,00",
                                                                   "Ponto de Equilíbrio : não atingido no período"}
                                                    << "";
        QTest::newRow("fixed costs without revenue") << "01/07/2024" << "01/07/2024" << "0"
                                                 << QStringList{"Ponto de Equilíbrio : não atingido no período"} << "";
        QTest::newRow("by quantity changes the captions only")
            << "01/06/2024" << "30/06/2024" << "1"
            << QStringList{"Demonstrativo por Quantidade", "Demonstração de Resultados | Porcentagem | Quantidade",
                           "CUSTO DE COMPRAS | 30,00% | R$ 300,00", "Ponto de Equilíbrio : R$ 600,00"}
            << "";
        QTest::newRow("a final date before the initial") << "30/06/2024" << "01/06/2024" << "0"
                                                         << QStringList{"Ponto de Equilíbrio : não atingido no período"}
                                                         << "";
        QTest::newRow("no such date") << "00/06/2024" << "30/06/2024" << "0" << QStringList{}
                                      << "'00/06/2024' não é uma data válida.";
    }
    void breakEvenCases()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(QString, exibir);
        QFETCH(QStringList, contem);
        QFETCH(QString, mensagem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportPontoEquilibrio relatorio;
        relatorio.Imprimir(inicial, final_, exibir);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_capturado.vezes, mensagem.isEmpty() ? 1 : 0);
        for (const QString &linha : contem)
            QVERIFY2(m_capturado.texto.contains(linha), qPrintable(m_capturado.texto));
    }

    // ---------------------------------------------------------------- "Lucro por Produto e Fornecedor"

    // March 2024: MARTELO bought at 4,00 and at 0,00 (its profit % is then 100),
    // AGUARRÁS from the other supplier at 2,50.
    void profitByProductAndSupplier()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioLucroProdutoFornecedor form;
        form.show();
        form.dtedtDataInicial->setText("01/03/2024");
        form.dtedtDataFinal->setText("31/03/2024");
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/lucro_produto_fornecedor.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("lucro-produto-fornecedor"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));

        m_capturado = {};
        form.cmbedtCodigoFornecedor->codigo->setText("2");
        QVERIFY(form.consultarCodigo(*form.cmbedtCodigoFornecedor));
        form.dtedtDataInicial->setText("01/01/2020");
        form.dtedtDataFinal->setText("31/01/2020");
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts(), QStringList{"Nada encontrado no período informado! Tecle <ENTER>."});
        QCOMPARE(m_capturado.vezes, 0);
    }

    // ---------------------------------------------------------------- "Listagem Preço X Estoque"

    // Group 2: the book stock the stock documents left, valued at cost and sale price.
    void priceAndStockListing()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioProdutoEstoqueXPreco form;
        form.show();
        QCOMPARE(form.rdgrpOrdem->checkedId(), 1);
        form.cmbedtCodigoGrupo->codigo->setText("2");
        QVERIFY(form.consultarCodigo(*form.cmbedtCodigoGrupo));
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/preco_estoque.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("preco-estoque"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));

        m_capturado = {};
        form.rdgrpExibirSomente->button(2)->setChecked(true); // no product of the group is blocked
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts(), QStringList{"Não existem dados sobre os parametros informados! Tecle <ENTER>."});
        QCOMPARE(m_capturado.vezes, 0);
    }

    // ---------------------------------------------------------------- "Inventário de Estoque de Produtos"

    void stockInventory_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("by description") << 0 << "2" << "inventario_descricao.txt";
        // Entries first: a product with entries and exits can print on two lines.
        QTest::newRow("by entries") << 2 << "2" << "inventario_entradas.txt";
        QTest::newRow("normal items") << 0 << "0" << "inventario_normais.txt";
    }
    void stockInventory()
    {
        QFETCH(int, ordem);
        QFETCH(QString, tipo);
        QFETCH(QString, esperado);
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioInventarioEstoqueProduto form;
        form.show();
        QCOMPARE(form.edtTipo->text(), QStringLiteral("0"));
        form.chckbxDesdeInicio->click();
        QCOMPARE(form.dtedtDataInicial->date(), QDate(2000, 1, 1));
        form.chckbxDesdeInicio->click();
        QVERIFY(!form.dtedtDataInicial->date().isValid());
        form.dtedtDataInicial->setText("01/03/2024");
        form.dtedtDataFinal->setText("31/03/2024");
        form.rdgrpOrdem->button(ordem)->setChecked(true);
        form.edtTipo->setText(tipo);
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/") + esperado);
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, esperado.chopped(4));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    // A product whose sales and stock exits of the period sum alike keeps
    // both rows: the three selects are joined without dropping equal rows.
    void stockInventoryKeepsEqualSalesAndExits()
    {
        // The rows go again: the other reports list every product.
        const auto limpar = qScopeGuard([this] {
            sql("DELETE FROM ITEM_VENDA WHERE ID_CONTROLE = 9101");
            sql("DELETE FROM VENDA WHERE ID_CONTROLE = 9101");
            sql("DELETE FROM ITEM_ESTOQUE_PRODUTO WHERE ID_ESTOQUE = 9102");
            sql("DELETE FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE = 9102");
            sql("DELETE FROM PRODUTO WHERE ID_PRODUTO = 'INV1'");
        });
        sql("INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, CODIGO_FOR, COD_UNIDADE, PRECO_CUSTO, "
            "PRECO_VENDA) VALUES ('INV1', 'INVENTARIADO', 1, 1, 'UN', 1, 2)");
        venda(9101, QDate(2019, 5, 10), 0, 10, {{"INV1", 5.0, 10.0, "N"}});
        estoque(9102, QDate(2019, 5, 11), 1, "S", {{"INV1", 5.0, 1.0, "N"}});
        const relatorios::Selecao selecao = TfrmReportInventarioEstoqueProduto::consulta(
            QDate(2019, 5, 1), QDate(2019, 5, 31), QStringLiteral("INV1"), {}, 0, QStringLiteral("2"));
        double saidas = 0;
        int linhas = 0;
        relatorios::lerLinhas(m_loja->conexao(), selecao, [&](const fb::ResultSet &linha) {
            ++linhas;
            saidas += linha.value(2).toDouble();
        });
        QCOMPARE(linhas, 2);
        QCOMPARE(saidas, 10.0);
    }

    void stockInventoryBlankDate()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioInventarioEstoqueProduto form;
        form.show();
        form.dtedtDataInicial->clear();
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).endsWith(QStringLiteral("não é uma data válida.")), qPrintable(boxes.texts().at(0)));
        QCOMPARE(m_capturado.vezes, 0);
    }

    // ---------------------------------------------------------------- "Balanço de Produtos"

    void productBalance_data()
    {
        QTest::addColumn<bool>("detalhado");
        QTest::addColumn<bool>("positivo");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("plain by code") << false << false << 0 << 0 << "balanco.txt";
        // Grouping only sorts: by group description, then the chosen column, one flat list.
        QTest::newRow("positive, by group") << false << true << 3 << 1 << "balanco_positivo_grupo.txt";
        QTest::newRow("detailed") << true << false << 3 << 0 << "balanco_detalhado.txt";
    }
    void productBalance()
    {
        QFETCH(bool, detalhado);
        QFETCH(bool, positivo);
        QFETCH(int, ordem);
        QFETCH(int, agrupar);
        QFETCH(QString, esperado);
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioBalancoProduto form;
        form.show();
        form.rdgrpOrdem->button(ordem)->setChecked(true);
        form.rdgrpAgrupar->button(agrupar)->setChecked(true);
        form.chckbxDetalhado->setChecked(detalhado);
        form.chckbxEstoquePositivo->setChecked(positivo);
        // Stock above zero for three products of both groups (the fixture has none), for this print only.
        if (positivo)
            sql("UPDATE PRODUTO SET ESTOQUE_CONTABIL = 3 WHERE ID_PRODUTO IN ('001', 'E1', 'D1')");
        form.btbtnImprimir->click();
        if (positivo)
            sql("UPDATE PRODUTO SET ESTOQUE_CONTABIL = NULL WHERE ID_PRODUTO IN ('001', 'E1', 'D1')");
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/") + esperado);
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, esperado.chopped(4));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    void productsBelowMinimum()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioBalancoProduto form;
        form.show();
        form.BitBtn1->click();
        QCOMPARE(boxes.texts(), QStringList{"Nada encontrado nos dados informados. Tecle <ENTER>."});
        QCOMPARE(m_capturado.vezes, 0);
        boxes.clear();
        sql("UPDATE PRODUTO SET ESTOQUE_MINIMO = 100 WHERE ID_PRODUTO IN ('A1', 'B1')");
        form.rdgrpOrdem->button(2)->setChecked(true); // "Locação": sorted by a column it does not print
        form.BitBtn1->click();
        sql("UPDATE PRODUTO SET ESTOQUE_MINIMO = NULL WHERE ID_PRODUTO IN ('A1', 'B1')");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/balanco_abaixo_minimo.txt"));
    }

    // ---------------------------------------------------------------- "Compras por Período"

    void purchasesByPeriod_data()
    {
        QTest::addColumn<int>("agrupar");
        QTest::addColumn<int>("exibir");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("by note") << 0 << 0 << 0 << "compras_periodo_nota.txt";
        QTest::newRow("by supplier") << 1 << 0 << 0 << "compras_periodo_fornecedor.txt";
        QTest::newRow("entries, NB") << 0 << 1 << 2 << "compras_periodo_entrada_nb.txt";
    }
    void purchasesByPeriod()
    {
        QFETCH(int, agrupar);
        QFETCH(int, exibir);
        QFETCH(int, tipo);
        QFETCH(QString, esperado);
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCompraPeriodo form;
        form.show();
        form.dtedtDataInicial->setText("01/03/2025");
        form.dtedtDataFinal->setText("31/03/2025");
        form.rdgrpAgrupar->button(agrupar)->setChecked(true);
        form.rdgrpExibir->button(exibir)->setChecked(true);
        form.rdgrpTipo->button(tipo)->setChecked(true);
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/") + esperado);
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, esperado.chopped(4));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
    }

    // Two suppliers' notes of one number: two documents, two headers, each
    // with its own supplier and items.
    void purchasesByPeriodKeepsNotesOfOneNumberApart()
    {
        const auto limpar = qScopeGuard([this] {
            sql("DELETE FROM ITEM_ESTOQUE_PRODUTO WHERE ID_ESTOQUE IN (9201, 9202)");
            sql("DELETE FROM ESTOQUE_PRODUTO WHERE ID_ESTOQUE IN (9201, 9202)");
        });
        estoque(9201, QDate(2018, 7, 2), 1, "E", {{"A1", 1.0, 5.0, "N"}});
        estoque(9202, QDate(2018, 7, 3), 2, "E", {{"B1", 2.0, 2.0, "N"}});
        sql("UPDATE ESTOQUE_PRODUTO SET NUM_NOTA = '777' WHERE ID_ESTOQUE IN (9201, 9202)");
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCompraPeriodo form;
        form.show();
        form.dtedtDataInicial->setText("01/07/2018");
        form.dtedtDataFinal->setText("31/07/2018");
        form.rdgrpAgrupar->button(0)->setChecked(true);
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 1);
        const QString texto = m_capturado.texto;
        QCOMPARE(texto.count(QStringLiteral("Nº Nota : 777")), 2);
        const qsizetype alfa = texto.indexOf(QStringLiteral("ALFA FERRAGENS"));
        const qsizetype aguia = texto.indexOf(QStringLiteral("ÁGUIA TINTAS"));
        QVERIFY2(alfa >= 0 && aguia >= 0, qPrintable(texto));
        // Each document's item lies under its own header.
        QVERIFY(texto.indexOf(QStringLiteral("MARTELO"), alfa) < aguia);
        QVERIFY(texto.indexOf(QStringLiteral("AGUARRÁS"), aguia) > aguia);
    }

    void purchasesByPeriodEmptyAndBadPeriod()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCompraPeriodo form;
        form.show();
        form.dtedtDataInicial->setText("01/01/2020");
        form.dtedtDataFinal->setText("31/01/2020");
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts(), QStringList{"Não existem compras sobre os parametros informados! Tecle <ENTER>."});
        boxes.clear();
        form.dtedtDataInicial->clear();
        form.btbtnImprimir->click();
        QCOMPARE(boxes.texts(), QStringList{"Informe o período corretamente! Tecle <ENTER>"});
        QCOMPARE(m_capturado.vezes, 0);
    }

    // ---------------------------------------------------------------- "Compras por Fornecedor"

    void monthlyPurchases()
    {
        m_capturado = {};
        m_paginas = true;
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCompraPorFornecedor form;
        form.show();
        QCOMPARE(form.rxspnedtAno->value(), QDate::currentDate().year());
        QVERIFY(form.grpbxPeriodo->isEnabled() && !form.grpbxAno->isEnabled());
        form.dtedtDataInicial->setText("01/11/2024");
        form.dtedtDataFinal->setText("28/02/2025");
        form.cmbedtCodigoFornecedor->codigo->setText("1");
        QVERIFY(form.consultarCodigo(*form.cmbedtCodigoFornecedor));
        form.btbtnImprimir->click();
        m_paginas = false;
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        // Across the year end; "001" and "1" apart, by description.
        QVERIFY2(texto.contains("ARRUELA | 0 | 7 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 7"), qPrintable(texto));
        QVERIFY(texto.contains("BUCHA | 0 | 9 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 9"));
        QVERIFY(texto.contains("PARAFUSO | 6 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 2 | 1 | 9"));
        QVERIFY(texto.contains("Período : 01/11/2024 até 28/02/2025 | ALFA FERRAGENS | Exibir : ENTRADA"));
        golden::comparar(texto, QStringLiteral("reports/expected/compras_fornecedor.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, QStringLiteral("compras-fornecedor"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        const QSizeF folha = m_capturado.paginas.pages.first().size;
        QVERIFY(folha.width() > folha.height()); // landscape
        // No statement of the report makes a table.
        QCOMPARE(shopsql::scalar(m_loja->conexao(),
                                 "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'CONS'")
                     .toInt(),
                 0);
    }

    void monthlyPurchasesCases_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<int>("lancamento");
        QTest::addColumn<int>("exibir");
        QTest::addColumn<QStringList>("linhas"); // the product lines, in print order
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("two documents of March add up; two products of one description")
            << "0" << "01/03/2025" << "" << 0 << 0
            << QStringList{"PARAFUSO | 0 | 0 | 8 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 8",
                           "PARAFUSO | 0 | 0 | 4 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 4",
                           "Total Geral : | 0 | 0 | 12 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 12"}
            << "";
        QTest::newRow("the whole year, whatever the dates hold")
            << "1" << "01/03/2025" << "" << 0 << 0
            << QStringList{"Ano : 2025", "ARRUELA | 0 | 7 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 7",
                           "BUCHA | 0 | 9 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 9",
                           "PARAFUSO | 6 | 0 | 8 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 10 | 0 | 24",
                           "PARAFUSO | 0 | 0 | 4 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 4"}
            << "";
        QTest::newRow("exits") << "1" << "" << "" << 0 << 1
                               << QStringList{"Exibir : SAÍDA",
                                              "PARAFUSO | 0 | 0 | 2 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 2"}
                               << "";
        QTest::newRow("NB: items without invoice") << "0" << "01/03/2025" << "" << 2 << 0
                                                   << QStringList{"PARAFUSO | 0 | 0 | 4 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 4"}
                                                   << "";
        QTest::newRow("a group") << "1" << "" << "2" << 0 << 0
                                 << QStringList{"ARRUELA | 0 | 7", "BUCHA | 0 | 9"} << "";
        QTest::newRow("a group without products") << "1" << "" << "9" << 0 << 0 << QStringList{}
                                                  << "Nada encontrado nos dados informados! Tecle <ENTER>.";
        QTest::newRow("no such date") << "0" << "31/02/2025" << "" << 0 << 0 << QStringList{}
                                      << "'31/02/2025' não é uma data válida.";
    }
    void monthlyPurchasesCases()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, inicial);
        QFETCH(QString, grupo);
        QFETCH(int, lancamento);
        QFETCH(int, exibir);
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportCompraPorFornecedor relatorio;
        relatorio.Imprimir(tipo, inicial, "31/03/2025", "1", "ALFA FERRAGENS", grupo, "2025", lancamento, exibir);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        QCOMPARE(m_capturado.vezes, mensagem.isEmpty() ? 1 : 0);
        qsizetype desde = 0;
        for (const QString &linha : linhas) {
            const qsizetype onde = m_capturado.texto.indexOf(linha, desde);
            QVERIFY2(onde >= 0, qPrintable(linha + "\n" + m_capturado.texto));
            desde = onde + linha.size();
        }
        if (grupo == "2")
            QVERIFY(!m_capturado.texto.contains("PARAFUSO"));
    }

    void monthlyPurchasesStatement()
    {
        const Selecao s = TfrmReportCompraPorFornecedor::consulta(false, QDate(2025, 1, 1), QDate(2025, 3, 31), 0, "1",
                                                                 "2", 2, 1);
        const QStringList partes = s.sql.split(" UNION ALL ");
        QCOMPARE(partes.size(), 12);
        for (int mes = 1; mes <= 12; ++mes) {
            const QString &parte = partes.at(mes - 1);
            QVERIFY2(parte.contains(QStringLiteral("EXTRACT(MONTH FROM E.DATA) = %1").arg(mes)), qPrintable(parte));
            for (const char *condicao : {"E.DATA between :DataIni and :DataFim", "E.CODIGO_FOR = :FORNECEDOR",
                                         "P.COD_GRUPO = :GRUPO", "E.TIPO_ESTOQUE = :EXIBIR", "I.TIPO = :TIPO"})
                QVERIFY2(parte.contains(QLatin1String(condicao)), qPrintable(parte));
        }
        QVERIFY(!s.sql.contains("CREATE", Qt::CaseInsensitive) && !s.sql.contains("DROP", Qt::CaseInsensitive));
        QCOMPARE(s.parametros.size(), 6);
    }

    void monthlyPurchasesChecks()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioCompraPorFornecedor form;
        form.show();
        form.btbtnImprimir->click(); // no supplier
        form.cmbedtCodigoFornecedor->codigo->setText("1");
        form.btbtnImprimir->click(); // "Por Período" without dates
        form.rdgrpTipo->button(1)->click();
        QVERIFY(!form.grpbxPeriodo->isEnabled() && form.grpbxAno->isEnabled());
        form.rxspnedtAno->setValue(2023);
        form.btbtnImprimir->click(); // a year without documents
        QCOMPARE(boxes.texts(), (QStringList{"Informe o fornecedor corretamente! Tecle <ENTER>.",
                                             "Informe o período corretamente! Tecle <ENTER>",
                                             "Nada encontrado nos dados informados! Tecle <ENTER>."}));
        QCOMPARE(m_capturado.vezes, 0);
    }

    void codeLookups_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("statistics, supplier") << "estatistico" << "fornecedor" << "Fornecedor não encontrado! Verifique.";
        QTest::newRow("statistics, group") << "estatistico" << "grupo" << "Grupo do produto não encontrado! Verifique.";
        QTest::newRow("statistics, product") << "estatistico" << "produto" << "Produto não encontrado! Informe corretamente.";
        QTest::newRow("monthly profit, supplier") << "lucro" << "fornecedor" << "Fornecedor não encontrado! Verifique.";
        QTest::newRow("monthly profit, group") << "lucro" << "grupo" << "Grupo do produto não encontrado! Verifique.";
        QTest::newRow("movement, supplier") << "movimentacao" << "fornecedor" << "Fornecedor não encontrado! Verifique.";
        QTest::newRow("purchases, supplier") << "compras" << "fornecedor"
                                             << "Fornecedor não encontrado! Informe corretamente.";
        QTest::newRow("purchases, group") << "compras" << "grupo" << "Grupo não encontrado! Informe corretamente.";
    }
    void codeLookups()
    {
        QFETCH(QString, form);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioTotalEstatistico estatistico;
        TfrmRelatorioLucroEstatistico lucro;
        TfrmRelatorioMovimentacaoFornecedor movimentacao;
        TfrmRelatorioCompraPorFornecedor compras;
        const QHash<QString, relatorios::TfrmRelatorioBase *> forms{
            {"estatistico", &estatistico}, {"lucro", &lucro}, {"movimentacao", &movimentacao}, {"compras", &compras}};
        relatorios::TfrmRelatorioBase *base = forms.value(form);
        const QString nome = QStringLiteral("cmbedtCodigo") + campo.left(1).toUpper() + campo.mid(1);
        CampoCodigo *codigo = nullptr;
        for (auto *c : base->findChildren<CampoCodigo *>())
            if (c->codigo->objectName() == nome || c->objectName() == nome)
                codigo = c;
        QVERIFY2(codigo, qPrintable(nome));
        codigo->codigo->setText("999");
        QVERIFY(!base->consultarCodigo(*codigo));
        QCOMPARE(boxes.texts(), QStringList{mensagem});
    }

    // ---------------------------------------------------------------- the menu

    void commandsOpenTheirForms()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), relatorios::registrarRelatorios);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        const auto fechar = [](relatorios::TfrmRelatorioBase &f) { f.btbtnFechar->click(); };
        driver.quando<TfrmRelatorioTotalEstatistico>(fechar)
            .quando<TfrmRelatorioLucroEstatistico>(fechar)
            .quando<TfrmRelatorioMovimentacaoFornecedor>(fechar)
            .quando<TfrmRelatorioPontoEquilibrio>(fechar)
            .quando<TfrmRelatorioCompraPorFornecedor>(fechar);
        for (const char *comando : {"relatorios.gerenciais.totaisEstatisticas", "relatorios.gerenciais.lucroEstatistico",
                                    "relatorios.gerenciais.movimentacaoFornecedor",
                                    "relatorios.gerenciais.pontoEquilibrio", "relatorios.gerenciais.compras.porFornecedor"})
            janela.executarComando(QLatin1String(comando));
        QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(", ")));
        QVERIFY(driver.inesperados().isEmpty());
        QCOMPARE(respostas.texts(), QStringList()); // no "Função ainda não disponível."
    }

    void cleanupTestCase()
    {
        definirVisualizador({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestEstatisticas)
#include "tst_estatisticas.moc"
