// The address labels: the cells a print fills, the addresses copied into the
// list, the sheet geometry from the settings file, and the labels' text.

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Renderer.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/EtiquetaEnderecoRules.h"
#include "reports/untRelatorioEtiquetaEnderecamento.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "util/Configuracao.h"
#include "util/untBiblioteca.h"

#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using etiquetas::Endereco;
using shopsql::run;

namespace {

// What one print leaves behind for the tests to read. The viewer hook set in initTestCase fills it
// when the form prints, so a test clicks the print button and then checks these fields. A second
// print overwrites everything but the count.
struct Capturado {
    // Prints since init ran. A value of 0 is how a test proves that a click printed nothing, as
    // the other fields are then just defaults.
    int vezes = 0;
    qel::report::Report relatorio;
    // Text dump of the report with the print time pinned, so two prints of the same list give
    // equal text.
    QString texto;
    QStringList celulas; // the first line of each label cell, in print order
    qel::report::PageList paginas;
};

// Replaces the whole settings file. QVERIFY returns from this helper only, so after a failed open
// the calling test is marked as failed but still runs on.
void escreverConfig(const QString &texto)
{
    QFile arquivo(ArquivoConfig());
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(texto.toUtf8());
}

// A file that cannot be opened reads as an empty text, so the caller's contains checks fail
// instead of this helper.
QString lerConfig()
{
    QFile arquivo(ArquivoConfig());
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the names.
QStringList nomes(const QList<Endereco> &lista)
{
    QStringList saida;
    for (const Endereco &e : lista)
        saida << e.nome;
    return saida;
}

// Adds an address the way a user would, through the typed fields and the button. It fills its
// fields on each call because the form empties the name after an add. The district is left out, so
// these addresses have an empty one unless a test types it.
void adicionarAvulso(TfrmRelatorioEtiquetaEnderecamento &form, const QString &nome, const QString &endereco = "RUA X, 1")
{
    form.edtNome->setText(nome);
    form.edtEndereco->setText(endereco);
    form.edtCidade->setText("CAMPINAS");
    form.edtUf->setText("SP");
    form.mskedtCep->setText("13000-000");
    form.btbtnAdicionaAvulso->click();
}

} // namespace

Q_DECLARE_METATYPE(QList<Endereco>)

class TestEtiquetas : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    // Shared by all tests. It must outlive the hook, which writes here through the captured this.
    Capturado m_capturado;

private slots:
    // Runs once, so the tests share customer 50, supplier 60 and the hook. The customer's three
    // addresses differ in street, district and CEP, so a field taken from the wrong set shows up
    // in addressSets.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        ::run(db, "INSERT INTO CLIENTE (CODIGO_CLI, NOME_CLI, STATUS_CLI, ENDERE_CLI, BAIRRO_CLI, CEP_CLI, "
                  "CIDADE_CLI, ESTADO_CLI, ENDERE_COB, BAIRRO_COB, CEP_COB, CIDADE_COB, ESTADO_COB, ENDERE_ENT, "
                  "BAIRRO_ENT, CEP_ENT, CIDADE_ENT, ESTADO_ENT) VALUES (50, 'ANA SOUZA', 'S', 'RUA A, 1', 'CENTRO', "
                  "'13010-000', 'CAMPINAS', 'SP', 'CX POSTAL 9', 'BOSQUE', '13020-000', 'VALINHOS', 'SP', "
                  "'AV. ENTREGA, 200', 'TAQUARAL', '13076-000', 'CAMPINAS', 'MG')");
        ::run(db, "INSERT INTO FORNECEDOR (CODIGO_FOR, NOME_FOR, ENDERE_FOR, BAIRRO_FOR, CEP_FOR, CIDADE_FOR, "
                  "ESTADO_FOR) VALUES (60, 'ZINCO E CIA LTDA', 'RUA DO ZINCO, 10', 'DISTRITO', '13170-000', "
                  "'SUMARÉ', 'SP')");
        // Takes the place of the print viewer. The report is copied, since the references are only
        // good during the call.
        relatorios::definirVisualizador([this](const qel::report::Report &r, const qel::report::ReportData &d,
                                               QWidget *) {
            ++m_capturado.vezes;
            m_capturado.relatorio = r;
            // The data is const, so a copy gets the fixed time. With the real clock the dump could
            // differ between two prints and from the expected file.
            qel::report::ReportData fixo = d;
            fixo.printedAt = QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5));
            m_capturado.texto = qel::report::textDump(r, fixo);
            m_capturado.paginas = qel::report::renderPages(r, fixo);
            // Without the clear, a second print would append to the first: 14 cells instead of 7
            // in the test that prints twice.
            m_capturado.celulas.clear();
            for (int linha = 0; linha < d.master->rowCount(); ++linha)
                m_capturado.celulas << d.master->value(linha, 0).toString();
        });
    }

    // Qt Test runs this before each test function and again for each data row. Removing the
    // settings file keeps values saved by one test from reaching the next, and gives the rows with
    // no keys a start without any file.
    void init()
    {
        m_capturado = {};
        QFile::remove(ArquivoConfig());
    }

    // ---- rules ----------------------------------------------------------------

    void cells_data()
    {
        // The blanks are the start position less one, with positions below 1 raised to 1: start 3
        // gives 2, and start 0 gives 0, not -1.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("brancos");
        QTest::newRow("start 1: no blank") << 1 << 0;
        QTest::newRow("start 3: two blanks") << 3 << 2;
        QTest::newRow("start 0 counts as 1") << 0 << 0;
    }
    void cells()
    {
        QFETCH(int, inicio);
        QFETCH(int, brancos);
        QList<Endereco> lista;
        for (const char *nome : {"A", "B", "C", "D", "E"})
            lista.append(Endereco{nome, "RUA", "", "", "", ""});
        const QList<Endereco> celulas = etiquetas::celulas(lista, inicio);
        QCOMPARE(celulas.size(), lista.size() + brancos);
        for (int i = 0; i < brancos; ++i)
            QCOMPARE(celulas.at(i), Endereco{});
        // Taking everything after the blanks also proves that nothing is added at the end. For
        // start 3 there are 7 cells: 0 and 1 are empty, 2 to 6 hold A to E.
        QCOMPARE(celulas.mid(brancos), lista);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("linha2");
        QTest::addColumn<QString>("linha3");
        QTest::newRow("full") << "ANA" << "CENTRO" << "RUA A, 1 - CENTRO" << "CAMPINAS - SP Cep.: 13010-000";
        // The separator stays when the district is empty, so the line ends in " - ".
        QTest::newRow("no district") << "ANA" << "" << "RUA A, 1 - " << "CAMPINAS - SP Cep.: 13010-000";
        QTest::newRow("blank label") << "" << "CENTRO" << "" << "";
    }
    void lines()
    {
        QFETCH(QString, nome);
        QFETCH(QString, bairro);
        QFETCH(QString, linha2);
        QFETCH(QString, linha3);
        // The fields are filled by position: name, street, district, CEP, city, state. The CEP
        // comes before the city here but after the state in the printed line.
        const Endereco e{nome, "RUA A, 1", bairro, "13010-000", "CAMPINAS", "SP"};
        QCOMPARE(etiquetas::linha1(e), nome);
        QCOMPARE(etiquetas::linha2(e), linha2);
        QCOMPARE(etiquetas::linha3(e), linha3);
    }

    void geometryTexts_data()
    {
        // The four texts are in the order top, left, height, gap. An empty text takes the design
        // value for that key alone, while one unreadable text refuses the whole geometry.
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<QString>("esperado"); // top|left|height|gap
        QTest::newRow("missing keys: design values") << QStringList{"", "", "", ""} << true << "15|3|109|5";
        QTest::newRow("decimal comma") << QStringList{"12,50", "4,00", "120", "6,25"} << true << "12.5|4|120|6.25";
        QTest::newRow("decimal point") << QStringList{"12.5", "", "", ""} << true << "12.5|3|109|5";
        QTest::newRow("garbage") << QStringList{"doze", "", "", ""} << false << "";
        // The middle character is a letter O. The text must be refused as a whole, not read as the
        // 1 in front of it.
        QTest::newRow("garbage height") << QStringList{"", "", "1O9", ""} << false << "";
        // A height of 0 is refused, unlike an empty text, which means 109.
        QTest::newRow("no height") << QStringList{"", "", "0", ""} << false << "";
    }
    void geometryTexts()
    {
        QFETCH(QStringList, textos);
        QFETCH(bool, valida);
        QFETCH(QString, esperado);
        const auto g = etiquetas::geometria(textos.at(0), textos.at(1), textos.at(2), textos.at(3));
        QCOMPARE(g.has_value(), valida);
        // A refused geometry holds no value to read, so the expected text of those rows is not
        // compared.
        if (g)
            QCOMPARE(QStringLiteral("%1|%2|%3|%4").arg(g->margemSuperior).arg(g->margemEsquerda).arg(g->altura).arg(
                         g->coluna),
                     esperado);
    }

    // ---- the list -------------------------------------------------------------

    void addressSets_data()
    {
        // The number is the id of the button in the address group, which picks the set of columns
        // to copy.
        QTest::addColumn<int>("conjunto");
        QTest::addColumn<QString>("linha2");
        QTest::addColumn<QString>("linha3");
        QTest::newRow("Normal") << 0 << "RUA A, 1 - CENTRO" << "CAMPINAS - SP Cep.: 13010-000";
        QTest::newRow("Cobrança") << 1 << "CX POSTAL 9 - BOSQUE" << "VALINHOS - SP Cep.: 13020-000";
        // Same city as the main address but another state, so a state taken from the main address
        // would show SP instead of MG.
        QTest::newRow("Entrega") << 2 << "AV. ENTREGA, 200 - TAQUARAL" << "CAMPINAS - MG Cep.: 13076-000";
    }
    void addressSets()
    {
        QFETCH(int, conjunto);
        QFETCH(QString, linha2);
        QFETCH(QString, linha3);
        TfrmRelatorioEtiquetaEnderecamento form;
        // Only the code is typed, with no look-up called here: the add button has to find the
        // customer itself.
        form.cmbedtCodigoCliente->codigo->setText("50");
        form.rdgrpEnderecoUsado->button(conjunto)->setChecked(true);
        // Another look-up in between: the customer's button copies its own record.
        form.cmbedtCodigoFornecedor->codigo->setText("60");
        QVERIFY(form.cmbedtCodigoFornecedor->consultar());
        form.btbtnAdicionaCliente->click();
        const QList<Endereco> lista = form.enderecos();
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first().nome, QStringLiteral("ANA SOUZA"));
        QCOMPARE(etiquetas::linha2(lista.first()), linha2);
        QCOMPARE(etiquetas::linha3(lista.first()), linha3);
        QVERIFY(form.cmbedtCodigoCliente->codigo->text().isEmpty());
    }

    void supplierAndTypedAddress()
    {
        TfrmRelatorioEtiquetaEnderecamento form;
        form.cmbedtCodigoFornecedor->codigo->setText("60");
        form.btbtnAdicionaFornecedor->click();
        adicionarAvulso(form, "BETO AVULSO");
        const QList<Endereco> lista = form.enderecos();
        // The supplier was added first but comes second, because the list is sorted by name. The
        // checks below rely on that: index 0 is the typed address.
        QCOMPARE(nomes(lista), (QStringList{"BETO AVULSO", "ZINCO E CIA LTDA"}));
        QCOMPARE(lista.at(1), (Endereco{"ZINCO E CIA LTDA", "RUA DO ZINCO, 10", "DISTRITO", "13170-000", "SUMARÉ", "SP"}));
        QCOMPARE(lista.at(0), (Endereco{"BETO AVULSO", "RUA X, 1", "", "13000-000", "CAMPINAS", "SP"}));
        QCOMPARE(etiquetas::linha2(lista.at(0)), QStringLiteral("RUA X, 1 - "));
        QVERIFY(form.edtNome->text().isEmpty());
    }

    void addNothing_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<QString>("fornecedor");
        QTest::addColumn<QStringList>("mensagens");
        QTest::newRow("empty codes") << "" << "" << QStringList();
        QTest::newRow("unknown customer") << "999" << "" << QStringList{"Cliente não encontrado! Informe corretamente."};
        QTest::newRow("unknown supplier") << "" << "999"
                                          << QStringList{"Fornecedor não encontrado! Informe corretamente."};
    }
    // All three add buttons are clicked in each row and the whole message list is compared. So a
    // row with one unknown code also proves that the other two buttons stay silent on empty
    // fields.
    void addNothing()
    {
        QFETCH(QString, cliente);
        QFETCH(QString, fornecedor);
        QFETCH(QStringList, mensagens);
        // Collects the message texts, so it has to exist before the first click that may show one.
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioEtiquetaEnderecamento form;
        form.cmbedtCodigoCliente->codigo->setText(cliente);
        form.cmbedtCodigoFornecedor->codigo->setText(fornecedor);
        form.btbtnAdicionaCliente->click();
        form.btbtnAdicionaFornecedor->click();
        form.btbtnAdicionaAvulso->click(); // no typed name
        QVERIFY(form.enderecos().isEmpty());
        QCOMPARE(boxes.texts(), mensagens);
    }

    void deleteKeys()
    {
        TfrmRelatorioEtiquetaEnderecamento form;
        form.show();
        for (const char *nome : {"CARLA", "ANA", "BRUNO"})
            adicionarAvulso(form, nome);
        QCOMPARE(nomes(form.enderecos()), (QStringList{"ANA", "BRUNO", "CARLA"})); // sorted by name
        // Row 1 is BRUNO in the sorted list, though ANA was typed second.
        form.dbgrdDados->setCurrentRow(1);
        // Delete with Ctrl held must leave the list alone. The current row does not move, so the
        // plain Delete below removes BRUNO.
        QTest::keyClick(form.dbgrdDados, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.enderecos().size(), 3);
        QTest::keyClick(form.dbgrdDados, Qt::Key_Delete);
        QCOMPARE(nomes(form.enderecos()), (QStringList{"ANA", "CARLA"}));
    }

    // ---- printing --------------------------------------------------------------

    void printTwiceFromThree()
    {
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioEtiquetaEnderecamento form;
        form.show();
        for (const char *nome : {"EVA", "CID", "ANA", "DIA", "BIA"})
            adicionarAvulso(form, nome);
        // Five labels starting at position 3 need two blank cells in front, 7 cells in all.
        form.crrncedtInicio->setValue(3);
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 1);
        golden::comparar(m_capturado.texto, "reports/expected/etiquetas_posicao3.txt");
        // A failure inside a helper does not leave this function, so the test stops here by hand.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(m_capturado.celulas, (QStringList{"", "", "ANA", "BIA", "CID", "DIA", "EVA"}));
        const QStringList falhas = testkit::falhasDeLayout(m_capturado.paginas, "etiquetas");
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
        // Copied now because the next print overwrites the captured text.
        const QString primeira = m_capturado.texto;
        // The list is as it was: the second print leaves two labels empty, not four.
        QCOMPARE(form.enderecos().size(), 5);
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 2);
        QCOMPARE(m_capturado.texto, primeira);
        QCOMPARE(m_capturado.celulas, (QStringList{"", "", "ANA", "BIA", "CID", "DIA", "EVA"}));
        QVERIFY(boxes.texts().isEmpty());
    }

    // An empty list is no error: the click neither prints nor shows a message.
    void printEmptyListDoesNothing()
    {
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioEtiquetaEnderecamento form;
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.vezes, 0);
        QVERIFY(boxes.texts().isEmpty());
    }

    void printGeometry_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("imprime");
        QTest::addColumn<double>("topo");
        QTest::addColumn<double>("esquerda");
        QTest::addColumn<double>("altura");
        QTest::addColumn<double>("coluna");
        // Only the height changes unit on its way to the report. The file counts it in pixels at
        // 96 to the inch and the page takes millimetres: 109 becomes about 28.84, and 96 in the
        // next row becomes 25.4.
        QTest::newRow("no keys: the layout's design") << "" << true << 15.0 << 3.0 << 109 * 25.4 / 96 << 5.0;
        QTest::newRow("saved values")
            << "[ETIQUETA]\nmargemsuperior=12,50\nmargemesquerda=4,00\naltura=96\ncoluna=6,00\n" << true << 12.5 << 4.0
            << 25.4 << 6.0;
        QTest::newRow("one key missing") << "[ETIQUETA]\nmargemsuperior=10,00\n" << true << 10.0 << 3.0
                                         << 109 * 25.4 / 96 << 5.0;
        // The top margin is readable, yet one bad height stops the print. The zeros are fillers,
        // since the test returns before comparing them.
        QTest::newRow("garbage") << "[ETIQUETA]\nmargemsuperior=10,00\naltura=alta\n" << false << 0.0 << 0.0 << 0.0
                                 << 0.0;
    }
    void printGeometry()
    {
        QFETCH(QString, config);
        QFETCH(bool, imprime);
        QFETCH(double, topo);
        QFETCH(double, esquerda);
        QFETCH(double, altura);
        QFETCH(double, coluna);
        // With no text to write the file is left absent, as init removed it.
        if (!config.isEmpty())
            escreverConfig(config);
        qel::msg::ScriptedAnswers boxes;
        TfrmRelatorioEtiquetaEnderecamento form;
        form.show();
        adicionarAvulso(form, "ANA");
        // An edit not saved does not count.
        form.crrncedtMargemSuperior->setValue(40.0);
        form.crrncedtInicio->setValue(2);
        form.btbtnImprimir->click();
        QCOMPARE(form.enderecos().size(), 1); // the blank position is not added to the list
        if (!imprime) {
            QCOMPARE(m_capturado.vezes, 0);
            QCOMPARE(boxes.texts(), QStringList{"Configuração da etiqueta inválida! Verifique."});
            return;
        }
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(m_capturado.vezes, 1);
        const qel::report::Page &pagina = m_capturado.relatorio.page;
        // QCOMPARE on doubles allows for rounding, so the height converted from pixels need not
        // match to the last bit.
        QCOMPARE(pagina.marginTop, topo);
        QCOMPARE(pagina.marginLeft, esquerda);
        QCOMPARE(pagina.columns, 2);
        QCOMPARE(pagina.columnGap, coluna);
        // Labels run along the row before going down, so the start position counts that way too:
        // with two columns, position 2 is the right label of the first row and position 3 the left
        // one of the second.
        QCOMPARE(pagina.columnOrder, qel::report::ColumnOrder::AcrossThenDown);
        QCOMPARE(m_capturado.relatorio.bands.first().height, altura);
    }

    // Saving must change the label keys only. The sections before and after, and the comment line
    // between them, are there to prove that the rest of the file survives.
    void saveSettings()
    {
        escreverConfig("[VENDA]\nabre_orcamento=S\n; a comment\n[ETIQUETA]\nmargemsuperior=1,00\n[OUTRA]\nchave=x\n");
        TfrmRelatorioEtiquetaEnderecamento form;
        form.show();
        QCOMPARE(form.crrncedtMargemSuperior->text(), QStringLiteral("1,00"));
        QCOMPARE(form.crrncedtAlturaEtiqueta->text(), QStringLiteral("0")); // missing: shown as 0
        form.crrncedtMargemSuperior->setValue(12.5);
        form.crrncedtMargemEsquerda->setValue(4.0);
        // The missing height is shown as 0, a value the geometry refuses, so it needs a real
        // number before the print below.
        form.crrncedtAlturaEtiqueta->setValue(96.0);
        form.crrncedtColuna->setValue(6.0);
        form.btbtnSalvaConfiguracao->click();
        const QString texto = lerConfig();
        QVERIFY2(texto.contains("[VENDA]\nabre_orcamento=S\n; a comment\n"), qPrintable(texto));
        QVERIFY(texto.contains("[OUTRA]\nchave=x"));
        // The margins and the gap are written with a decimal comma and two places, the height as a
        // whole number.
        QCOMPARE(LerIni(ArquivoConfig(), "ETIQUETA", "margemsuperior"), QStringLiteral("12,50"));
        QCOMPARE(LerIni(ArquivoConfig(), "ETIQUETA", "margemesquerda"), QStringLiteral("4,00"));
        QCOMPARE(LerIni(ArquivoConfig(), "ETIQUETA", "altura"), QStringLiteral("96"));
        QCOMPARE(LerIni(ArquivoConfig(), "ETIQUETA", "coluna"), QStringLiteral("6,00"));
        // Saved: printing now uses them.
        adicionarAvulso(form, "ANA");
        // The same form prints the new values, so they are picked up without opening it again.
        form.btbtnImprimir->click();
        QCOMPARE(m_capturado.relatorio.page.marginTop, 12.5);
        QCOMPARE(m_capturado.relatorio.page.columnGap, 6.0);
    }

    // The hook points to this object, so it is removed before the object goes away. The test shop
    // is released here too, not left to the destructor.
    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestEtiquetas)
#include "tst_etiquetas.moc"
