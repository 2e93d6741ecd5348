// The container-return voucher: the entry form in sale mode (loaded when the
// focus leaves the number, the numbers stored with the original-value check)
// and in free mode, its messages, the printed voucher against its expected
// text and on paper, and the menu command that opens it.

#include "VendaTeste.h"

#include "app/untPrincipal.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "sales/impressao/untControleImpressaoComprovante.h"
#include "sales/Vendas.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/JanelaPrincipal.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "support/WidgetDump.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QPushButton>
#include <QtTest>

using namespace qel::report;
using C = Chave;

namespace {

// The focus leaves a box for the next control, as Tab or Enter does.
void sair(QWidget *caixa)
{
    QFocusEvent evento(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(caixa, &evento);
}

} // namespace

class TestComprovante : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_venda = 0;       // two voucher products and one other
    int m_semProduto = 0;  // no voucher product
    struct Impresso {
        QString texto;
        PageList paginas;
    };
    QList<Impresso> m_impressos;

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        vendateste::empresa(db);
        vendateste::produto(db, "H1", "HERBICIDA GLIFOSATO 20L", true, "BOMBONA PLÁSTICA 20 L", "SIM");
        vendateste::produto(db, "I1", "INSETICIDA PÓ 1KG", true, "SACO PAPEL 1 KG", "NAO");
        vendateste::produto(db, "P1", "PÁ DE BICO", false);
        const int usuario = vendateste::usuario(db, "MARIA");
        const int cliente = vendateste::cliente(db, "JOSÉ DA SILVA", "RUA DO CAFÉ, 10", "CENTRO", "UBERLÂNDIA", "MG",
                                                "38400-100");
        vendateste::Venda v;
        v.cliente = cliente;
        v.usuario = usuario;
        v.total = 310;
        m_venda = vendateste::venda(db, v);
        vendateste::item(db, m_venda, "P1", "PÁ DE BICO", 1, 30);
        vendateste::item(db, m_venda, "I1", "INSETICIDA PÓ 1KG", 4, 20);
        vendateste::item(db, m_venda, "H1", "HERBICIDA GLIFOSATO 20L", 2, 100);
        m_semProduto = vendateste::venda(db, v);
        vendateste::item(db, m_semProduto, "P1", "PÁ DE BICO", 1, 30);
        vendateste::configurar({{C::ImpressoraVerComprovante, "S"}, {C::ImpressoraGeraComprovante, "S"}});
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            m_impressos.append({textDump(r, d), renderPages(r, d)});
            const QString pdf = testkit::arquivoTemporario(QStringLiteral("comprovante.pdf"));
            QCOMPARE(exportReport(r, d, ExportFormat::Pdf, pdf), QString());
        });
    }

    void init() { m_impressos.clear(); }

    void controls()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleImpressaoComprovante form;
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("Controle de Impressão de Comprovante"));
        QCOMPARE(form.cmbEstado->currentText(), QStringLiteral("MG"));
        QCOMPARE(form.cmbEstado->count(), 28);
        QCOMPARE(form.edtNotaFiscal->maxLength(), 10);
        QCOMPARE(form.edtReceita->maxLength(), 15);
        QCOMPARE(form.edtNome->maxLength(), 80);
        testkit::compararComEsperado(form, QStringLiteral("sales/expected/TfrmControleImpressaoComprovante.txt"));
        form.CarregarVenda(QString::number(m_venda));
        testkit::capturar(form, QStringLiteral("TfrmControleImpressaoComprovante"),
                          {form.edtNumeroVenda, form.edtNome, form.dbgrdItens, form.btnImprimir});
    }

    // A sale without voucher products, or a number that is no number: the
    // message, the box emptied.
    void saleNotLoaded_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("no voucher product") << QString::number(m_semProduto);
        QTest::newRow("not a whole number") << "12A";
        QTest::newRow("no such sale") << "987654";
    }
    void saleNotLoaded()
    {
        QFETCH(QString, numero);
        TfrmControleImpressaoComprovante form;
        form.show();
        qel::msg::ScriptedAnswers caixas;
        form.edtNumeroVenda->setText(numero);
        sair(form.edtNumeroVenda);
        QCOMPARE(caixas.texts(), QStringList{"Orçamento não encontrado ou não existe produtos para gerar comprovante! "
                                             "Tecle <ENTER>."});
        QCOMPARE(form.edtNumeroVenda->text(), QString());
        QVERIFY(!form.clntdtstItens().isActive());
    }

    // Sale mode: loaded when the focus leaves the number; "&Imprimir" stores
    // both numbers and prints the sale's voucher products as stored.
    void saleMode()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleImpressaoComprovante form;
        form.NumeroVenda = QString::number(m_venda);
        form.show();
        QCOMPARE(form.edtNumeroVenda->text(), QString::number(m_venda));
        QCOMPARE(form.edtNome->text(), QString()); // not loaded before the focus leaves
        sair(form.edtNumeroVenda);
        QCOMPARE(form.edtDataEmissao->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(form.edtNome->text(), QStringLiteral("JOSÉ DA SILVA"));
        QCOMPARE(form.edtInscricao->text(), QStringLiteral("123.456.789-09"));
        QCOMPARE(form.edtCep->text().remove(u'-'), QStringLiteral("38400100"));
        QCOMPARE(form.clntdtstItens().recordCount(), 2);
        QTest::keyClicks(form.edtReceita, QStringLiteral("rec-2024/000123456"));
        QTest::keyClicks(form.edtNotaFiscal, QStringLiteral("nf-12345678"));
        QCOMPARE(form.edtNotaFiscal->text(), QStringLiteral("NF-1234567"));
        QCOMPARE(form.edtReceita->text(), QStringLiteral("REC-2024/000123"));
        // A row added in sale mode shows in the grid, but the voucher prints the sale as stored.
        QTest::keyClicks(form.edtCodigo, QStringLiteral("h1")); // typed in capitals
        sair(form.edtCodigo);
        form.edtQuantidade->setValue(qel::Money::fromWhole(9));
        form.btnAdicionar->click();
        QCOMPARE(form.clntdtstItens().recordCount(), 3);

        form.btnImprimir->click();
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(m_impressos.size(), 1);
        golden::comparar(m_impressos.first().texto, QStringLiteral("sales/expected/comprovante_venda.txt"));
        const QStringList falhas = testkit::falhasDeLayout(m_impressos.first().paginas, QStringLiteral("comprovante"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        const QString pdf = testkit::textoPdf(testkit::arquivoTemporario(QStringLiteral("comprovante.pdf")));
        QVERIFY2(pdf.contains(QStringLiteral("COMPROVANTE DE DEVOLUÇÃO DE EMBALAGEM VAZIA DE AGROTÓXICO E AFIM")),
                 qPrintable(pdf));
        QVERIFY(!testkit::paginaPdf(testkit::arquivoTemporario(QStringLiteral("comprovante.pdf"))).isNull());
        QCOMPARE(shopsql::scalar(m_loja->conexao(), "SELECT NOTA_FISCAL FROM VENDA WHERE ID_CONTROLE = ?", {m_venda})
                     .toString(),
                 QStringLiteral("NF-1234567"));
        QCOMPARE(shopsql::scalar(m_loja->conexao(), "SELECT RECEITA FROM VENDA WHERE ID_CONTROLE = ?", {m_venda})
                     .toString(),
                 QStringLiteral("REC-2024/000123"));
        // Printing empties the form.
        QCOMPARE(form.edtNumeroVenda->text(), QString());
        QCOMPARE(form.edtNome->text(), QString());
        QVERIFY(!form.clntdtstItens().isActive());
        QCOMPARE(form.cmbEstado->currentText(), QStringLiteral("MG"));
    }

    // Another workstation changed the sale meanwhile: its numbers are kept
    // (the data module says so) and the voucher prints all the same.
    void changedMeanwhile()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmControleImpressaoComprovante form;
        form.show();
        form.edtNumeroVenda->setText(QString::number(m_venda));
        sair(form.edtNumeroVenda);
        form.edtReceita->setText(QStringLiteral("MINHA"));
        shopsql::run(m_loja->conexao(), "UPDATE VENDA SET RECEITA = 'DO OUTRO' WHERE ID_CONTROLE = ?", {m_venda});
        form.btnImprimir->click();
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().contains(QStringLiteral("alterado ou excluído por outro usuário")),
                 qPrintable(caixas.texts().first()));
        QCOMPARE(shopsql::scalar(m_loja->conexao(), "SELECT RECEITA FROM VENDA WHERE ID_CONTROLE = ?", {m_venda})
                     .toString(),
                 QStringLiteral("DO OUTRO"));
        QCOMPARE(m_impressos.size(), 1);
    }

    // Free mode: products added by hand; the first row deleted loses nothing
    // of the company block. Adding without a quantity adds nothing.
    void freeMode()
    {
        TfrmControleImpressaoComprovante form;
        form.show();
        qel::msg::ScriptedAnswers caixas;
        form.edtNome->setText(QStringLiteral("ANTÔNIO PEREIRA"));
        form.edtLogradouro->setText(QStringLiteral("SÍTIO BOA VISTA"));
        form.edtCidade->setText(QStringLiteral("PRATA"));
        form.edtInscricao->setText(QStringLiteral("MG-1.234.567"));
        form.edtCodigo->setText(QStringLiteral("P1")); // not a voucher product
        sair(form.edtCodigo);
        QCOMPARE(caixas.texts(), QStringList{"Produto não encontrado ou não gera comprovante! Informe corretamente."});
        caixas.clear();
        form.edtCodigo->setText(QStringLiteral("I1"));
        sair(form.edtCodigo);
        QCOMPARE(form.edtDescricao->text(), QStringLiteral("INSETICIDA PÓ 1KG"));
        form.btnAdicionar->click(); // quantity 0: nothing
        QVERIFY(!form.clntdtstItens().isActive());
        QCOMPARE(caixas.texts(), QStringList());
        form.edtQuantidade->setValue(qel::Money::fromDouble(1.5));
        form.btnAdicionar->click();
        form.edtCodigo->setText(QStringLiteral("H1"));
        sair(form.edtCodigo);
        form.edtQuantidade->setValue(qel::Money::fromWhole(3));
        form.btnAdicionar->click();
        QCOMPARE(form.clntdtstItens().recordCount(), 2);
        QCOMPARE(form.edtCodigo->text(), QString());
        form.dbgrdItens->setCurrentRow(0);
        QTest::keyClick(form.dbgrdItens, Qt::Key_Delete, Qt::ControlModifier); // Ctrl+Delete: nothing
        QCOMPARE(form.clntdtstItens().recordCount(), 2);
        QTest::keyClick(form.dbgrdItens, Qt::Key_Delete);
        QCOMPARE(form.clntdtstItens().recordCount(), 1);
        caixas.clear();
        form.btnImprimir->click();
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(m_impressos.size(), 1);
        golden::comparar(m_impressos.first().texto, QStringLiteral("sales/expected/comprovante_livre.txt"));
    }

    void emptyListIsAMessage()
    {
        TfrmControleImpressaoComprovante form;
        form.show();
        qel::msg::ScriptedAnswers caixas;
        form.btnImprimir->click();
        QCOMPARE(caixas.texts(),
                 QStringList{"Para imprimir o comprovante é necessário que todos os dados sejam informados."});
        QVERIFY(m_impressos.isEmpty());
    }

    // After a closing: the form with the sale's number, only when the sale
    // has a voucher product and gera_comprovante is not "N".
    void afterClosing_data()
    {
        QTest::addColumn<QString>("gera");
        QTest::addColumn<bool>("comProduto");
        QTest::addColumn<bool>("abre");
        QTest::newRow("voucher product") << "S" << true << true;
        QTest::newRow("no voucher product") << "S" << false << false;
        QTest::newRow("gera_comprovante N") << "N" << true << false;
    }
    void afterClosing()
    {
        QFETCH(QString, gera);
        QFETCH(bool, comProduto);
        QFETCH(bool, abre);
        vendateste::configurar({{C::ImpressoraGeraComprovante, gera}});
        const QString numero = QString::number(comProduto ? m_venda : m_semProduto);
        QString mostrado;
        testkit::FormDriver driver;
        driver.quando<TfrmControleImpressaoComprovante>([&](TfrmControleImpressaoComprovante &f) {
            mostrado = f.edtNumeroVenda->text();
            f.btnFechar->click();
        });
        vendas::EmitirComprovanteDaVenda(nullptr, numero);
        vendateste::configurar({{C::ImpressoraGeraComprovante, "S"}});
        QCOMPARE(driver.cumprido(), abre);
        QCOMPARE(mostrado, abre ? numero : QString());
        QVERIFY(driver.inesperados().isEmpty());
    }

    // "Movimento > Emissão de Comprovante" (F12) opens the form empty.
    void menuCommand()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        QString numero = QStringLiteral("?");
        driver.quando<TfrmControleImpressaoComprovante>([&](TfrmControleImpressaoComprovante &f) {
            numero = f.edtNumeroVenda->text();
            f.btnFechar->click();
        });
        qel::msg::ScriptedAnswers caixas;
        janela.executarComando(QStringLiteral("movimento.emissaoComprovante"));
        QVERIFY(driver.cumprido());
        QCOMPARE(numero, QString());
        QCOMPARE(caixas.texts(), QStringList());
    }

    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestComprovante)
#include "tst_comprovante.moc"
