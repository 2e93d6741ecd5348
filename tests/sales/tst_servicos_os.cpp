// The service-order form's "Histórico", "Buscar O. S.", "Imprimir" and
// "Editar Relatorio" as the program installs them: each opens its own form
// on the open order form (none says "Função ainda não disponível."), a
// choice in the history or the search loads that order on it, and the
// printout is the stored order, not what the screen shows.

#include "VendaTeste.h"

#include "kit/impressao/FonteRelatorio.h"
#include "kit/search/GradePesquisa.h"
#include "platform/report/Exports.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/os/EmissaoOS.h"
#include "sales/os/untConsultaHistoricoOS.h"
#include "sales/os/untEmissaoOS.h"
#include "sales/os/untPesquisaAvancadaOrdemServico.h"
#include "sales/Vendas.h"
#include "support/FormDriver.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <optional>

using namespace qel::report;
using shopsql::insertReturning;
using shopsql::run;

// One shop database with two orders is built once and shared by the tests; none of them saves an
// order, so they do not depend on each other. Each test makes its own form, and a FormDriver
// answers the windows that form opens.
class TestServicosOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Optional because it can only be built from the shop's folder, after the shop, and has to be
    // dropped before it.
    std::optional<vendateste::PastaDeTrabalho> m_pastaDeTrabalho;
    int m_usuario = 0, m_cliente = 0, m_veiculo = 0;
    int m_aberta = 0, m_finalizada = 0;
    QStringList m_textos; // what each preview showed

    fb::Connection &db() { return m_loja->conexao(); }

    // Stores an order of the shared customer, vehicle and user, which must exist by then, and
    // returns its NUMOS. The same text goes into OBSERVACAO, as bytes, and RECLAMACAO, as a
    // string, so a printout can be told by it.
    int ordem(const char *fechado, const char *observacao)
    {
        return insertReturning(db(),
                               "INSERT INTO ORDESERV (DATAEMISSAO, CLIENTE, ID_VEICULO, FECHADO, TOTAL, ID_USUARIO, "
                               "OBSERVACAO, RECLAMACAO) VALUES (CURRENT_TIMESTAMP, ?, ?, ?, 50, ?, ?, ?) RETURNING NUMOS",
                               {m_cliente, m_veiculo, QString::fromLatin1(fechado), m_usuario,
                                QByteArray(observacao), QString::fromLatin1(observacao)})
            .toInt();
    }

    // The form as the tool button opens it, shown, with the logged-in user.
    std::unique_ptr<TfrmEmissaoOS> formulario()
    {
        auto f = std::make_unique<TfrmEmissaoOS>();
        f->IdUsuarioLogado = m_usuario;
        f->NomeUsuarioLogado = QStringLiteral("PEDRO");
        f->show();
        return f;
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_pastaDeTrabalho.emplace(m_loja->pasta());
        vendateste::empresa(db());
        m_usuario = vendateste::usuario(db(), QStringLiteral("PEDRO"));
        m_cliente = vendateste::cliente(db(), QStringLiteral("ANA D'ÁGUA"));
        m_veiculo = insertReturning(db(), "INSERT INTO VEICULO (CLIENTE, DESCRICAO, MODELO) VALUES "
                                          "(?, 'TRATOR', 'TL75') RETURNING CHAVE",
                                    {m_cliente})
                        .toInt();
        m_aberta = ordem("N", "BARULHO NO MOTOR");
        m_finalizada = ordem("S", "TROCA DE PNEU");
        // The previews are kept as text in place of a window, one entry per report, which lets the
        // tests count printouts and search them. The lambda holds this, so cleanupTestCase takes
        // it out again.
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            m_textos << textDump(r, d);
        });
        vendas::instalarServicosOS();
    }
    void cleanupTestCase()
    {
        // The installed services and the viewer go first, while the shop they work on is still
        // there.
        vendas::restaurarServicosOS();
        relatorios::definirVisualizador({});
        m_pastaDeTrabalho.reset();
        m_loja.reset();
    }

    // "Histórico" gets the customer and vehicle typed; a double click loads
    // the order on the form and closes the history.
    void historyLoadsOnTheForm()
    {
        // No answer is prepared: the box texts it records are checked to be empty at the end, so
        // an unexpected message fails the test.
        qel::msg::ScriptedAnswers caixas;
        const auto f = formulario();
        f->cmbedtCliente->setText(QString::number(m_cliente));
        f->cmbedtVeiculo->setText(QString::number(m_veiculo));
        testkit::FormDriver driver;
        QString cliente, veiculo;
        int listadas = 0;
        // Registered before the click, since the click returns only after the history has been
        // opened and closed again.
        driver.quando<TfrmConsultaHistoricoOS>([&](TfrmConsultaHistoricoOS &h) {
            // A QCOMPARE that fails in here leaves just this lambda. The guard then closes the
            // history, which would otherwise keep the click waiting; after a successful double
            // click it is already hidden and is left alone.
            const auto fechar = qScopeGuard([&h] { if (h.isVisible()) h.reject(); });
            cliente = h.edtCodigoCliente->text();
            veiculo = h.edtPlaca->text();
            QCOMPARE(h.parentWidget(), f.get());
            h.btbtnVisualizarClick();
            listadas = h.quantidadeServicos();
            // The row order is not assumed: rows are made current one by one until NUMOS matches.
            // Without a match the last row stays current and the number compared at the end gives
            // it away.
            for (int i = 0; i < listadas; ++i) {
                h.DBGrid1->setCurrentRow(i);
                if (h.valorServico(QStringLiteral("NUMOS")).toInt() == m_finalizada)
                    break;
            }
            emit h.DBGrid1->rowDoubleClicked(h.DBGrid1->currentRow());
        });
        f->historico->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(cliente, QString::number(m_cliente));
        QCOMPARE(veiculo, QString::number(m_veiculo));
        QCOMPARE(listadas, 2);
        QCOMPARE(f->numero->text(), QString::number(m_finalizada));
        QVERIFY(caixas.texts().isEmpty());
    }

    // "Buscar O. S.": the order chosen is loaded; none chosen, nothing changes.
    void searchLoadsOnTheForm()
    {
        qel::msg::ScriptedAnswers caixas;
        const auto f = formulario();
        testkit::FormDriver driver;
        driver.quando<TfrmPesquisaAvancadaOrdemServico>([&](TfrmPesquisaAvancadaOrdemServico &p) {
            const auto fechar = qScopeGuard([&p] { if (p.isVisible()) p.reject(); });
            p.selecionarStatus(1); // "Aberta", today's orders
            p.Pesquisar();
            // Both orders are of today, but the finished one has FECHADO "S", which leaves one row
            // for btbtnSelecionar to take.
            QCOMPARE(p.ordens().quantidade(), 1);
            p.btbtnSelecionar->click();
        });
        f->btbtnBuscarOS->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(f->numero->text(), QString::number(m_aberta));
        // A loaded order is left with "Cancelar" before another is looked for.
        QVERIFY(!f->btbtnBuscarOS->isEnabled());
        f->btbtnCancelar->click();
        // The second opening gets its own handler, which leaves by btbtnFechar, so numero must
        // stay as empty as btbtnCancelar made it.
        driver.quando<TfrmPesquisaAvancadaOrdemServico>([](TfrmPesquisaAvancadaOrdemServico &p) { p.btbtnFechar->click(); });
        f->btbtnBuscarOS->click();
        QVERIFY(driver.cumprido());
        QVERIFY(f->numero->text().isEmpty());
        QVERIFY(caixas.texts().isEmpty());
    }

    // "Imprimir" prints the stored order shown, whatever was typed since; the
    // history's "Imprimir" prints through the same form.
    void printIsTheStoredOrder()
    {
        qel::msg::ScriptedAnswers caixas;
        const auto f = formulario();
        f->CarregarOrdemServico(QString::number(m_aberta));
        QCOMPARE(f->numero->text(), QString::number(m_aberta));
        // Typed on the screen and never saved, so finding it in the printout would mean the form
        // was printed instead of the record.
        f->mmObservacao->setPlainText(QStringLiteral("DIGITADO E NÃO GRAVADO"));
        // The list is shared by all tests and has to be emptied before a print is counted.
        m_textos.clear();
        f->imprimir->click();
        QCOMPARE(m_textos.size(), 1);
        QVERIFY2(m_textos.first().contains(QStringLiteral("BARULHO NO MOTOR")), qPrintable(m_textos.first()));
        QVERIFY(!m_textos.first().contains(QStringLiteral("DIGITADO")));

        testkit::FormDriver driver;
        driver.quando<TfrmConsultaHistoricoOS>([&](TfrmConsultaHistoricoOS &h) {
            const auto fechar = qScopeGuard([&h] { if (h.isVisible()) h.reject(); });
            h.btbtnVisualizarClick();
            for (int i = 0; i < h.quantidadeServicos(); ++i) {
                h.DBGrid1->setCurrentRow(i);
                if (h.valorServico(QStringLiteral("NUMOS")).toInt() == m_finalizada)
                    break;
            }
            h.BitBtn3->click();
        });
        // The loaded order is left first; what prints next then comes from the row chosen in the
        // history.
        f->btbtnCancelar->click();
        m_textos.clear();
        f->historico->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(m_textos.size(), 1);
        QVERIFY2(m_textos.first().contains(QStringLiteral("TROCA DE PNEU")), qPrintable(m_textos.first()));
        QVERIFY(caixas.texts().isEmpty());
    }

    void editReportOpensTheDesigner()
    {
        qel::msg::ScriptedAnswers caixas;
        const auto f = formulario();
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<ReportDesigner>([&titulo](ReportDesigner &d) {
            // The title is copied while the designer is still open, and closing it lets trigger()
            // return.
            titulo = d.windowTitle();
            d.close();
        });
        // value(0) gives null for an empty menu, which is checked before the pointer is used.
        QAction *editar = f->mnImprimir->actions().value(0);
        QVERIFY(editar);
        QCOMPARE(editar->text(), QStringLiteral("Editar Relatorio"));
        editar->trigger();
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.endsWith(QStringLiteral("OrdemServico.fr3")), qPrintable(titulo));
        QVERIFY(caixas.texts().isEmpty());
    }
};

QTEST_MAIN(TestServicosOS)
#include "tst_servicos_os.moc"
