// The stock commands as the main window reaches them: menu entries, tool
// buttons and the browser's history button open their forms, and none says
// "Função ainda não disponível." any more.

#include "app/untPrincipal.h"
#include "kit/search/Cadastros.h"
#include "platform/widgets/Messages.h"
#include "sales/estoque/untControleAcertoEstoque.h"
#include "sales/estoque/untControleEstoqueProduto.h"
#include "sales/estoque/untControlePedidoCompra.h"
#include "sales/estoque/untControleTransferenciaEstoque.h"
#include "sales/estoque/untVisualizaCompra.h"
#include "sales/Vendas.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"

#include <QPushButton>
#include <QToolButton>
#include <QtTest>

class TestComandosEstoque : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

private slots:
    void initTestCase() { m_loja = std::make_unique<testkit::LojaTeste>(); }
    void cleanupTestCase() { m_loja.reset(); }

    void comandosEBotoesAbremOsFormularios()
    {
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        janela.AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers respostas;
        testkit::FormDriver driver;
        driver.quando<TfrmControleEstoqueProduto>([](TfrmControleEstoqueProduto &f) { f.btbtnFechar->click(); })
            .quando<TfrmControleTransferenciaEstoque>([](TfrmControleTransferenciaEstoque &f) { f.btbtnFechar->click(); })
            .quando<TfrmControleAcertoEstoque>([](TfrmControleAcertoEstoque &f) { f.btbtnFechar->click(); })
            .quando<TfrmControlePedidoCompra>([](TfrmControlePedidoCompra &f) { f.btbtnFechar->click(); })
            .quando<TfrmControleEstoqueProduto>([](TfrmControleEstoqueProduto &f) { f.btbtnFechar->click(); })
            .quando<TfrmControlePedidoCompra>([](TfrmControlePedidoCompra &f) { f.btbtnFechar->click(); });
        for (const char *comando : {"movimento.estoqueProduto", "movimento.transferenciaEstoque",
                                    "movimento.acertoEstoque", "movimento.pedidoCompra"})
            janela.executarComando(QLatin1String(comando));
        for (const char *botao : {"tlbttnEstoqueProduto", "tlbttnPedidoCompra"}) {
            QToolButton *b = janela.botao(QLatin1String(botao));
            QVERIFY(b && b->isEnabled());
            b->click();
        }
        QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(", ")));
        QVERIFY(driver.inesperados().isEmpty());

        QString codigo, descricao;
        driver.quando<TfrmVisualizaCompra>([&](TfrmVisualizaCompra &f) {
            codigo = f.CodigoProduto;
            descricao = f.DescricaoProduto;
            f.btbtnFechar->click();
        });
        QVERIFY(search::AbrirHistoricoProduto(&janela, QStringLiteral("P1"), QStringLiteral("PARAFUSO")));
        QVERIFY(driver.cumprido());
        QCOMPARE(codigo, QStringLiteral("P1"));
        QCOMPARE(descricao, QStringLiteral("PARAFUSO"));
        QCOMPARE(respostas.texts(), QStringList());
        search::registrarHistoricoProduto(nullptr);
    }
};

QTEST_MAIN(TestComandosEstoque)
#include "tst_comandos_estoque.moc"
