// The service-order history over a real database: the filters, the lines of
// the order under the cursor, "Cliente em débito" only for an open
// receivable, the look-ups and searches of customer and vehicle (the code
// bound), a double click and "Imprimir" on the open form, and "Excluir",
// which checks the stored order and deletes it with its lines in one
// transaction.

#include "sales/os/untConsultaHistoricoOS.h"

#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Messages.h"
#include "sales/EstoqueTeste.h"
#include "sales/os/EmissaoOS.h"
#include "sales/os/HistoricoOS.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/GatilhoTeste.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/WidgetDump.h"
#include "VendaTeste.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using shopsql::insertReturning;
using shopsql::run;
using shopsql::scalar;
using vendas::TipoHistorico;

namespace {

// The open service-order form, as the history sees it.
class OrdemNaTela : public vendas::EmissaoOS {
public:
    QStringList chamadas;
    QWidget tela;
    void CarregarOrdemServico(const QString &numero) override { chamadas << QStringLiteral("carregar ") + numero; }
    void ImprimirOrdemServico(const QString &numero) override { chamadas << QStringLiteral("imprimir ") + numero; }
    QWidget *janela() override { return &tela; }
};

} // namespace

Q_DECLARE_METATYPE(TipoHistorico)

class TestHistoricoOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_ana = 0, m_bia = 0, m_trator = 0, m_moto = 0;
    QHash<QString, int> m_os; // by letter

    fb::Connection &db() { return m_loja->conexao(); }

    int ordem(const char *nome, const QVariant &cliente, const QVariant &veiculo, const char *fechado, const char *quando)
    {
        const int n = insertReturning(db(),
                                      "INSERT INTO ORDESERV (DATAEMISSAO, CLIENTE, ID_VEICULO, PAGAMENTO, TOTAL, FECHADO, "
                                      "ODOMETRO) VALUES (?, ?, ?, 1, 100, ?, 0) RETURNING NUMOS",
                                      {QString::fromLatin1(quando), cliente, veiculo, QString::fromLatin1(fechado)})
                          .toInt();
        m_os.insert(QString::fromLatin1(nome), n);
        return n;
    }

    QStringList letras(const QList<int> &numeros) const
    {
        QStringList out;
        for (int n : numeros)
            out << m_os.key(n, QStringLiteral("?"));
        return out;
    }

    QList<int> listados(TfrmConsultaHistoricoOS &f)
    {
        QList<int> numeros;
        for (int i = 0; i < f.quantidadeServicos(); ++i) {
            f.DBGrid1->setCurrentRow(i);
            numeros << f.valorServico(QStringLiteral("NUMOS")).toInt();
        }
        if (f.quantidadeServicos() > 0)
            f.DBGrid1->setCurrentRow(0);
        return numeros;
    }

    void selecionar(TfrmConsultaHistoricoOS &f, int numos)
    {
        for (int i = 0; i < f.quantidadeServicos(); ++i) {
            f.DBGrid1->setCurrentRow(i);
            if (f.valorServico(QStringLiteral("NUMOS")).toInt() == numos)
                return;
        }
        QFAIL("order not listed");
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        estoqueteste::lojaBasica(db());
        m_ana = vendateste::cliente(db(), QStringLiteral("ANA D'ÁVILA"));
        m_bia = vendateste::cliente(db(), QStringLiteral("BIA"));
        m_trator = insertReturning(db(), "INSERT INTO VEICULO (CLIENTE, DESCRICAO, MODELO, PLACA) VALUES "
                                         "(?, 'TRATOR', 'TL75', 'ABC1234') RETURNING CHAVE", {m_ana}).toInt();
        m_moto = insertReturning(db(), "INSERT INTO VEICULO (CLIENTE, DESCRICAO, MODELO, PLACA) VALUES "
                                       "(?, 'MOTO', 'CG', 'XYZ9876') RETURNING CHAVE", {m_bia}).toInt();
        ordem("A", m_ana, m_trator, "N", "2024-05-05 10:00:00");
        ordem("B", m_ana, {}, "S", "2024-05-04 10:00:00");
        ordem("C", m_bia, m_moto, "N", "2024-05-03 10:00:00");
        ordem("D", m_bia, {}, "O", "2024-05-02 10:00:00");
        ordem("E", {}, {}, "N", "2024-05-01 10:00:00");
        run(db(), "INSERT INTO FUNCIONARIO (ID_FUNCIONARIO, NOME_FUNCIONARIO) VALUES (5, 'PEDRO')");
        const auto linha = [&](const char *os, int ordemLinha, const char *tipo, const char *descricao,
                               const QVariant &funcionario, const QVariant &fornecedor) {
            run(db(),
                "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, FUNCIONARIO, "
                "FORNECEDOR, ORCAMENTO) VALUES (?, ?, ?, '1', ?, 2, 10, 20, ?, ?, 'N')",
                {m_os.value(QString::fromLatin1(os)), ordemLinha, QString::fromLatin1(tipo), QString::fromUtf8(descricao),
                 funcionario, fornecedor});
        };
        linha("A", 2, "A", "TORNEARIA", {}, 10);
        linha("A", 1, "S", "REVISÃO", 5, {});
        // Receivables: A open, B settled, C partly paid.
        const auto receber = [&](const char *os, const char *status) {
            run(db(), "INSERT INTO CONTA_RECEBER (NUM_OS, VALOR, STATUS) VALUES (?, 50, ?)",
                {m_os.value(QString::fromLatin1(os)), QString::fromLatin1(status)});
        };
        receber("A", "N");
        receber("B", "S");
        receber("C", "P");
    }
    void cleanupTestCase() { m_loja.reset(); }

    void filters_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("veiculo");
        QTest::addColumn<TipoHistorico>("tipo");
        QTest::addColumn<QStringList>("ordens");
        QTest::newRow("nothing: every order, newest first") << "" << "" << TipoHistorico::Todas
                                                            << QStringList{"A", "B", "C", "D", "E"};
        QTest::newRow("Aberto alone: every open order") << "" << "" << TipoHistorico::Aberto
                                                        << QStringList{"A", "C", "E"};
        QTest::newRow("Finalizado") << "" << "" << TipoHistorico::Finalizado << QStringList{"B"};
        QTest::newRow("customer") << "ANA" << "" << TipoHistorico::Todas << QStringList{"A", "B"};
        QTest::newRow("customer, quotes only under Todas") << "BIA" << "" << TipoHistorico::Aberto << QStringList{"C"};
        QTest::newRow("customer and Todas: the quote too") << "BIA" << "" << TipoHistorico::Todas
                                                           << QStringList{"C", "D"};
        QTest::newRow("vehicle") << "" << "TRATOR" << TipoHistorico::Todas << QStringList{"A"};
        QTest::newRow("a code that is no number") << "1' OR '1'='1" << "" << TipoHistorico::Todas << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, veiculo);
        QFETCH(TipoHistorico, tipo);
        QFETCH(QStringList, ordens);
        const QString codigo = cliente == u"ANA" ? QString::number(m_ana) : cliente == u"BIA" ? QString::number(m_bia) : cliente;
        const QString chave = veiculo == u"TRATOR" ? QString::number(m_trator) : veiculo;
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        f.edtCodigoCliente->setText(codigo);
        f.edtPlaca->setText(chave);
        f.m_tipo->button(int(tipo))->setChecked(true);
        f.btbtnVisualizarClick();
        QCOMPARE(letras(listados(f)), ordens);
    }

    // The form as opened, its lines under the cursor and the debt mark.
    void linesAndDebt()
    {
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        f.show();
        QVERIFY(f.m_tipo->button(0)->isChecked()); // "Todas"
        testkit::compararComEsperado(f, QStringLiteral("sales/expected/TfrmConsultaHistoricoOS.txt"));
        f.btbtnVisualizarClick();
        QCOMPARE(f.quantidadeItens(), 2);
        QCOMPARE(f.valorItem(0, QStringLiteral("DESCPRODUTO")).toString(), QStringLiteral("REVISÃO"));
        QCOMPARE(f.valorItem(0, QStringLiteral("EXECUTANTE")).toString(), QStringLiteral("PEDRO"));
        QCOMPARE(f.valorItem(1, QStringLiteral("EXECUTANTE")).toString(), QStringLiteral("FORNECEDOR A"));
        QCOMPARE(f.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("TRATOR")); // "Placa"
        QCOMPARE(f.DBGrid1->model()->index(0, 6).data().toString(), QStringLiteral("100,00"));
        QVERIFY(f.lblDebito->isVisible()); // A: an open receivable
        testkit::capturar(f, QStringLiteral("TfrmConsultaHistoricoOS"), {f.DBGrid1, f.DBGrid2, f.lblDebito});
        selecionar(f, m_os.value("B"));
        QVERIFY(!f.lblDebito->isVisible()); // settled
        QCOMPARE(f.quantidadeItens(), 0);
        selecionar(f, m_os.value("C"));
        QVERIFY(f.lblDebito->isVisible()); // partly paid
        selecionar(f, m_os.value("E"));
        QVERIFY(!f.lblDebito->isVisible()); // none
        // A title click selects its column and keeps the order.
        f.DBGrid1->clickTitle(2);
        QCOMPARE(f.DBGrid1->currentIndex().column(), 2);
        QCOMPARE(f.valorServico(QStringLiteral("NUMOS")).toInt(), m_os.value("E"));
    }

    void openFormActions()
    {
        OrdemNaTela os;
        {
            TfrmConsultaHistoricoOS f(os);
            f.BitBtn3Click(); // nothing listed yet
            f.btbtnVisualizarClick();
            selecionar(f, m_os.value("C"));
            f.BitBtn3Click();
            QCOMPARE(os.chamadas, QStringList{QStringLiteral("imprimir %1").arg(m_os.value("C"))});
        }
        os.chamadas.clear();
        TfrmConsultaHistoricoOS f(os);
        f.btbtnVisualizarClick();
        selecionar(f, m_os.value("D"));
        QMetaObject::invokeMethod(&f, [&f] { emit f.DBGrid1->rowDoubleClicked(f.DBGrid1->currentRow()); },
                                  Qt::QueuedConnection);
        const int resultado = f.exec();
        QCOMPARE(os.chamadas, QStringList{QStringLiteral("carregar %1").arg(m_os.value("D"))});
        QCOMPARE(resultado, QDialog::Accepted);
    }

    void opener()
    {
        OrdemNaTela os;
        testkit::FormDriver driver;
        QString cliente, veiculo;
        driver.quando<TfrmConsultaHistoricoOS>([&](TfrmConsultaHistoricoOS &f) {
            cliente = f.edtCodigoCliente->text();
            veiculo = f.edtPlaca->text();
            QCOMPARE(f.parentWidget(), &os.tela);
            f.BitBtn1->click();
        });
        vendas::AbrirHistoricoOS(os, QStringLiteral("12"), QStringLiteral("34"));
        QVERIFY(driver.cumprido());
        QCOMPARE(cliente, QStringLiteral("12"));
        QCOMPARE(veiculo, QStringLiteral("34"));
    }

    void lookupsOnExit()
    {
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        qel::msg::ScriptedAnswers caixas;
        f.edtCodigoCliente->setText(QString::number(m_ana));
        QVERIFY(f.edtCodigoClienteExit());
        QCOMPARE(f.edtNomeCliente->text(), QStringLiteral("ANA D'ÁVILA"));
        f.edtPlaca->setText(QString::number(m_moto)); // Bia's, not Ana's
        QVERIFY(!f.edtPlacaExit());
        f.edtPlaca->setText(QString::number(m_trator));
        QVERIFY(f.edtPlacaExit());
        QCOMPARE(f.edtDescricaoVeiculo->text(), QStringLiteral("TRATOR"));
        f.edtCodigoCliente->setText(QStringLiteral("99999"));
        QVERIFY(!f.edtCodigoClienteExit());
        QVERIFY(f.edtNomeCliente->text().isEmpty());
        f.edtCodigoCliente->setText(QStringLiteral("X"));
        QVERIFY(!f.edtCodigoClienteExit());
        QCOMPARE(caixas.texts(), (QStringList{"Veículo não encontrado! Tecle <ENTER>.",
                                              "Cliente não encontrado! Tecle <ENTER>.",
                                              "Cliente não encontrado! Tecle <ENTER>."}));
    }

    // The vehicle search lists the typed customer's vehicles, the code bound.
    void vehicleSearch_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("veiculos");
        QTest::newRow("no customer: all") << "" << QStringList{"TRATOR", "MOTO"};
        QTest::newRow("Ana's") << "ANA" << QStringList{"TRATOR"};
        QTest::newRow("typed text stays a value") << "0 OR 1=1" << QStringList{};
    }
    void vehicleSearch()
    {
        QFETCH(QString, cliente);
        QFETCH(QStringList, veiculos);
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        f.edtCodigoCliente->setText(cliente == u"ANA" ? QString::number(m_ana) : cliente);
        testkit::FormDriver driver;
        QStringList listados;
        QString titulo;
        driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
            titulo = p.windowTitle();
            auto *grade = p.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));
            for (int i = 0; i < grade->model()->rowCount(); ++i)
                listados << grade->model()->index(i, 1).data().toString();
            if (!listados.isEmpty()) {
                grade->setCurrentRow(0);
                p.Selecionar();
            } else {
                p.reject();
            }
        });
        f.BitBtn5Click();
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.contains(QStringLiteral("Veículos")), qPrintable(titulo));
        listados.sort();
        veiculos.sort();
        QCOMPARE(listados, veiculos);
        if (!veiculos.isEmpty())
            QVERIFY(!f.edtPlaca->text().isEmpty());
    }

    // The stored order decides: finished meanwhile, it is refused although
    // the list still shows it open.
    void deleteFinishedRefused()
    {
        const int os1 = ordem("F", m_bia, {}, "N", "2024-06-01 09:00:00");
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        f.btbtnVisualizarClick();
        selecionar(f, os1);
        QCOMPARE(f.valorServico(QStringLiteral("FECHADO")).toString(), QStringLiteral("N"));
        run(db(), "UPDATE ORDESERV SET FECHADO = 'S' WHERE NUMOS = ?", {os1});
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f.BitBtn2Click();
        QCOMPARE(caixas.texts(), (QStringList{"Confirma a exclusão da ordem de serviço?",
                                              "O. S. não pode ser excluida! Tecle <ENTER>."}));
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ORDESERV WHERE NUMOS = ?", {os1}).toInt(), 1);
        // "Não" deletes nothing either.
        run(db(), "UPDATE ORDESERV SET FECHADO = 'N' WHERE NUMOS = ?", {os1});
        caixas.clear();
        f.BitBtn2Click();
        QCOMPARE(caixas.texts().size(), 1);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ORDESERV WHERE NUMOS = ?", {os1}).toInt(), 1);
        run(db(), "DELETE FROM ORDESERV WHERE NUMOS = ?", {os1});
    }

    // An open order goes with its lines, its stock comes back, its
    // receivables stay; when the lines cannot go, the order stays too.
    void deleteOpenOrder()
    {
        const int os1 = ordem("G", m_ana, {}, "N", "2024-06-02 09:00:00");
        run(db(), "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, QUANT, VALOR, TOTAL, ORCAMENTO) "
                  "VALUES (?, 1, 'P', 'P1', 'PARAFUSO', 7, 1, 7, 'N')",
            {os1});
        run(db(), "INSERT INTO CONTA_RECEBER (NUM_OS, VALOR, STATUS) VALUES (?, 7, 'N')", {os1});
        QCOMPARE(estoqueteste::saldos(db(), "P1"), (estoqueteste::Saldos{93, 93}));

        testkit::GatilhoTeste recusa(
            db(), "CREATE TRIGGER ITENSERV_PRESA FOR ITENSERV BEFORE DELETE AS BEGIN "
                  "IF (OLD.DESCPRODUTO = 'PARAFUSO') THEN EXCEPTION E_LINHA_PRESA; END",
                  "CREATE EXCEPTION E_LINHA_PRESA 'linha presa'");
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        f.btbtnVisualizarClick();
        selecionar(f, os1);
        {
            qel::msg::ScriptedAnswers caixas;
            caixas.answerYes();
            f.BitBtn2Click();
            QCOMPARE(caixas.texts().size(), 2); // the question, the server's refusal
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ORDESERV WHERE NUMOS = ?", {os1}).toInt(), 1);
            QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITENSERV WHERE NUMOS = ?", {os1}).toInt(), 1);
        }
        recusa.remover();

        const int antes = f.quantidadeServicos();
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f.BitBtn2Click();
        QCOMPARE(caixas.texts(), QStringList{"Confirma a exclusão da ordem de serviço?"});
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ORDESERV WHERE NUMOS = ?", {os1}).toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM ITENSERV WHERE NUMOS = ?", {os1}).toInt(), 0);
        QCOMPARE(scalar(db(), "SELECT COUNT(*) FROM CONTA_RECEBER WHERE NUM_OS = ?", {os1}).toInt(), 1);
        QCOMPARE(estoqueteste::saldos(db(), "P1"), (estoqueteste::Saldos{100, 100}));
        QCOMPARE(f.quantidadeServicos(), antes - 1);
        QVERIFY(!listados(f).contains(os1));
    }

    // Nothing listed: "Excluir" refuses; not even "Visualizar" run: nothing.
    void deleteWithEmptyList()
    {
        OrdemNaTela os;
        TfrmConsultaHistoricoOS f(os);
        qel::msg::ScriptedAnswers caixas;
        caixas.answerYes();
        f.BitBtn2Click();
        QCOMPARE(caixas.texts().size(), 1);
        f.edtCodigoCliente->setText(QStringLiteral("99999"));
        f.btbtnVisualizarClick();
        QCOMPARE(f.quantidadeServicos(), 0);
        caixas.answerYes();
        f.BitBtn2Click();
        QCOMPARE(caixas.texts().last(), QStringLiteral("O. S. não pode ser excluida! Tecle <ENTER>."));
    }
};

QTEST_MAIN(TestHistoricoOS)
#include "tst_historico_os.moc"
