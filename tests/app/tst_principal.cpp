// The main window over a real database: the overdue lights, the first
// showing with its pictures, rights and banner, the exit question.

#include "../data/ShopSql.h"
#include "app/Comandos.h"
#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "common/dialogs/untSelecionaData.h"
#include "common/search/untPesquisaPadrao.h"
#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/widgets/Messages.h"
#include "sales/untControleVenda.h"
#include "support/FormDriver.h"
#include "support/TestDatabase.h"
#include "support/TestEnv.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using shopsql::run;

class TestPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<TDados> m_dados;

    std::unique_ptr<TfrmPrincipal> novaJanela()
    {
        auto janela = std::make_unique<TfrmPrincipal>(*m_dados);
        frmPrincipal = janela.get();
        app::registrarComandos(*janela);
        return janela;
    }

    void writeConfig(const QByteArray &content)
    {
        QFile file(PastaPrograma() + "/Config.ini");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

private slots:
    void initTestCase()
    {
        TfrmPrincipal::semEsperasDeAbertura = true;
        const QString shop = testenv::processTempDir() + "/loja";
        QDir().mkpath(shop);
        DefinirPastaPrograma(shop);
        m_dados = std::make_unique<TDados>();
        Dados = m_dados.get();
        m_dados->Conexao.attach(testdb::freshShopDatabase());
    }

    void overdueLights_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("dueInDays");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("green");
        QTest::newRow("receivables empty") << "CONTA_RECEBER" << 99 << "" << true;
        QTest::newRow("receivable N due today") << "CONTA_RECEBER" << 0 << "N" << false;
        QTest::newRow("receivable P due yesterday") << "CONTA_RECEBER" << -1 << "P" << false;
        QTest::newRow("receivable S due yesterday") << "CONTA_RECEBER" << -1 << "S" << true;
        QTest::newRow("receivable N due tomorrow") << "CONTA_RECEBER" << 1 << "N" << true;
        QTest::newRow("payables empty") << "CONTA_PAGAR" << 99 << "" << true;
        QTest::newRow("payable N due today") << "CONTA_PAGAR" << 0 << "N" << false;
        QTest::newRow("payable P due yesterday") << "CONTA_PAGAR" << -1 << "P" << false;
        QTest::newRow("payable S due yesterday") << "CONTA_PAGAR" << -1 << "S" << true;
        QTest::newRow("payable N due tomorrow") << "CONTA_PAGAR" << 1 << "N" << true;
    }
    void overdueLights()
    {
        QFETCH(QString, table);
        QFETCH(int, dueInDays);
        QFETCH(QString, status);
        QFETCH(bool, green);
        run(m_dados->Conexao, "DELETE FROM CONTA_RECEBER");
        run(m_dados->Conexao, "DELETE FROM CONTA_PAGAR");
        if (dueInDays != 99)
            run(m_dados->Conexao,
                QStringLiteral("INSERT INTO %1 (DESCRICAO, DATA_VENCIMENTO, VALOR, STATUS) VALUES ('T', ?, 10, ?)")
                    .arg(table),
                {QDate::currentDate().addDays(dueInDays), status});
        auto janela = novaJanela();
        janela->AtualizarAvisos();
        const bool receivables = table == "CONTA_RECEBER";
        QCOMPARE(receivables ? janela->receberEmDia() : janela->pagarEmDia(), green);
        QCOMPARE(receivables ? janela->pagarEmDia() : janela->receberEmDia(), true);
    }

    void companyFieldsRead()
    {
        run(m_dados->Conexao, "DELETE FROM DADOSEMPRESA");
        auto janela = novaJanela();
        janela->AtualizarAvisos();
        QVERIFY(janela->InicioBarra.isEmpty());
        run(m_dados->Conexao, "INSERT INTO DADOSEMPRESA (FANTASIA, INICIO_BARRA, ESTADO) VALUES ('LOJA', '789', 'SP')");
        janela->AtualizarAvisos();
        QCOMPARE(janela->InicioBarra, QStringLiteral("789"));
        QCOMPARE(janela->EstadoEmpresa, QStringLiteral("SP"));
    }

    void firstShowing_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("no Config.ini section IMAGENS") << QByteArray("[VENDA]\r\nabre_orcamento=N\r\n");
        QTest::newRow("broken picture paths")
            << QByteArray("[IMAGENS]\r\npapelparede=/nao/existe.jpg\r\nfundobotao=" + QFile::encodeName(testenv::processTempDir())
                          + "\r\nsplash=\r\n");
    }
    void firstShowing()
    {
        QFETCH(QByteArray, config);
        writeConfig(config);
        auto janela = novaJanela();
        int logins = 0;
        janela->login = [&](TfrmPrincipal &p, bool inicial) {
            ++logins;
            p.UsuarioLogado = true;
            p.AcessoUsuario = QString(26, 'N') + "SS" + QString(50, 'N');
            return inicial;
        };
        QVERIFY(!janela->bannerVisivel());
        janela->show();
        QTRY_VERIFY(janela->bannerVisivel());
        QCOMPARE(logins, 1);
        QVERIFY(janela->painelConsultaVisivel()); // 27 and 28 granted
        QVERIFY(!janela->acao(QStringLiteral("cadastro.clientes"))->isEnabled());
        QVERIFY(janela->acao(QStringLiteral("ajuda.sobre"))->isEnabled());
    }

    void exitQuestion()
    {
        auto janela = novaJanela();
        janela->show();
        {
            qel::msg::ScriptedAnswers boxes;
            boxes.answerNo();
            QVERIFY(!janela->close());
            QVERIFY(janela->isVisible());
            QCOMPARE(boxes.texts(), QStringList{"Deseja realmente sair do sistema?"});
        }
        qel::msg::ScriptedAnswers boxes;
        boxes.answerYes();
        QVERIFY(janela->close());
    }

    void commandWithoutFormIsAnnounced()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(QStringLiteral("movimento.orcamento"));
        QCOMPARE(boxes.texts(), QStringList{"Função ainda não disponível."});
        boxes.clear();
        janela->AplicarAcesso(QString(150, 'N'));
        janela->executarComando(QStringLiteral("movimento.orcamento")); // disabled: nothing
        QVERIFY(boxes.texts().isEmpty());
    }

    void saleCommandOpensTheCounter()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QString titulo;
        testkit::FormDriver driver;
        driver.quando<TfrmControleVenda>([&](TfrmControleVenda &balcao) {
            titulo = balcao.windowTitle();
            balcao.btbtnFechar->click();
        });
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(QLatin1String(app::kCmdVenda));
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Emissão de Venda"));
        QVERIFY(boxes.texts().isEmpty());
    }

    void masterDataCommandsOpenTheBrowser()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        QString titulo;
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaPadrao>([&](TfrmPesquisaPadrao &browser) {
            titulo = browser.windowTitle();
            browser.reject();
        });
        janela->executarComando(QStringLiteral("cadastro.clientes"));
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.contains(QStringLiteral("Clientes")), qPrintable(titulo));
    }

    void receivablesFromTheDropDownRefreshTheLights()
    {
        run(m_dados->Conexao, "DELETE FROM CONTA_RECEBER");
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        janela->AtualizarAvisos();
        QVERIFY(janela->receberEmDia());
        run(m_dados->Conexao, "INSERT INTO CONTA_RECEBER (DESCRICAO, DATA_VENCIMENTO, VALOR, STATUS) VALUES ('T', ?, 1, 'N')",
            {QDate::currentDate()});
        qel::msg::ScriptedAnswers boxes;
        QToolButton *contas = janela->botao(QStringLiteral("tlbttnConta"));
        QVERIFY(contas && contas->menu());
        contas->menu()->actions().first()->trigger();
        QVERIFY(!janela->receberEmDia());
    }

    void minimumStockClosedWithFecharRunsNothing()
    {
        auto janela = novaJanela();
        janela->AplicarAcesso(QString(150, 'S'));
        testkit::FormDriver driver;
        driver.quando<TfrmSelecionaData>([](TfrmSelecionaData &dialogo) { dialogo.btnFechar->click(); });
        qel::msg::ScriptedAnswers boxes;
        janela->executarComando(QLatin1String(app::kCmdRelatorioEstoqueMinimo));
        QVERIFY(driver.cumprido());
        QVERIFY(driver.inesperados().isEmpty());
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void cleanupTestCase()
    {
        m_dados.reset();
    }
};

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
