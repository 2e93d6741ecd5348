// The sale and service-order lookup (the main window's F5): what a typed
// number or CPF/CNPJ opens, through the seams the counter and the order form
// fill, within the user's rights; and the notice while nobody has filled them.

#include "VendaTeste.h"

#include "app/AccessRights.h"
#include "app/MenuCommands.h"
#include "app/untPrincipal.h"
#include "kit/search/AberturaDocumentos.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/Messages.h"
#include "sales/balcao/untPesquisaVendaOrdemServico.h"
#include "sales/Vendas.h"
#include "support/FormDriver.h"
#include "support/JanelaPrincipal.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using shopsql::insertReturning;
using shopsql::run;

class TestPesquisaVendaOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QStringList m_abertos; // "V:57" a sale, "O:12" an order, as the seams were called

    int cliente(const QString &nome, const QString &documento)
    {
        return insertReturning(m_loja->conexao(),
                               "INSERT INTO CLIENTE (NOME_CLI, CGCCPF_CLI, STATUS_CLI) VALUES (?, ?, 'S') "
                               "RETURNING CODIGO_CLI",
                               {nome, documento})
            .toInt();
    }

    void ordem(int numero, int cliente, const QDateTime &emissao)
    {
        run(m_loja->conexao(), "INSERT INTO ORDESERV (NUMOS, DATAEMISSAO, CLIENTE, FECHADO, TOTAL) VALUES (?, ?, ?, 'N', 0)",
            {numero, emissao, cliente});
    }

    void ligarAbridores()
    {
        vendas::registrarAberturaVenda([this](QWidget *, qint64 n) { m_abertos << QStringLiteral("V:%1").arg(n); });
        vendas::registrarAberturaOrdemServico(
            [this](QWidget *, qint64 n) { m_abertos << QStringLiteral("O:%1").arg(n); });
    }

    // The rights string with every position allowed but those of `negados` (menu entry ids).
    static QString acessoSem(const QStringList &negados)
    {
        QString acesso(app::kTamanhoAcessoNovo, QLatin1Char('S'));
        for (const app::RightsPosition &p : app::rightsPositions())
            if (negados.contains(p.entry->id))
                acesso[p.position - 1] = QLatin1Char('N');
        return acesso;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        const int usuario = vendateste::usuario(db, QStringLiteral("MARIA"));
        const int umaOrdem = cliente(QStringLiteral("ANA COSTA"), QStringLiteral("111.222.333-44"));
        const int tresOrdens = cliente(QStringLiteral("BRUNO LIMA"), QStringLiteral("555.666.777-88"));
        const int empresa = cliente(QStringLiteral("AGRO LTDA"), QStringLiteral("12.345.678/0001-90"));
        vendateste::Venda v;
        v.numero = 501;
        v.cliente = umaOrdem;
        v.usuario = usuario;
        vendateste::venda(db, v);
        ordem(601, umaOrdem, QDateTime(QDate(2024, 1, 5), QTime(9, 0)));
        ordem(603, tresOrdens, QDateTime(QDate(2024, 1, 10), QTime(9, 0)));
        ordem(605, tresOrdens, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        ordem(604, tresOrdens, QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
        ordem(606, empresa, QDateTime(QDate(2024, 2, 1), QTime(9, 0)));
        QFile::remove(m_loja->arquivo(QStringLiteral("GridPesquisaRapida.ini")));
    }

    void init()
    {
        m_abertos.clear();
        ligarAbridores();
    }

    void cleanupTestCase()
    {
        vendas::registrarAberturaVenda({});
        vendas::registrarAberturaOrdemServico({});
    }

    void routing_data()
    {
        QTest::addColumn<bool>("ordem");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("direitoVenda");
        QTest::addColumn<bool>("direitoOrdem");
        QTest::addColumn<QStringList>("abertos");
        QTest::newRow("sale") << false << "501" << true << true << QStringList{"V:501"};
        QTest::newRow("sale with blanks") << false << " 501 " << true << true << QStringList{"V:501"};
        QTest::newRow("unknown sale") << false << "999" << true << true << QStringList{};
        QTest::newRow("sale not a whole number") << false << "50A" << true << true << QStringList{};
        QTest::newRow("sale number too long") << false << "99999999999" << true << true << QStringList{};
        QTest::newRow("order") << true << "601" << true << true << QStringList{"O:601"};
        QTest::newRow("a sale's number as an order") << true << "501" << true << true << QStringList{};
        QTest::newRow("order not a whole number") << true << "6O1" << true << true << QStringList{};
        QTest::newRow("CPF of one order") << true << "11122233344" << true << true << QStringList{"O:601"};
        QTest::newRow("CPF typed with its mask") << true << "111.222.333-44" << true << true << QStringList{"O:601"};
        QTest::newRow("CNPJ") << true << "12345678000190" << true << true << QStringList{"O:606"};
        QTest::newRow("unknown CPF") << true << "99988877766" << true << true << QStringList{};
        QTest::newRow("no right to sell") << false << "501" << false << true << QStringList{};
        QTest::newRow("order button disabled") << true << "601" << true << false << QStringList{};
    }
    void routing()
    {
        QFETCH(bool, ordem);
        QFETCH(QString, texto);
        QFETCH(bool, direitoVenda);
        QFETCH(bool, direitoOrdem);
        QFETCH(QStringList, abertos);
        qel::msg::ScriptedAnswers caixas;
        testkit::FormDriver driver;
        TfrmPesquisaVendaOrdemServico form;
        form.Direitos = {direitoVenda, direitoOrdem};
        form.show();
        (ordem ? form.rdbtnOrdemServico : form.rdbtnVenda)->click();
        form.edtNumero->setText(texto);
        form.btbtnPesquisa->click();
        QCOMPARE(m_abertos, abertos);
        QVERIFY(caixas.texts().isEmpty()); // nothing found says nothing
        QVERIFY(driver.inesperados().isEmpty());
        // The form stays for the next number, the focus on it.
        QVERIFY(form.isVisible());
        QCOMPARE(form.focusWidget(), form.edtNumero);
    }

    // A CPF of three orders: the customer's orders newest first, the chosen one opens.
    void severalOrders()
    {
        qel::msg::ScriptedAnswers caixas;
        testkit::FormDriver driver;
        QStringList ordens;
        QString titulo;
        driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &f) {
            titulo = f.windowTitle();
            const search::SearchGrid &linhas = f.resultado();
            for (int r = 0; r < linhas.rowCount(); ++r)
                ordens << linhas.valueText(r, linhas.fieldIndex(QStringLiteral("NUMOS")));
            f.definirColunaPesquisa(0);
            f.Selecionar();
        });
        TfrmPesquisaVendaOrdemServico form;
        form.Direitos = {true, true};
        form.show();
        form.rdbtnOrdemServico->click();
        form.edtNumero->setText(QStringLiteral("55566677788"));
        form.btbtnPesquisa->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Ordem de Serviço"));
        QCOMPARE(ordens, (QStringList{"605", "604", "603"}));
        QCOMPARE(m_abertos, QStringList{"O:605"});

        // Closed without choosing: nothing opens.
        m_abertos.clear();
        driver.quando<TfrmPesquisaRapidaPadrao>([](TfrmPesquisaRapidaPadrao &f) { f.reject(); });
        form.btbtnPesquisa->click();
        QVERIFY(driver.cumprido());
        QVERIFY(m_abertos.isEmpty());
    }

    // The main window's F5: the rights of the logged-in user decide.
    void mainWindowRights_data()
    {
        QTest::addColumn<QStringList>("negados");
        QTest::addColumn<QStringList>("abertos");
        QTest::newRow("every right") << QStringList{} << QStringList{"V:501", "O:601"};
        QTest::newRow("without Venda") << QStringList{QString::fromLatin1(app::kCmdVenda)} << QStringList{"O:601"};
        QTest::newRow("without Ordem Serviço") << QStringList{QStringLiteral("movimento.ordemServico")}
                                               << QStringList{"V:501"};
    }
    void mainWindowRights()
    {
        QFETCH(QStringList, negados);
        QFETCH(QStringList, abertos);
        qel::msg::ScriptedAnswers caixas;
        testkit::JanelaPrincipal principal(m_loja->dados(), vendas::registrarVendas);
        TfrmPrincipal &janela = *principal;
        ligarAbridores(); // the program's openers replaced again by the recording ones
        janela.AplicarAcesso(acessoSem(negados));
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaVendaOrdemServico>([](TfrmPesquisaVendaOrdemServico &f) {
            f.edtNumero->setText(QStringLiteral("501"));
            f.btbtnPesquisa->click();
            f.rdbtnOrdemServico->click();
            f.edtNumero->setText(QStringLiteral("601"));
            f.btbtnPesquisa->click();
            f.btbtnFechar->click();
        });
        QTest::keyClick(&janela, Qt::Key_F5);
        QVERIFY(driver.cumprido());
        QCOMPARE(m_abertos, abertos);
    }

    // Until the counter and the order form register, opening says so.
    void seamsNotFilled()
    {
        vendas::registrarAberturaVenda({});
        vendas::registrarAberturaOrdemServico({});
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaVendaOrdemServico form;
        form.Direitos = {true, true};
        form.show();
        form.edtNumero->setText(QStringLiteral("501"));
        form.btbtnPesquisa->click();
        form.rdbtnOrdemServico->click();
        form.edtNumero->setText(QStringLiteral("601"));
        form.btbtnPesquisa->click();
        QCOMPARE(caixas.texts(), (QStringList{"Função ainda não disponível.", "Função ainda não disponível."}));
        testkit::compararComEsperado(form, QStringLiteral("sales/expected/TfrmPesquisaVendaOrdemServico.txt"));
    }
};

QTEST_MAIN(TestPesquisaVendaOS)
#include "tst_pesquisa_venda_os.moc"
