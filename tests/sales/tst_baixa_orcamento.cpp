// The day's sales totals ("Movimento > Consulta de Venda"): the totals per
// payment form over fixed-point amounts, the day's sales with their sum and
// count, Ctrl+E and the second column, "Vendas Realizadas" with its three text
// blocks, the lines of a sale, the booklet and its template.

#include "VendaTeste.h"

#include "app/untPrincipal.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/BaixaOrcamentoRules.h"
#include "sales/balcao/untControleBaixaOrcamento.h"
#include "sales/Vendas.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"
#include "util/untBiblioteca.h"

#include <QAction>
#include <QPushButton>
#include <QtTest>

using namespace qel::report;
using qel::Money;
using shopsql::run;
using Totais = QList<vendas::TotalPagamento>;

namespace {

Money m(double valor)
{
    return Money::fromDouble(valor);
}

struct Linha {
    qint64 venda;
    qint64 forma;
    double desconto;
    double total;
    QString tipo;
};

} // namespace

Q_DECLARE_METATYPE(QList<Linha>)

class TestBaixaOrcamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_cartao = 0;
    int m_mista = 0;    // 60 "N" + 40 "S", discount 10
    int m_orcamento = 0;
    int m_duasFormas = 0;
    struct Mostrado {
        Report relatorio;
        QString texto;
        PageList paginas;
    };
    QList<Mostrado> m_mostrados;

    int venda(const QDate &dia, int forma, int forma2, double desconto, const QString &status,
              const QList<QPair<double, QString>> &linhas, int cliente, int usuario)
    {
        fb::Connection &db = m_loja->conexao();
        double soma = 0;
        for (const auto &l : linhas)
            soma += l.first;
        vendateste::Venda v;
        v.cliente = cliente;
        v.usuario = usuario;
        v.pagamento1 = forma;
        v.pagamento2 = forma2;
        v.desconto = desconto;
        v.total = soma - desconto;
        v.status = status;
        v.data = dia;
        const int n = vendateste::venda(db, v);
        int i = 0;
        for (const auto &l : linhas) {
            vendateste::item(db, n, QStringLiteral("P1"), QStringLiteral("ITEM %1").arg(++i), 1, l.first);
            if (l.second != QLatin1String("N"))
                run(db, "UPDATE ITEM_VENDA SET TIPO = ? WHERE ID_CONTROLE = ? AND DESCRICAO_PROD = ?",
                    {l.second, n, QStringLiteral("ITEM %1").arg(i)});
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        vendateste::empresa(db);
        vendateste::produto(db, QStringLiteral("P1"), QStringLiteral("PRODUTO UM"));
        const int usuario = vendateste::usuario(db, QStringLiteral("MARIA"));
        const int cliente = vendateste::cliente(db, QStringLiteral("JOSÉ DA SILVA"));
        m_cartao = vendateste::formaPagamento(db, QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM ATÉ DOZE VEZES"));
        const QDate dia(2024, 3, 15);
        m_mista = venda(dia, 1, 0, 10, QStringLiteral("FINALIZADO"), {{60, "N"}, {40, "S"}}, cliente, usuario);
        m_orcamento = venda(dia, 1, 0, 0, QStringLiteral("ORÇAMENTO"), {{25, "N"}}, cliente, usuario);
        m_duasFormas = venda(dia, m_cartao, 1, 0, QStringLiteral("ABERTO"), {{50, "N"}}, cliente, usuario);
        venda(dia.addDays(1), 1, 0, 0, QStringLiteral("FINALIZADO"), {{999, "N"}}, cliente, usuario);
        vendateste::receber(db, m_mista, cliente, QDate(2024, 4, 15), 45);
        vendateste::receber(db, m_mista, cliente, QDate(2024, 5, 15), 45);
        vendateste::configurar({{Chave::RelatoriosPasta, QStringLiteral("sem-modelos")}});
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            m_mostrados.append({r, textDump(r, d), renderPages(r, d)});
            const QString pdf = testkit::arquivoTemporario(QStringLiteral("impresso-%1.pdf").arg(m_mostrados.size()));
            QCOMPARE(exportReport(r, d, ExportFormat::Pdf, pdf), QString());
        });
    }

    void cleanupTestCase() { relatorios::definirVisualizador({}); }

    void init() { m_mostrados.clear(); }

    // "Valor Total" the lines "N", "Valor Total 2" the others; a discount
    // once, split by the weight of each kind, the second taking the rest.
    void totals_data()
    {
        QTest::addColumn<QList<Linha>>("linhas");
        QTest::addColumn<double>("valor1");
        QTest::addColumn<double>("valor2");
        QTest::newRow("all N, discount 10") << QList<Linha>{{1, 1, 10, 60, "N"}, {1, 1, 10, 40, "N"}} << 90.0 << 0.0;
        QTest::newRow("one 40 S line") << QList<Linha>{{1, 1, 10, 60, "N"}, {1, 1, 10, 40, "S"}} << 54.0 << 36.0;
        QTest::newRow("all S") << QList<Linha>{{1, 1, 10, 100, "S"}} << 0.0 << 90.0;
        QTest::newRow("type not N counts as second") << QList<Linha>{{1, 1, 0, 7, ""}} << 0.0 << 7.0;
        QTest::newRow("rest to the second") << QList<Linha>{{1, 1, 1, 1, "N"}, {1, 1, 1, 2, "S"}} << 0.6667 << 1.3333;
        QTest::newRow("two sales, one form")
            << QList<Linha>{{1, 1, 10, 100, "N"}, {2, 1, 5, 20, "S"}, {2, 1, 5, 30, "N"}} << 117.0 << 18.0;
        QTest::newRow("lines of nothing, discount 5") << QList<Linha>{{1, 1, 5, 0, "N"}} << -5.0 << 0.0;
        QTest::newRow("amounts at four decimals") << QList<Linha>{{1, 1, 0, 0.10005, "N"}, {1, 1, 0, 0.2, "N"}}
                                                  << 0.3 << 0.0;
    }
    void totals()
    {
        QFETCH(QList<Linha>, linhas);
        QFETCH(double, valor1);
        QFETCH(double, valor2);
        vendas::TotalPagamentos totais;
        for (const Linha &l : linhas)
            totais.adicionarLinha(l.venda, l.forma, QStringLiteral("DINHEIRO"), m(l.desconto), m(l.total), l.tipo);
        const Totais t = totais.totais();
        QCOMPARE(t.size(), 1);
        QCOMPARE(t.first().VALOR1, m(valor1));
        QCOMPARE(t.first().VALOR2, m(valor2));
    }

    // The three blocks, exactly; the second totals only when shown.
    void textBlocks()
    {
        const Totais totais{{3, QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM ATÉ DOZE VEZES"), m(1234.5), m(0)},
                            {1, QStringLiteral("DINHEIRO"), m(79), m(36)}};
        vendas::TextosPagamento t = vendas::textosPagamento(totais, true);
        QCOMPARE(t.qrmmPagamento, (QStringList{"Forma de Pagamento                    ",
                                               "--------------------------------------------------",
                                               "CARTÃO DE CRÉDITO PARCELADO EM",
                                               "DINHEIRO                      "}));
        QCOMPARE(t.qrmmValores, (QStringList{"       Total 1", "-----------------------",
                                             "R$                       1.234,50", "R$                          79,00"}));
        QCOMPARE(t.qrmmValores1, (QStringList{"      Total 2", "-----------------------",
                                              "R$                           0,00", "R$                          36,00"}));
        t = vendas::textosPagamento(totais, false);
        QCOMPARE(t.qrmmValores1, (QStringList{"      Total 2", "-----------------------"}));
        QCOMPARE(t.qrmmValores.size(), 4);
    }

    // A day with a mixed sale, a counter quote and a sale of two payment
    // forms: all three listed, counted and summed; each under its first form.
    void dayOfSales()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleBaixaOrcamento form;
        form.show();
        QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
        form.dtedtDataInicial->setDate(QDate(2024, 3, 15));
        form.btbtnLocalizar->click();
        QVERIFY(caixas.texts().isEmpty());
        QCOMPARE(form.clntdtstItens().recordCount(), 3);
        QCOMPARE(form.crrncedtTotalOrcamento->value(), Money::fromWhole(3));
        QCOMPARE(form.crrncedtTotal->value(), m(90 + 25 + 50));
        ds::ClientDataSet &p = form.clntdtstPagamento();
        QCOMPARE(p.recordCount(), 2);
        QStringList linhas;
        for (p.first(); !p.eof(); p.next())
            linhas << QStringLiteral("%1 %2 %3")
                          .arg(p.fieldByName("DESCRICAO").asString())
                          .arg(p.fieldByName("VALOR1").asMoney().toDouble())
                          .arg(p.fieldByName("VALOR2").asMoney().toDouble());
        // The whole 60-character description is kept in memory.
        QCOMPARE(linhas, (QStringList{"CARTÃO DE CRÉDITO PARCELADO EM ATÉ DOZE VEZES 50 0", "DINHEIRO 79 36"}));
        QVERIFY(!form.MostrarTotal2);
        const int coluna2 = p.fieldByName("VALOR2").index();
        QVERIFY(form.dbgrdPagamento->isColumnHidden(coluna2));
        testkit::compararComEsperado(form, QStringLiteral("sales/expected/TfrmControleBaixaOrcamento.txt"));
        testkit::capturar(form, QStringLiteral("TfrmControleBaixaOrcamento"),
                          {form.dbgrdItens, form.dbgrdPagamento, form.crrncedtTotal});

        // Ctrl+E shows the second column and the printout its block.
        QTest::keyClick(form.dbgrdItens, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(form.MostrarTotal2);
        QVERIFY(!form.dbgrdPagamento->isColumnHidden(coluna2));
        form.btbtnImprimir->click();
        QCOMPARE(m_mostrados.size(), 1);
        const Report &r = m_mostrados.first().relatorio;
        QCOMPARE(r.title, QStringLiteral("Vendas Realizadas"));
        QCOMPARE(r.variables.value("qrmmValores1").toString(),
                 QStringLiteral("      Total 2\n-----------------------\nR$                           0,00\n"
                                "R$                          36,00"));
        QCOMPARE(r.variables.value("qrmmPagamento").toString().section('\n', 2, 2),
                 QStringLiteral("CARTÃO DE CRÉDITO PARCELADO EM"));
        const QString texto = m_mostrados.first().texto;
        for (const QString &esperado : {QStringLiteral("15/03/2024"), QStringLiteral("Qtd. Orç.:"), QStringLiteral("3"),
                                        QStringLiteral("R$ 165,00"), QStringLiteral("JOSÉ DA SILVA"),
                                        QString::number(m_orcamento)})
            QVERIFY2(texto.contains(esperado), qPrintable(esperado + QStringLiteral(" em\n") + texto));
        const QStringList falhas = testkit::falhasDeLayout(m_mostrados.first().paginas, QStringLiteral("baixa"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        QVERIFY(!testkit::paginaPdf(testkit::arquivoTemporario(QStringLiteral("impresso-1.pdf"))).isNull());

        // A second Ctrl+E hides it again; the third block keeps only its heading.
        QTest::keyClick(form.dbgrdItens, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(!form.MostrarTotal2);
        QVERIFY(form.dbgrdPagamento->isColumnHidden(coluna2));
        form.btbtnImprimir->click();
        QCOMPARE(m_mostrados.size(), 2);
        QCOMPARE(m_mostrados.last().relatorio.variables.value("qrmmValores1").toString(),
                 QStringLiteral("      Total 2\n-----------------------"));
    }

    // The buttons answer Enter when they have the focus, as Space.
    void enterOnTheFocusedButton()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleBaixaOrcamento form;
        form.show();
        form.dtedtDataInicial->setDate(QDate(2024, 3, 15));
        form.dtedtDataInicial->setFocus();
        QTest::keyClick(form.dtedtDataInicial, Qt::Key_Return); // only moves on
        QVERIFY(!form.clntdtstItens().isActive() || form.clntdtstItens().recordCount() == 0);
        form.btbtnLocalizar->setFocus();
        QTest::keyClick(form.btbtnLocalizar, Qt::Key_Return);
        QCOMPARE(form.clntdtstItens().recordCount(), 3);
        form.btbtnImprimir->setFocus();
        QTest::keyClick(form.btbtnImprimir, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(m_mostrados.size(), 1);
        QVERIFY(caixas.texts().isEmpty());
        form.btbtnFechar->setFocus();
        QTest::keyClick(form.btbtnFechar, Qt::Key_Return);
        QVERIFY(!form.isVisible());
    }

    // Nothing that day: the message, and the grids keep what they showed.
    void emptyDay()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleBaixaOrcamento form;
        form.show();
        form.btbtnImprimir->click(); // nothing read: nothing printed
        QVERIFY(m_mostrados.isEmpty());
        form.dtedtDataInicial->setDate(QDate(2024, 3, 15));
        form.btbtnLocalizar->click();
        form.dtedtDataInicial->setDate(QDate(2024, 3, 20));
        form.btbtnLocalizar->click();
        QCOMPARE(caixas.texts(), QStringList{"Nada encontrado no período informado! Tecle <ENTER>."});
        QCOMPARE(form.clntdtstItens().recordCount(), 3);
        QCOMPARE(form.clntdtstPagamento().recordCount(), 2);
        QCOMPARE(form.crrncedtTotalOrcamento->value(), Money::fromWhole(3));

        // An empty or impossible date reads nothing.
        caixas.clear();
        DefinirAvisoErro([](const QString &mensagem) { qel::msg::error(mensagem); });
        form.dtedtDataInicial->setText(QStringLiteral("  /  /    "));
        form.btbtnLocalizar->click();
        form.dtedtDataInicial->setText(QStringLiteral("31/02/2024"));
        form.btbtnLocalizar->click();
        QCOMPARE(caixas.texts(), QStringList{"Data Inválida"});
        QCOMPARE(form.clntdtstItens().recordCount(), 3);
    }

    // A double click lists the sale's lines in the quick search, with the number bound.
    void linesOfASale()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleBaixaOrcamento form;
        form.show();
        form.dtedtDataInicial->setDate(QDate(2024, 3, 15));
        form.btbtnLocalizar->click();
        QVERIFY(form.clntdtstItens().locate("ID_CONTROLE", m_mista));
        testkit::FormDriver driver;
        QString titulo;
        QStringList tipos;
        QStringList textos;
        driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &f) {
            titulo = f.windowTitle();
            for (int r = 0; r < f.resultado().rowCount(); ++r)
                tipos << f.resultado().valueText(r, f.resultado().fieldIndex("TIPO"));
            // Money with two decimals, the quantity with three.
            for (const char *campo : {"VALOR_UNITARIO", "QUANTIDADE", "TOTAL_UNITARIO", "DESCONTO_UNITARIO"})
                textos << f.resultado().displayText(0, f.resultado().fieldIndex(QLatin1String(campo)));
            f.reject();
        });
        form.dbgrdItensDblClick();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Itens de Venda Nº %1").arg(m_mista));
        QCOMPARE(tipos, (QStringList{"N", "S"}));
        QCOMPARE(textos, (QStringList{"60,00", "1,000", "60,00", "0,00"}));
    }

    // "Imprimir Carnê": the booklet of the sale under the cursor; its menu
    // item opens the template in the designer.
    void booklet()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleBaixaOrcamento form;
        form.show();
        form.dtedtDataInicial->setDate(QDate(2024, 3, 15));
        form.btbtnLocalizar->click();
        QVERIFY(form.clntdtstItens().locate("ID_CONTROLE", m_mista));
        form.btbtnCarne->click();
        QCOMPARE(m_mostrados.size(), 1);
        QVERIFY2(m_mostrados.first().texto.contains(QStringLiteral("45,00")), qPrintable(m_mostrados.first().texto));

        testkit::FormDriver driver;
        QString titulo;
        driver.quando<qel::report::ReportDesigner>([&](qel::report::ReportDesigner &d) {
            titulo = d.windowTitle();
            static_cast<QDialog &>(d).reject();
        });
        form.mniEditarCarne->trigger();
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.contains(QStringLiteral("Carne.fr3")), qPrintable(titulo));
    }

    // "Movimento > Consulta de Venda" opens it.
    void menuCommand()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<TfrmControleBaixaOrcamento>([&](TfrmControleBaixaOrcamento &f) {
            titulo = f.windowTitle();
            f.btbtnFechar->click();
        });
        qel::msg::ScriptedAnswers caixas;
        janela.executarComando(QStringLiteral("movimento.consultaVenda"));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Controle de Baixa de Vendas"));
    }
};

QTEST_MAIN(TestBaixaOrcamento)
#include "tst_baixa_orcamento.moc"
