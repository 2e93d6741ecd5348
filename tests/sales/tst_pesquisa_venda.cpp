// The advanced sales search (the counter's F9): the conditions of its two
// queries on a seeded database, the period and status remembered in
// "GridPesquisa.ini", the product filter and its blue lines, locating typed
// text literally, the date edits refusing impossible dates, and the number
// handed back.

#include "VendaTeste.h"

#include "kit/cadastro/CampoPesquisa.h"
#include "kit/search/GradePesquisa.h"
#include "kit/search/PeriodoPesquisa.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/PesquisaVendaRules.h"
#include "sales/balcao/untPesquisaAvancadaOrcamento.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using shopsql::run;

namespace {

void sair(QWidget *caixa)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caixa, &evento);
}

QString ini()
{
    return ArquivoPrograma(QStringLiteral("GridPesquisa.ini"));
}

// The sale numbers the search lists, in its order.
QList<int> listadas(TfrmPesquisaAvancadaOrcamento &form)
{
    QList<int> numeros;
    const search::SearchGrid &linhas = form.vendas().linhas();
    const int campo = linhas.fieldIndex(QStringLiteral("ID_CONTROLE"));
    for (int r = 0; r < linhas.rowCount(); ++r)
        numeros << linhas.value(r, campo).toInt();
    return numeros;
}

} // namespace

class TestPesquisaVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_cliente = 0;
    int m_usuario = 0;

    int venda(int numero, const QDate &data, const QString &status, const QStringList &produtos, int cliente = 0)
    {
        vendateste::Venda v;
        v.numero = numero;
        v.cliente = cliente ? cliente : m_cliente;
        v.usuario = m_usuario;
        v.data = data;
        v.status = status;
        v.total = 10.0 * produtos.size();
        const int n = vendateste::venda(m_loja->conexao(), v);
        for (const QString &p : produtos)
            vendateste::item(m_loja->conexao(), n, p, QStringLiteral("PRODUTO ") + p, 1, 10);
        return n;
    }

    // The form with the fields as given, searched.
    void pesquisar(TfrmPesquisaAvancadaOrcamento &form, const QString &inicio, const QString &fim, int status,
                   const QString &produto)
    {
        form.dtedtDataInicial->setText(inicio);
        form.dtedtDataFinal->setText(fim);
        form.selecionarStatus(status);
        form.cmbedtCodigoProduto->setText(produto);
        form.Pesquisar();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        DefinirAvisoErro([](const QString &m) { qel::msg::error(m); });
        m_usuario = vendateste::usuario(db, QStringLiteral("MARIA"));
        m_cliente = vendateste::cliente(db, QStringLiteral("JOSÉ DA SILVA"));
        for (const char *p : {"P1", "P2", "P3", "000123"})
            vendateste::produto(db, QLatin1String(p), QStringLiteral("PRODUTO ") + QLatin1String(p));
        const QDate m(2024, 3, 1);
        venda(101, m, QStringLiteral("FINALIZADO"), {"P1", "P2"});
        venda(102, m.addDays(9), QStringLiteral("ABERTO"), {"P2"});
        venda(103, m.addDays(19), QStringLiteral("ORÇAMENTO"), {"P1", "000123", "P3"});
        venda(104, QDate(2024, 2, 1), QStringLiteral("FINALIZADO"), {"P1"});
        venda(105, m.addDays(4), QStringLiteral("FINALIZADO"), {}); // no lines: never listed
        const int apagado = vendateste::cliente(db, QStringLiteral("CLIENTE APAGADO"));
        venda(106, m.addDays(5), QStringLiteral("FINALIZADO"), {"P1"}, apagado);
        run(db, "DELETE FROM CLIENTE WHERE CODIGO_CLI = ?", {apagado}); // nor a sale whose customer is gone
        venda(107, QDate(2023, 12, 31), QStringLiteral("ABERTO"), {"000123"});
    }

    void init() { QFile::remove(ini()); }

    // Period only when both dates are given; status and product as parameters.
    void conditions_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QList<int>>("vendas");
        const QString i = QStringLiteral("01/03/2024"), f = QStringLiteral("31/03/2024"), b = QStringLiteral("  /  /    ");
        QTest::newRow("period, all") << i << f << 0 << "" << QList<int>{103, 102, 101};
        QTest::newRow("period, open") << i << f << 1 << "" << QList<int>{102};
        QTest::newRow("period, finished") << i << f << 2 << "" << QList<int>{101};
        QTest::newRow("period, quotes") << i << f << 3 << "" << QList<int>{103};
        QTest::newRow("period, all, P1") << i << f << 0 << "P1" << QList<int>{103, 101};
        QTest::newRow("period, finished, P1") << i << f << 2 << "P1" << QList<int>{101};
        QTest::newRow("end cleared, all") << i << b << 0 << "" << QList<int>{103, 102, 101, 104, 107};
        QTest::newRow("start cleared, finished") << b << f << 2 << "" << QList<int>{101, 104};
        QTest::newRow("none, quotes") << b << b << 3 << "" << QList<int>{103};
        QTest::newRow("none, all, P1") << b << b << 0 << "P1" << QList<int>{103, 101, 104};
        QTest::newRow("none, open, P1") << b << b << 1 << "P1" << QList<int>{};
        QTest::newRow("none, open, 000123") << b << b << 1 << "000123" << QList<int>{107};
    }
    void conditions()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, status);
        QFETCH(QString, produto);
        QFETCH(QList<int>, vendas);
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        pesquisar(form, inicio, fim, status, produto);
        QCOMPARE(listadas(form), vendas);
        // The lines shown are those of the sale under the cursor, all of them.
        if (!vendas.isEmpty()) {
            const int esperadas = shopsql::scalar(m_loja->conexao(),
                                                  "SELECT COUNT(*) FROM ITEM_VENDA WHERE ID_CONTROLE = ?",
                                                  {vendas.first()})
                                      .toInt();
            QCOMPARE(form.itens().rowCount(), esperadas);
        }
        QVERIFY(caixas.texts().isEmpty());
    }

    void rulesText()
    {
        const vendas::ConsultaPesquisaVenda c =
            vendas::montarPesquisaVenda({QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 3, "P'1"});
        QVERIFY(c.valida && c.periodo);
        // Values only as parameters: nothing typed is in the text.
        QVERIFY(!c.sqlVendas.contains(QStringLiteral("P'1")));
        QCOMPARE(c.parametros.value("pProduto").toString(), QStringLiteral("P'1"));
        QCOMPARE(c.parametros.value("pStatus").toString(), QStringLiteral("ORÇAMENTO"));
        QCOMPARE(c.parametros.value("pDataIni").toDate(), QDate(2024, 3, 1));
        QVERIFY(!vendas::montarPesquisaVenda({QStringLiteral("31/02/2024"), QStringLiteral("31/03/2024"), 0, {}}).valida);
        QVERIFY(!vendas::montarPesquisaVenda({QStringLiteral("  /  /    "), QStringLiteral("32/13/2024"), 0, {}}).valida);
    }

    // First use: the last 30 days and "Todas"; after closing the same come back.
    void rememberedSearch()
    {
        qel::msg::ScriptedAnswers caixas;
        {
            TfrmPesquisaAvancadaOrcamento form;
            form.show();
            QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate().addDays(-30));
            QCOMPARE(form.dtedtDataFinal->date(), QDate::currentDate());
            QCOMPARE(form.statusSelecionado(), 0);
            form.dtedtDataInicial->setText(QStringLiteral("01/03/2024"));
            form.dtedtDataFinal->setText(QStringLiteral("31/03/2024"));
            form.selecionarStatus(3);
            form.btbtnFechar->click();
            QVERIFY(form.NumeroVenda.isEmpty());
        }
        QCOMPARE(IniFile::read(ini(), QStringLiteral("PESQUISA_ORCAMENTO"), QStringLiteral("data_ini")),
                 QStringLiteral("01/03/2024"));
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        QCOMPARE(form.dtedtDataInicial->text(), QStringLiteral("01/03/2024"));
        QCOMPARE(form.dtedtDataFinal->text(), QStringLiteral("31/03/2024"));
        QCOMPARE(form.statusSelecionado(), 3);
        QCOMPARE(listadas(form), QList<int>{103}); // searched when shown
        QVERIFY(caixas.texts().isEmpty());
    }

    // Any of the three unreadable resets all three.
    void unreadableMemory_data()
    {
        QTest::addColumn<QString>("dataIni");
        QTest::addColumn<QString>("dataFim");
        QTest::addColumn<QString>("status");
        QTest::newRow("status not a number") << "01/03/2024" << "31/03/2024" << "x";
        QTest::newRow("status past the items") << "01/03/2024" << "31/03/2024" << "4";
        QTest::newRow("impossible start") << "31/02/2024" << "31/03/2024" << "2";
        QTest::newRow("blank end") << "01/03/2024" << "  /  /    " << "2";
        QTest::newRow("missing end") << "01/03/2024" << "" << "2";
    }
    void unreadableMemory()
    {
        QFETCH(QString, dataIni);
        QFETCH(QString, dataFim);
        QFETCH(QString, status);
        IniFile arquivo(ini());
        arquivo.setValue(QStringLiteral("PESQUISA_ORCAMENTO"), QStringLiteral("data_ini"), dataIni);
        if (!dataFim.isEmpty())
            arquivo.setValue(QStringLiteral("PESQUISA_ORCAMENTO"), QStringLiteral("data_fim"), dataFim);
        arquivo.setValue(QStringLiteral("PESQUISA_ORCAMENTO"), QStringLiteral("status"), status);
        QVERIFY(arquivo.save());
        const vendas::PeriodoPesquisaVenda p = vendas::periodoInicialPesquisaVenda(
            search::lerPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrcamento)), QDate(2024, 5, 10));
        QCOMPARE(p.inicial, QDate(2024, 4, 10));
        QCOMPARE(p.final_, QDate(2024, 5, 10));
        QCOMPARE(p.status, 0);
    }

    // Only sales holding the product, every line of each, its lines blue; a
    // zero-filled code typed as it is stored.
    void productFilter()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        pesquisar(form, QStringLiteral("  /  /    "), QStringLiteral("  /  /    "), 0, {});
        QCOMPARE(form.cmbedtCodigoProduto->maxLength(), 27);
        form.cmbedtCodigoProduto->setText(QStringLiteral("000123"));
        sair(form.cmbedtCodigoProduto);
        QCOMPARE(form.edtDescricaoProduto->text(), QStringLiteral("PRODUTO 000123"));
        QCOMPARE(listadas(form), (QList<int>{103, 107}));
        form.vendas().definirLinhaAtual(0);
        QCOMPARE(form.itens().rowCount(), 3);
        QAbstractItemModel *linhas = form.dbgrdItens->model();
        QStringList azuis, pretas;
        for (int r = 0; r < linhas->rowCount(); ++r) {
            const QString codigo = linhas->index(r, 0).data().toString();
            const QColor cor = linhas->index(r, 2).data(Qt::ForegroundRole).value<QColor>();
            (cor == QColor(Qt::blue) ? azuis : pretas) << codigo;
            if (cor != QColor(Qt::blue))
                QCOMPARE(cor, QColor(Qt::black));
        }
        QCOMPARE(azuis, QStringList{"000123"});
        QCOMPARE(pretas.size(), 2);
        // Moving to another sale shows its lines, without asking the database.
        form.vendas().definirLinhaAtual(1);
        QCOMPARE(form.itens().rowCount(), 1);
        testkit::capturar(form, QStringLiteral("TfrmPesquisaAvancadaOrcamento"),
                          {form.dbgrdDados, form.dbgrdItens, form.dtedtDataInicial, form.rdgrpStatus});

        // A code that names no product: the message, the focus back, nothing listed.
        form.cmbedtCodigoProduto->setText(QStringLiteral("NAO EXISTE"));
        sair(form.cmbedtCodigoProduto);
        QCOMPARE(caixas.texts(), QStringList{"Produto não encontrado! Informe corretamente."});
        QVERIFY(form.edtDescricaoProduto->text().isEmpty());
        QCOMPARE(listadas(form), QList<int>{});
    }

    // The lines show "Desconto" as "%,0.00" and the amounts with two decimals.
    void lineFormats()
    {
        run(m_loja->conexao(), "UPDATE ITEM_VENDA SET DESCONTO_UNITARIO = 10, ACRESCIMO_UNITARIO = 0 WHERE ID_CONTROLE = 102");
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        pesquisar(form, QStringLiteral("  /  /    "), QStringLiteral("  /  /    "), 1, {});
        const int venda = int(listadas(form).indexOf(102));
        QVERIFY(venda >= 0);
        form.vendas().definirLinhaAtual(venda);
        QCOMPARE(form.itens().rowCount(), 1);
        QAbstractItemModel *linhas = form.dbgrdItens->model();
        QStringList textos;
        for (int coluna = 3; coluna < 8; ++coluna)
            textos << linhas->index(0, coluna).data().toString();
        QCOMPARE(textos, (QStringList{"10,00", "1", "%10,00", "0,00", "10,00"}));
        run(m_loja->conexao(), "UPDATE ITEM_VENDA SET DESCONTO_UNITARIO = 0 WHERE ID_CONTROLE = 102");
    }

    void controls()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Pesquisa Avançada de Orçamentos"));
        testkit::compararComEsperado(form, QStringLiteral("sales/expected/TfrmPesquisaAvancadaOrcamento.txt"));
        QStringList titulos;
        for (int c = 0; c < form.dbgrdDados->model()->columnCount(); ++c)
            titulos << form.dbgrdDados->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Nº Orç.", "Data Emissão", "Hora", "Status", "Finalizado", "Nome do Cliente",
                                       "Vendedor", "Valor Total"}));
    }

    // Typed text is compared literally: quotes, "%" and "_" are plain characters.
    void literalLocate_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nome");
        QTest::newRow("quote") << "O'BRIEN" << "O'BRIEN SILVA";
        QTest::newRow("percent") << "50%" << "50% DESCONTO";
        QTest::newRow("underscore") << "A_B" << "A_B COMERCIO";
    }
    void literalLocate()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nome);
        fb::Connection &db = m_loja->conexao();
        // Newer sales of names a wildcard would take first.
        const QStringList nomes = {"O BRIEN", "50 X", "A B X", "O'BRIEN SILVA", "50% DESCONTO", "A_B COMERCIO"};
        static bool semeado = false;
        if (!semeado) {
            semeado = true;
            for (int i = 0; i < nomes.size(); ++i)
                venda(200 + i, QDate(2025, 1, 20 - i), QStringLiteral("ABERTO"), {"P1"},
                      vendateste::cliente(db, nomes.at(i)));
        }
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        pesquisar(form, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 0, {});
        QCOMPARE(form.vendas().quantidade(), 6);
        form.vendas().selecionarColuna(5);
        form.edtTextoPesquisa->setText(texto);
        QCOMPARE(form.vendas().valor(QStringLiteral("NOME_CLI")).toString(), nome);

        // "Pesquisar" locates the same and clears the text; the row stays.
        form.edtTextoPesquisa->clear();
        form.vendas().definirLinhaAtual(0);
        form.edtTextoPesquisa->blockSignals(true);
        form.edtTextoPesquisa->setText(texto);
        form.edtTextoPesquisa->blockSignals(false);
        form.btbtnPesquisar->click();
        QVERIFY(form.edtTextoPesquisa->text().isEmpty());
        QCOMPARE(form.vendas().valor(QStringLiteral("NOME_CLI")).toString(), nome);

        // In the grid a letter or sign locates the text again, a digit does not.
        form.edtTextoPesquisa->blockSignals(true);
        form.edtTextoPesquisa->setText(texto);
        form.edtTextoPesquisa->blockSignals(false);
        form.vendas().definirLinhaAtual(0);
        QTest::keyClick(form.dbgrdDados, Qt::Key_7);
        QCOMPARE(form.vendas().linhaAtual(), 0);
        QTest::keyClick(form.dbgrdDados, Qt::Key_X);
        QCOMPARE(form.vendas().valor(QStringLiteral("NOME_CLI")).toString(), nome);
    }

    // A title click sorts by its column and makes it the one searched.
    void titleSort()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        pesquisar(form, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 0, {});
        form.dbgrdDados->clickTitle(0);
        QCOMPARE(listadas(form), (QList<int>{101, 102, 103}));
        QCOMPARE(form.vendas().colunaSelecionada(), 0);
        form.edtTextoPesquisa->setText(QStringLiteral("103"));
        QCOMPARE(form.vendas().valor(QStringLiteral("ID_CONTROLE")).toInt(), 103);
        QCOMPARE(form.itens().rowCount(), 3);
    }

    // An impossible date is refused when left and nothing else changes; the
    // search does not run with it.
    void impossibleDate()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrcamento form;
        form.show();
        pesquisar(form, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 0, QStringLiteral("P1"));
        const QList<int> antes = listadas(form);
        QCOMPARE(antes, (QList<int>{103, 101}));
        form.dtedtDataInicial->setText(QStringLiteral("31/02/2024"));
        sair(form.dtedtDataInicial);
        QCOMPARE(caixas.texts(), QStringList{"Data Inválida"});
        form.m_status->button(2)->click();
        QCOMPARE(listadas(form), antes);
        QCOMPARE(form.dtedtDataFinal->text(), QStringLiteral("31/03/2024"));
        QCOMPARE(form.cmbedtCodigoProduto->text(), QStringLiteral("P1"));
        QCOMPARE(form.dtedtDataInicial->text(), QStringLiteral("31/02/2024"));
    }

    // "Selecionar" (Enter, double click) hands the sale under the cursor back to the counter.
    void selectHandsNumberBack()
    {
        qel::msg::ScriptedAnswers caixas;
        QVERIFY(search::gravarPeriodoPesquisa(QStringLiteral("PESQUISA_ORCAMENTO"), QStringLiteral("01/03/2024"),
                                             QStringLiteral("31/03/2024"), 0));
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaAvancadaOrcamento>([](TfrmPesquisaAvancadaOrcamento &f) {
            f.vendas().definirLinhaAtual(1);
            QTest::keyClick(f.dbgrdDados, Qt::Key_Return);
        });
        QCOMPARE(vendas::PesquisarVendaAvancada(nullptr), qint64(102));
        QVERIFY(driver.cumprido());
        driver.quando<TfrmPesquisaAvancadaOrcamento>([](TfrmPesquisaAvancadaOrcamento &f) { f.btbtnFechar->click(); });
        QCOMPARE(vendas::PesquisarVendaAvancada(nullptr), qint64(0));
        // Nothing listed: "Selecionar" closes without a number.
        driver.quando<TfrmPesquisaAvancadaOrcamento>([](TfrmPesquisaAvancadaOrcamento &f) {
            f.selecionarStatus(1);
            f.cmbedtCodigoProduto->setText(QStringLiteral("P3"));
            f.Pesquisar();
            f.btbtnSelecionar->click();
        });
        QCOMPARE(vendas::PesquisarVendaAvancada(nullptr), qint64(0));
        QVERIFY(driver.cumprido());
    }
};

QTEST_MAIN(TestPesquisaVenda)
#include "tst_pesquisa_venda.moc"
