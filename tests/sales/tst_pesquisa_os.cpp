// The advanced service-order search ("Buscar O. S.") on a seeded database:
// the conditions of its query (the whole end day in the period, no period
// with one date blank, the status map, the customer bound), the customer by
// code or by CPF/CNPJ digits, the period and status remembered in
// "GridPesquisa.ini" and what bad values there become, and the number
// handed back.

#include "VendaTeste.h"

#include "kit/search/GradePesquisa.h"
#include "kit/search/PeriodoPesquisa.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "sales/os/PesquisaOSRules.h"
#include "sales/os/untPesquisaAvancadaOrdemServico.h"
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
#include <QScopeGuard>
#include <QtTest>

using shopsql::insertReturning;
using shopsql::run;
using vendas::PesquisaOSRules;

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

const QString kBranco = QStringLiteral("  /  /    ");

} // namespace

class TestPesquisaOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_ana = 0, m_bia = 0, m_empresa = 0;
    QHash<int, QString> m_letra; // order number -> letter

    fb::Connection &db() { return m_loja->conexao(); }

    void ordem(const char *letra, const QVariant &cliente, const QVariant &veiculo, const char *fechado,
               const char *quando)
    {
        const int n = insertReturning(db(),
                                      "INSERT INTO ORDESERV (DATAEMISSAO, DATAENTREGA, CLIENTE, ID_VEICULO, FECHADO, "
                                      "TOTAL) VALUES (?, ?, ?, ?, ?, 10) RETURNING NUMOS",
                                      {QString::fromLatin1(quando), QString::fromLatin1(quando).left(10), cliente,
                                       veiculo, QString::fromLatin1(fechado)})
                          .toInt();
        m_letra.insert(n, QString::fromLatin1(letra));
    }

    QStringList listadas(TfrmPesquisaAvancadaOrdemServico &form)
    {
        QStringList letras;
        const search::SearchGrid &linhas = form.ordens().linhas();
        const int campo = linhas.fieldIndex(QStringLiteral("NUMOS"));
        for (int r = 0; r < linhas.rowCount(); ++r)
            letras << m_letra.value(linhas.value(r, campo).toInt(), QStringLiteral("?"));
        return letras;
    }

    void pesquisar(TfrmPesquisaAvancadaOrdemServico &form, const QString &inicio, const QString &fim, int status,
                   const QString &cliente = {})
    {
        form.dtedtDataInicial->setText(inicio);
        form.dtedtDataFinal->setText(fim);
        form.selecionarStatus(status);
        form.cmbedtCodigoCliente->setText(cliente);
        form.Pesquisar();
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        DefinirAvisoErro([](const QString &m) { qel::msg::error(m); });
        m_ana = vendateste::cliente(db(), QStringLiteral("ANA D'ÁGUA"));
        m_bia = vendateste::cliente(db(), QStringLiteral("BIA"));
        m_empresa = vendateste::cliente(db(), QStringLiteral("OFICINA LTDA"));
        run(db(), "UPDATE CLIENTE SET CGCCPF_CLI = '111.444.777-35' WHERE CODIGO_CLI = ?", {m_ana});
        run(db(), "UPDATE CLIENTE SET CGCCPF_CLI = '222.333.444-05' WHERE CODIGO_CLI = ?", {m_bia});
        run(db(), "UPDATE CLIENTE SET CGCCPF_CLI = '11.222.333/0001-81' WHERE CODIGO_CLI = ?", {m_empresa});
        const int trator = insertReturning(db(), "INSERT INTO VEICULO (CLIENTE, DESCRICAO, MARCA, MODELO) VALUES "
                                                 "(?, 'TRATOR D''ÁGUA', 'VALTRA', 'BL88') RETURNING CHAVE",
                                           {m_ana})
                               .toInt();
        ordem("A", m_ana, trator, "N", "2024-05-10 08:00:00");
        ordem("B", m_ana, {}, "S", "2024-05-20 23:59:59"); // the last second of the end day
        ordem("C", m_bia, {}, "O", "2024-05-01 00:00:00"); // the first of the start day
        ordem("D", m_bia, {}, "N", "2024-04-30 23:59:59"); // the day before
        ordem("E", m_bia, {}, "S", "2024-05-21 00:00:00"); // the day after
        ordem("F", {}, {}, "N", "2024-05-05 10:00:00");    // no customer: never listed
        ordem("G", m_empresa, {}, "S", "2023-01-02 10:00:00");
    }

    void init() { QFile::remove(ini()); }

    void conditions_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("fim");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QStringList>("ordens");
        const QString i = QStringLiteral("01/05/2024"), f = QStringLiteral("20/05/2024");
        QTest::newRow("period, Todas: both ends whole days") << i << f << 0 << "" << QStringList{"B", "A", "C"};
        QTest::newRow("period, Aberta") << i << f << 1 << "" << QStringList{"A"};
        QTest::newRow("period, Finalizada") << i << f << 2 << "" << QStringList{"B"};
        QTest::newRow("period, Orçamento") << i << f << 3 << "" << QStringList{"C"};
        QTest::newRow("one day") << f << f << 0 << "" << QStringList{"B"};
        QTest::newRow("start blank, Finalizada: no period") << kBranco << f << 2 << "" << QStringList{"E", "B", "G"};
        QTest::newRow("end blank, Todas: no period") << i << kBranco << 0 << ""
                                                     << QStringList{"E", "B", "A", "C", "D", "G"};
        QTest::newRow("customer") << kBranco << kBranco << 0 << "ANA" << QStringList{"B", "A"};
        QTest::newRow("customer and status") << i << f << 1 << "BIA" << QStringList{};
        QTest::newRow("typed text stays a value") << kBranco << kBranco << 0 << "1 OR 1=1" << QStringList{};
    }
    void conditions()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, fim);
        QFETCH(int, status);
        QFETCH(QString, cliente);
        QFETCH(QStringList, ordens);
        const QString codigo = cliente == u"ANA" ? QString::number(m_ana) : cliente == u"BIA" ? QString::number(m_bia) : cliente;
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrdemServico form;
        pesquisar(form, inicio, fim, status, codigo);
        QCOMPARE(listadas(form), ordens);
        QVERIFY(caixas.texts().isEmpty());
    }

    void rulesText()
    {
        const vendas::ConsultaPesquisaOS c = PesquisaOSRules::montar(
            {QStringLiteral("01/05/2024"), QStringLiteral("20/05/2024"), QStringLiteral("7"), 3});
        QVERIFY(c.valida && c.periodo);
        QCOMPARE(c.parametros.value("pFechado").toString(), QStringLiteral("O"));
        QCOMPARE(c.parametros.value("pCliente").toInt(), 7);
        QCOMPARE(c.parametros.value("pDataIni").toDateTime(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        QCOMPARE(c.parametros.value("pDataFim").toDateTime(), QDateTime(QDate(2024, 5, 21), QTime(0, 0)));
        const vendas::ConsultaPesquisaOS todas = PesquisaOSRules::montar({kBranco, kBranco, {}, 0});
        QVERIFY(todas.valida && !todas.periodo && todas.parametros.isEmpty());
        // A half-typed or impossible date queries nothing.
        QVERIFY(!PesquisaOSRules::montar({QStringLiteral("31/02/2024"), kBranco, {}, 0}).valida);
        QVERIFY(!PesquisaOSRules::montar({kBranco, QStringLiteral("12/  /    "), {}, 0}).valida);
    }

    void gridColumns()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrdemServico form;
        form.show();
        testkit::compararComEsperado(form, QStringLiteral("sales/expected/TfrmPesquisaAvancadaOrdemServico.txt"));
        pesquisar(form, QStringLiteral("01/05/2024"), QStringLiteral("20/05/2024"), 0);
        QAbstractItemModel *m = form.dbgrdDados->model();
        QStringList titulos;
        for (int c = 0; c < m->columnCount(); ++c)
            titulos << m->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{"Nº Orç.", "Data Emissão", "Status", "Entrega", "Nome do Cliente", "Descrição",
                                       "Marca", "Modelo"}));
        QStringList status;
        for (int r = 0; r < m->rowCount(); ++r)
            status << m->index(r, 2).data().toString();
        QCOMPARE(status, (QStringList{"Finalizado", "Aberto", "Orçamento"}));
        QCOMPARE(m->index(1, 4).data().toString(), QStringLiteral("ANA D'ÁGUA"));
        QCOMPARE(m->index(1, 5).data().toString(), QStringLiteral("TRATOR D'ÁGUA"));
        QCOMPARE(m->index(1, 6).data().toString(), QStringLiteral("VALTRA"));
        testkit::capturar(form, QStringLiteral("TfrmPesquisaAvancadaOrdemServico"),
                          {form.dbgrdDados, form.rdgrpStatus, form.dtedtDataInicial, form.cmbedtCodigoCliente});
    }

    // Leaving the customer field: a code, else the text as CPF/CNPJ; the
    // field then holds the code and the list is searched again.
    void customerField_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("nome");
        QTest::newRow("code") << "ANA" << "ANA D'ÁGUA";
        QTest::newRow("CPF digits") << "22233344405" << "BIA";
        QTest::newRow("CPF formatted") << "222.333.444-05" << "BIA";
        QTest::newRow("CNPJ digits") << "11222333000181" << "OFICINA LTDA";
        QTest::newRow("nobody") << "99999" << "";
        QTest::newRow("a quote") << "1'--" << "";
    }
    void customerField()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, nome);
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrdemServico form;
        form.show();
        pesquisar(form, kBranco, kBranco, 0);
        form.cmbedtCodigoCliente->setText(digitado == u"ANA" ? QString::number(m_ana) : digitado);
        sair(form.cmbedtCodigoCliente);
        QCOMPARE(form.edtNomeCliente->text(), nome);
        if (nome.isEmpty()) {
            QCOMPARE(caixas.texts(), QStringList{"Cliente não encontrado! Tecle <ENTER>."});
            QCOMPARE(form.ordens().quantidade(), 0);
            QCOMPARE(form.focusWidget(), form.cmbedtCodigoCliente);
            return;
        }
        QVERIFY(caixas.texts().isEmpty());
        const int codigo = nome == u"BIA" ? m_bia : nome == u"OFICINA LTDA" ? m_empresa : m_ana;
        QCOMPARE(form.cmbedtCodigoCliente->text(), QString::number(codigo));
        const int esperadas = shopsql::scalar(db(), "SELECT COUNT(*) FROM ORDESERV WHERE CLIENTE = ?", {codigo}).toInt();
        QCOMPARE(form.ordens().quantidade(), esperadas);
        // Emptied: every customer again.
        form.cmbedtCodigoCliente->clear();
        sair(form.cmbedtCodigoCliente);
        QCOMPARE(form.ordens().quantidade(), 6);
    }

    void customerSearchButton()
    {
        qel::msg::ScriptedAnswers caixas;
        TfrmPesquisaAvancadaOrdemServico form;
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<TfrmPesquisaRapidaPadrao>([&](TfrmPesquisaRapidaPadrao &p) {
            titulo = p.windowTitle();
            auto *grade = p.findChild<qel::DataGrid *>(QStringLiteral("dbgrdDados"));
            for (int r = 0; r < grade->model()->rowCount(); ++r)
                if (grade->model()->index(r, 1).data().toString() == u"BIA")
                    grade->setCurrentRow(r);
            p.Selecionar();
        });
        form.cmbedtCodigoClienteButtonClick();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Pesquisa rápida de Clientes"));
        QCOMPARE(form.cmbedtCodigoCliente->text(), QString::number(m_bia));
        QCOMPARE(form.edtNomeCliente->text(), QStringLiteral("BIA"));
    }

    // First use: today twice and "Aberta"; after closing the same come back.
    void rememberedSearch()
    {
        qel::msg::ScriptedAnswers caixas;
        {
            TfrmPesquisaAvancadaOrdemServico form;
            form.show();
            QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
            QCOMPARE(form.dtedtDataFinal->date(), QDate::currentDate());
            QCOMPARE(form.statusSelecionado(), int(PesquisaOSRules::Aberta));
            form.dtedtDataInicial->setText(QStringLiteral("01/05/2024"));
            form.dtedtDataFinal->setText(kBranco);
            form.selecionarStatus(2);
            form.btbtnFechar->click();
            QVERIFY(form.NumeroOS.isEmpty());
        }
        QCOMPARE(IniFile::read(ini(), QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("data_ini")),
                 QStringLiteral("01/05/2024"));
        QCOMPARE(IniFile::read(ini(), QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("status")),
                 QStringLiteral("2"));
        {
            // A blank end date is "no date": both come back as today.
            TfrmPesquisaAvancadaOrdemServico form;
            form.show();
            QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
            QCOMPARE(form.statusSelecionado(), 2);
            form.dtedtDataInicial->setText(QStringLiteral("01/05/2024"));
            form.dtedtDataFinal->setText(QStringLiteral("20/05/2024"));
            form.selecionarStatus(3);
            form.btbtnSelecionar->click();
        }
        TfrmPesquisaAvancadaOrdemServico form;
        form.show();
        QCOMPARE(form.dtedtDataInicial->text(), QStringLiteral("01/05/2024"));
        QCOMPARE(form.dtedtDataFinal->text(), QStringLiteral("20/05/2024"));
        QCOMPARE(form.statusSelecionado(), 3);
        QCOMPARE(listadas(form), QStringList{"C"}); // searched when shown
        QVERIFY(caixas.texts().isEmpty());
    }

    // Bad dates make both today, a bad status "Aberta"; each on its own.
    void unreadableMemory_data()
    {
        QTest::addColumn<QString>("dataIni");
        QTest::addColumn<QString>("dataFim");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("datasLidas");
        QTest::addColumn<int>("esperado");
        QTest::newRow("status not a number") << "01/03/2024" << "31/03/2024" << "x" << true << 1;
        QTest::newRow("status past the items") << "01/03/2024" << "31/03/2024" << "4" << true << 1;
        QTest::newRow("status negative") << "01/03/2024" << "31/03/2024" << "-1" << true << 1;
        QTest::newRow("impossible start") << "31/02/2024" << "31/03/2024" << "0" << false << 0;
        QTest::newRow("missing end") << "01/03/2024" << "" << "3" << false << 3;
        QTest::newRow("all good") << "01/03/2024" << "31/03/2024" << "0" << true << 0;
    }
    void unreadableMemory()
    {
        QFETCH(QString, dataIni);
        QFETCH(QString, dataFim);
        QFETCH(QString, status);
        QFETCH(bool, datasLidas);
        QFETCH(int, esperado);
        IniFile arquivo(ini());
        arquivo.setValue(QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("data_ini"), dataIni);
        if (!dataFim.isEmpty())
            arquivo.setValue(QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("data_fim"), dataFim);
        arquivo.setValue(QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("status"), status);
        QVERIFY(arquivo.save());
        const QDate hoje(2024, 5, 10);
        const vendas::PeriodoPesquisaOS p = PesquisaOSRules::periodoInicial(
            search::lerPeriodoPesquisa(QLatin1String(search::kSecaoPesquisaOrdemServico)), hoje);
        QCOMPARE(p.inicial, datasLidas ? QDate(2024, 3, 1) : hoje);
        QCOMPARE(p.final_, datasLidas ? QDate(2024, 3, 31) : hoje);
        QCOMPARE(p.status, esperado);
    }

    // The grid locates as typed and sorts by a title; Enter, a double click
    // and "Selecionar" hand the order under the cursor back.
    void locateAndSelect()
    {
        qel::msg::ScriptedAnswers caixas;
        QVERIFY(search::gravarPeriodoPesquisa(QStringLiteral("PESQUISA_ORDEMSERVICO"), QStringLiteral("01/01/2020"),
                                             QStringLiteral("31/12/2024"), 0));
        testkit::FormDriver driver;
        int numeroB = m_letra.key(QStringLiteral("B"));
        driver.quando<TfrmPesquisaAvancadaOrdemServico>([&](TfrmPesquisaAvancadaOrdemServico &f) {
            const auto fechar = qScopeGuard([&f] { if (f.isVisible()) f.reject(); }); // a failed check closes it too
            QCOMPARE(f.ordens().quantidade(), 6);
            f.ordens().selecionarColuna(4);
            f.edtTextoPesquisa->setText(QStringLiteral("ana d"));
            QCOMPARE(f.ordens().valor(QStringLiteral("NUMOS")).toInt(), numeroB);
            f.dbgrdDados->clickTitle(0); // by number, ascending
            QCOMPARE(m_letra.value(f.ordens().valor(QStringLiteral("NUMOS")).toInt()), QStringLiteral("B"));
            QCOMPARE(listadas(f), (QStringList{"A", "B", "C", "D", "E", "G"}));
            f.ordens().definirLinhaAtual(3);
            QTest::keyClick(f.dbgrdDados, Qt::Key_Return);
        });
        QCOMPARE(vendas::PesquisarOrdemServicoAvancada(nullptr), QString::number(m_letra.key(QStringLiteral("D"))));
        QVERIFY(driver.cumprido());
        driver.quando<TfrmPesquisaAvancadaOrdemServico>([](TfrmPesquisaAvancadaOrdemServico &f) { f.btbtnFechar->click(); });
        QVERIFY(vendas::PesquisarOrdemServicoAvancada(nullptr).isEmpty());
        // Nothing listed: "Selecionar" closes without a number.
        driver.quando<TfrmPesquisaAvancadaOrdemServico>([](TfrmPesquisaAvancadaOrdemServico &f) {
            const auto fechar = qScopeGuard([&f] { if (f.isVisible()) f.reject(); });
            f.cmbedtCodigoCliente->setText(QStringLiteral("99999"));
            f.Pesquisar();
            QCOMPARE(f.ordens().quantidade(), 0);
            f.btbtnSelecionar->click();
        });
        QVERIFY(vendas::PesquisarOrdemServicoAvancada(nullptr).isEmpty());
        QVERIFY(driver.cumprido());
    }
};

QTEST_MAIN(TestPesquisaOS)
#include "tst_pesquisa_os.moc"
