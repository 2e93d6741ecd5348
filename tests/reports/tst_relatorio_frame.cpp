// The report frame: period check, query building, code look-ups, and the
// price table end to end on a real database, into text, PDF and spreadsheet.

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/RelatorioBase.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/untRelatorioTabelaPreco.h"
#include "reports/untReportTabelaPreco.h"
#include "support/Captura.h"
#include "support/Golden.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace relatorios;
using shopsql::run;

namespace {

// A parameter form with a customer and a product code, for the look-ups.
class FormCodigos : public TfrmRelatorioBase {
public:
    FormCodigos()
        : TfrmRelatorioBase(QStringLiteral("Teste"))
    {
        adicionarPeriodo();
        cliente = &adicionarCodigo(QStringLiteral("Cliente :"), QStringLiteral("cmbedtCodigoCliente"), Entidade::Cliente);
        produto = &adicionarCodigo(QStringLiteral("Produto :"), QStringLiteral("cmbedtCodigoProduto"), Entidade::Produto);
    }
    CampoCodigo *cliente;
    CampoCodigo *produto;

protected:
    void imprimir() override {}
};

// A parameter form of option lines only.
class FormOpcoes : public TfrmRelatorioBase {
public:
    FormOpcoes()
        : TfrmRelatorioBase(QStringLiteral("Opções"))
    {
        ordem = adicionarOrdem({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data")}, 2);
        marca = adicionarMarca(QStringLiteral("chckbxGrupo"), QStringLiteral("Por grupo ?"));
        lista = adicionarLista(QStringLiteral("Grupo"), QStringLiteral("grpbxGrupo"), QStringLiteral("cmbbxGrupo"),
                               {QStringLiteral("select COD_GRUPO, DESCRICAO from GRUPO order by DESCRICAO"),
                                QStringLiteral("DESCRICAO"), QStringLiteral("COD_GRUPO"), {}});
        habilitarCom(marca, lista->parentWidget());
    }
    QButtonGroup *ordem;
    QCheckBox *marca;
    QComboBox *lista;

protected:
    void imprimir() override {}
};

struct Capturado {
    int vezes = 0;
    qel::report::Report relatorio;
    QString texto;
    QString pdf, xlsx;
};

QString run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TestRelatorioFrame : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    Capturado m_capturado;

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        ::run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('CASA', 'CASA DAS FERRAMENTAS LTDA')");
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (2, 'TINTAS')");
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (3, 'ELÉTRICA')");
        // 120 products: three pages on Letter paper.
        for (int i = 1; i <= 120; ++i)
            ::run(db, "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE, PRECO_VENDA) "
                      "VALUES (?, ?, ?, 'UN', ?)",
                  {QString::number(i).rightJustified(4, '0'), QStringLiteral("PRODUTO %1 AÇO").arg(i), 1 + i % 3,
                   i == 7 ? 1234.5 : i * 0.25});
        ::run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI) VALUES (77, 'JOÃO DA SILVA')");

        definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d, QWidget *) {
            ++m_capturado.vezes;
            m_capturado.relatorio = r;
            // A fixed moment of printing, so the whole text compares with its file.
            qel::report::ReportData fixo = d;
            fixo.printedAt = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
            m_capturado.texto = qel::report::textDump(r, fixo);
            const QString base = testenv::processTempDir() + QStringLiteral("/tabela");
            m_capturado.pdf = base + ".pdf";
            m_capturado.xlsx = base + ".xlsx";
            QCOMPARE(qel::report::exportReport(r, d, qel::report::ExportFormat::Pdf, m_capturado.pdf), QString());
            QCOMPARE(qel::report::exportReport(r, d, qel::report::ExportFormat::Xlsx, m_capturado.xlsx), QString());
        });
    }

    void periodCheck_data()
    {
        QTest::addColumn<QString>("inicial");
        QTest::addColumn<QString>("final_");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mensagem");
        const int sil = int(TipoPeriodo::Silencioso), msg = int(TipoPeriodo::ComMensagem);
        QTest::newRow("both blank, silent") << "  /  /    " << "  /  /    " << sil << false << "";
        QTest::newRow("final blank, silent") << "01/03/2024" << "  /  /    " << sil << false << "";
        QTest::newRow("final blank, with message") << "01/03/2024" << "  /  /    " << msg << false
                                                   << QString::fromUtf8(kMsgPeriodo);
        QTest::newRow("initial blank, with message") << "/  /" << "31/03/2024" << msg << false
                                                     << QString::fromUtf8(kMsgPeriodo);
        QTest::newRow("invalid date") << "31/02/2024" << "31/03/2024" << msg << false
                                      << "'31/02/2024' não é uma data válida.";
        QTest::newRow("valid") << "01/03/2024" << "31/03/2024" << msg << true << "";
        QTest::newRow("final before initial is allowed") << "31/03/2024" << "01/03/2024" << sil << true << "";
    }
    void periodCheck()
    {
        QFETCH(QString, inicial);
        QFETCH(QString, final_);
        QFETCH(int, tipo);
        QFETCH(bool, ok);
        QFETCH(QString, mensagem);
        const Periodo periodo = verificarPeriodo(inicial, final_, TipoPeriodo(tipo));
        QCOMPARE(periodo.ok, ok);
        QCOMPARE(periodo.mensagem, mensagem);
        if (ok)
            QCOMPARE(periodo.inicial, QDate::fromString(inicial, "dd/MM/yyyy"));
    }

    void queryBuilder_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<bool>("agrupar");
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("parametro");
        const QString base = "Select P.*, T.* from PRODUTO P, GRUPO T where P.COD_GRUPO = T.COD_GRUPO ";
        QTest::newRow("by code, all") << 0 << false << "" << base + " order by T.DESCRICAO, P.ID_PRODUTO" << "";
        QTest::newRow("by description, grouped, all")
            << 1 << true << "" << base + " order by T.DESCRICAO, P.DESCRICAO_PRODUTO" << "";
        QTest::newRow("group chosen and grouped")
            << 1 << true << "TINTAS" << base + " and T.DESCRICAO = :GRUPO order by T.DESCRICAO, P.DESCRICAO_PRODUTO"
            << "TINTAS";
        QTest::newRow("group chosen but box cleared gives all groups")
            << 0 << false << "TINTAS" << base + " order by T.DESCRICAO, P.ID_PRODUTO" << "";
    }
    void queryBuilder()
    {
        QFETCH(int, ordem);
        QFETCH(bool, agrupar);
        QFETCH(QString, grupo);
        QFETCH(QString, sql);
        QFETCH(QString, parametro);
        QString dado;
        QCOMPARE(TfrmReportTabelaPreco::montarConsulta(ordem, agrupar, grupo, &dado), sql);
        QCOMPARE(dado, parametro);
    }

    void genericConditionsAndPeriod()
    {
        ConsultaRelatorio consulta("select * from VENDA V", false);
        consulta.condicao("V.CODIGO_CLI = :CLIENTE", "CLIENTE", 7)
            .periodo("V.DATA", "DataIni", "DataFim", QDate(2024, 3, 1), QDate(2024, 3, 31))
            .agrupar("V.CODIGO_CLI")
            .ordenar("V.CODIGO_CLI");
        QCOMPARE(consulta.sql(), QStringLiteral("select * from VENDA V where V.CODIGO_CLI = :CLIENTE and V.DATA "
                                                "between :DataIni and :DataFim group by V.CODIGO_CLI order by "
                                                "V.CODIGO_CLI"));
        QCOMPARE(consulta.parametros().size(), 3);
        QCOMPARE(consulta.parametros().at(1).second.toDate(), QDate(2024, 3, 1));
    }

    void codeLookups_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("codigoDepois");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("customer found") << "cliente" << "77" << "JOÃO DA SILVA" << "77" << "";
        QTest::newRow("customer not found") << "cliente" << "78" << "" << "78"
                                            << "Cliente não encontrado! Informe corretamente.";
        QTest::newRow("customer code not a number") << "cliente" << "7'7" << "" << "7'7"
                                                    << "Cliente não encontrado! Informe corretamente.";
        QTest::newRow("product written back as stored") << "produto" << "0007 " << "PRODUTO 7 AÇO" << "0007" << "";
        QTest::newRow("product codes are text") << "produto" << "7" << "" << "7"
                                                << "Produto não encontrado! Informe corretamente.";
    }
    void codeLookups()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        QFETCH(QString, codigoDepois);
        QFETCH(QString, mensagem);
        qel::msg::ScriptedAnswers boxes;
        FormCodigos form;
        CampoCodigo &c = campo == "cliente" ? *form.cliente : *form.produto;
        c.codigo->setText(digitado);
        QCOMPARE(form.consultarCodigo(c), mensagem.isEmpty());
        QCOMPARE(c.descricao->text(), nome);
        QCOMPARE(c.codigo->text(), codigoDepois);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    }

    void codeSearch()
    {
        FormCodigos form;
        QString pedido;
        definirPesquisaCodigo([&](QWidget *, const PerfilPesquisa &perfil) {
            pedido = perfil.titulo + "|" + perfil.tabela + "|" + perfil.where;
            return QStringLiteral("77");
        });
        form.pesquisarCodigo(*form.cliente);
        QCOMPARE(pedido, QStringLiteral("Clientes|CLIENTE| where STATUS_CLI = 'S' "));
        QCOMPARE(form.cliente->codigo->text(), QStringLiteral("77"));
        definirPesquisaCodigo([](QWidget *, const PerfilPesquisa &) { return QString(); }); // cancelled
        form.pesquisarCodigo(*form.cliente);
        QVERIFY(form.cliente->codigo->text().isEmpty());
        definirPesquisaCodigo({});
    }

    void optionLines()
    {
        FormOpcoes form;
        QCOMPARE(form.ordem->checkedId(), 2);
        auto *caixa = form.findChild<QGroupBox *>("rdgrpOrdem");
        QVERIFY(caixa);
        QCOMPARE(caixa->title(), QStringLiteral("Desejar ordernar por..."));
        QCOMPARE(form.ordem->buttons().size(), 3);
        QCOMPARE(form.findChild<QCheckBox *>("chckbxGrupo"), form.marca);
        QCOMPARE(form.findChild<QGroupBox *>("grpbxGrupo"), form.lista->parentWidget());
        QVERIFY(!form.lista->parentWidget()->isEnabled());
        form.marca->setChecked(true);
        QVERIFY(form.lista->parentWidget()->isEnabled());

        const auto itens = [&] {
            QStringList texto;
            for (int i = 0; i < form.lista->count(); ++i)
                texto << form.lista->itemText(i);
            return texto;
        };
        form.show();
        QCOMPARE(itens(), (QStringList{"", "ELÉTRICA", "FERRAGENS", "TINTAS"}));
        // Read again each time the form is shown.
        form.hide();
        ::run(m_loja->conexao(), "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (9, 'ADUBOS')");
        form.show();
        QCOMPARE(itens(), (QStringList{"", "ADUBOS", "ELÉTRICA", "FERRAGENS", "TINTAS"}));
        QCOMPARE(form.lista->currentIndex(), 0);
        ::run(m_loja->conexao(), "DELETE FROM GRUPO WHERE COD_GRUPO = 9");
    }

    void priceTableGrouped()
    {
        m_capturado = {};
        TfrmRelatorioTabelaPreco form;
        form.show();
        QCOMPARE(form.cmbbxTipoProduto->count(), 4); // empty item + three groups
        QVERIFY(!form.grpbxTipoProduto->isEnabled());
        form.chckbxAgrupar->setChecked(true);
        QVERIFY(form.grpbxTipoProduto->isEnabled());
        form.rdbtnCodigo->setChecked(true);
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 1);
        const QString &texto = m_capturado.texto;
        QVERIFY2(texto.contains("--- Página 3 ---") && !texto.contains("--- Página 4 ---"), qPrintable(texto));
        QVERIFY(texto.contains("CASA DAS FERRAMENTAS LTDA"));
        QVERIFY(texto.contains("TABELA DE PREÇO"));
        QVERIFY(texto.contains("Pagina : 1 de 3"));
        QVERIFY(texto.contains("Pagina : 3 de 3"));
        QVERIFY(texto.contains("3 - ELÉTRICA"));
        QVERIFY(texto.contains("1 - FERRAGENS"));
        QVERIFY(texto.contains("Total de Itens : 120"));
        QVERIFY2(texto.contains("0007 | PRODUTO 7 AÇO | TINTAS | UN | 1.234,50"), qPrintable(texto.left(1500)));
        // Groups in description order: ELÉTRICA, FERRAGENS, TINTAS.
        QVERIFY(texto.indexOf("3 - ELÉTRICA") < texto.indexOf("1 - FERRAGENS"));
        // The whole text: a title, column header or row dropped or moved fails.
        golden::comparar(texto, QStringLiteral("reports/expected/tabela_preco_agrupada.txt"));
        if (QTest::currentTestFailed())
            return;

        const QString pdf = testkit::textoPdf(m_capturado.pdf);
        QVERIFY2(pdf.contains("Total de Itens : 120"), qPrintable(pdf.left(500)));
        QVERIFY(pdf.contains("3 - ELÉTRICA"));
        QVERIFY(pdf.contains("1.234,50"));
        QVERIFY(pdf.contains("Pagina : 2 de 3"));

        // Strings may be shared or written inline (constant-memory mode).
        const QString sheet = run("unzip", {"-p", m_capturado.xlsx, "xl/worksheets/sheet1.xml"})
                              + run("unzip", {"-p", m_capturado.xlsx, "xl/sharedStrings.xml"});
        QVERIFY(sheet.contains("PRODUTO 7 AÇO"));
        QVERIFY2(sheet.contains("Total de Itens : 120"), qPrintable(sheet.right(1500)));
        QVERIFY(sheet.contains("<v>1234.5</v>"));

        const QImage pagina = testkit::paginaPdf(m_capturado.pdf);
        QVERIFY(!pagina.isNull());
        QVERIFY(pagina.width() < pagina.height()); // portrait
    }

    void priceTablePlainAndGroupWithoutBox()
    {
        m_capturado = {};
        TfrmRelatorioTabelaPreco form;
        form.show();
        form.cmbbxTipoProduto->setCurrentText("TINTAS"); // chosen, but grouping not ticked
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 1);
        QVERIFY(m_capturado.texto.contains("Total de Itens : 120")); // every group
        QVERIFY(!m_capturado.texto.contains("2 - TINTAS"));          // plain layout: no group heads
        QVERIFY(m_capturado.texto.contains("R$ 1.234,50"));
        golden::comparar(m_capturado.texto, QStringLiteral("reports/expected/tabela_preco.txt"));
        if (QTest::currentTestFailed())
            return;

        m_capturado = {};
        form.chckbxAgrupar->setChecked(true);
        form.cmbbxTipoProduto->setCurrentText("TINTAS");
        form.btbtnImprimir->click();
        QVERIFY(m_capturado.texto.contains("Total de Itens : 40"));
        QVERIFY(m_capturado.texto.contains("2 - TINTAS"));
        QVERIFY(!m_capturado.texto.contains("FERRAGENS"));
    }

    void emptyResultShowsNothing()
    {
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        TfrmReportTabelaPreco relatorio;
        relatorio.Imprimir(0, 1, "GRUPO QUE NAO EXISTE");
        QCOMPARE(m_capturado.vezes, 0);
        QVERIFY(boxes.texts().isEmpty());
    }

    void printTail_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("seVazio");
        QTest::addColumn<bool>("empresa");
        QTest::addColumn<int>("vezes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("rows, company named") << "TINTAS" << "Não há dados para imprimir." << true << 1 << "";
        QTest::newRow("rows, no company") << "TINTAS" << "" << false << 1 << "";
        QTest::newRow("no rows, silent") << "NENHUM" << "" << true << 0 << "";
        QTest::newRow("no rows, the report's message")
            << "NENHUM" << "Não há dados para imprimir." << true << 0 << "Não há dados para imprimir.";
    }
    void printTail()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, seVazio);
        QFETCH(bool, empresa);
        QFETCH(int, vezes);
        QFETCH(QString, mensagem);
        m_capturado = {};
        qel::msg::ScriptedAnswers boxes;
        ds::ClientDataSet cliente(m_loja->conexao());
        qel::report::Report relatorio;
        relatorio.addBand(qel::report::BandKind::Title, 5)
            .add(qel::report::Element::textAt(0, 0, 100, 5, QStringLiteral("Empresa: [Empresa]")));
        relatorio.addBand(qel::report::BandKind::Detail, 5)
            .add(qel::report::Element::textAt(0, 0, 100, 5, QStringLiteral("[ID_PRODUTO]")));
        ConsultaRelatorio consulta("select P.ID_PRODUTO from PRODUTO P join GRUPO T on T.COD_GRUPO = P.COD_GRUPO");
        consulta.condicao("T.DESCRICAO = :GRUPO", "GRUPO", grupo).ordenar("P.ID_PRODUTO");
        cliente.setSql("select 1 from RDB$DATABASE"); // a dataset left open by an earlier print
        cliente.open();
        QCOMPARE(mostrarConsulta(cliente, consulta, relatorio, nullptr, {.seVazio = seVazio, .empresa = empresa}),
                 vezes == 1);
        QCOMPARE(m_capturado.vezes, vezes);
        QCOMPARE(boxes.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (vezes) {
            QCOMPARE(cliente.recordCount(), 40);
            QCOMPARE(m_capturado.texto.contains("Empresa: CASA DAS FERRAMENTAS LTDA"), empresa);
            QVERIFY(m_capturado.texto.contains("0007") && !m_capturado.texto.contains("0002"));
        }
    }

    void companyNameReadOnce()
    {
        // Two company rows must not double the report's rows.
        ::run(m_loja->conexao(), "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('OUTRA', 'OUTRA')");
        QVERIFY(!razaoSocial(m_loja->dados()).isEmpty());
        m_capturado = {};
        TfrmReportTabelaPreco relatorio;
        relatorio.Imprimir(0, 0, QString());
        QVERIFY(m_capturado.texto.contains("Total de Itens : 120"));
        ::run(m_loja->conexao(), "DELETE FROM DADOSEMPRESA WHERE FANTASIA = 'OUTRA'");
    }

    void cleanupTestCase()
    {
        definirVisualizador({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestRelatorioFrame)
#include "tst_relatorio_frame.moc"
