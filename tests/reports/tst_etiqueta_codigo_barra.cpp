// The bar-code labels: the list built from a period or by code, the page
// labels through "Etiqueta.fr3", the label printer's bytes in its four
// languages as they reach a file port, and the settings tab.

#include "data/untDados.h"
#include "kit/cadastro/CampoPesquisa.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Exports.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/DataGrid.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/Messages.h"
#include "platform/widgets/SearchEdit.h"
#include "reports/EtiquetaCodigoBarraRules.h"
#include "reports/untRelatorioEtiquetaCodigoBarra.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using shopsql::run;

namespace {

// Stored as the description of product 301, which the byte test prints to see how each printer
// language takes a text of this length.
const QString kDescricao40 = QStringLiteral("PARAFUSO SEXTAVADO INOX 3/8 X 2 POL CX50"); // 40 characters

// Truncate replaces the whole file, so a caller gives every section it wants to exist. A failed
// QVERIFY returns from this helper only; the test is marked as failed, but its body goes on.
void escreverConfig(const QString &texto)
{
    QFile arquivo(ArquivoConfig());
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(texto.toUtf8());
}

// A missing Config.ini reads as an empty text, the same as an empty one.
QString lerConfig()
{
    QFile arquivo(ArquivoConfig());
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

// Gives an empty array both for a file that does not exist and for one with no bytes. The tests
// that expect nothing sent depend on that, since either case means no label left the form.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes as a readable text: control characters named, one line per line end.
QString legivel(const QByteArray &bytes)
{
    QString texto;
    // CR and LF are handled one by one, so a CR LF pair shows as "<CR>" and "<LF>" on two lines
    // and a lone one stays recognisable. Other bytes go through Latin-1, one character per byte,
    // so none is merged or dropped as UTF-8 decoding could do.
    for (const char c : bytes) {
        if (c == '\x02')
            texto += QStringLiteral("<STX>");
        else if (c == '\r')
            texto += QStringLiteral("<CR>\n");
        else if (c == '\n')
            texto += QStringLiteral("<LF>\n");
        else
            texto += QChar::fromLatin1(c);
    }
    return texto;
}

// Enters one product as a user would: code, leaving the field, quantity, add button. The exit
// handler is called by hand because setText moves no focus, and it has to run before the click
// because it is what looks the product up.
void digitarCodigo(TfrmRelatorioEtiquetaCodigoBarra &form, const QString &codigo, int quantidade)
{
    form.cmbedtCodigoProduto->codigo->setText(codigo);
    form.cmbedtCodigoProdutoExit();
    form.crrncedtQuantidade->setValue(double(quantidade));
    form.btbtnAdicionar->click();
}

// Reduces the rows to their descriptions, so one comparison checks which rows are there, their
// order and their repeats.
QStringList descricoes(const QList<etiquetas::ItemEtiqueta> &itens)
{
    QStringList s;
    for (const auto &i : itens)
        s << i.descricao;
    return s;
}

} // namespace

// One test shop with its products serves the whole class, while each test builds its own form. The
// tests only read the products, so the rows added in initTestCase are fixed facts that many
// expected values rest on; a new product or a changed date can alter the lists built from a
// period.
class TestEtiquetaCodigoBarra : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;

private slots:
    // Runs once, before the first test. The company and the group go in before the products, which
    // all refer to group 1.
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        ::run(db, "INSERT INTO DADOSEMPRESA (FANTASIA, RAZAO) VALUES ('FERRAGENS SÃO JOSÉ', 'FERRAGENS SAO JOSE LTDA')");
        ::run(db, "INSERT INTO GRUPO (COD_GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')");
        // The seven parameters are, in order, code, description, price, stock, registration date,
        // bar-code number and weight. An empty QVariant is bound as NULL, and a NULL bar-code
        // number reaches the list as an empty text.
        const char *produto = "INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, COD_UNIDADE, PRECO_VENDA, "
                              "ESTOQUE_CONTABIL, DATA_CADASTRO, CODIGO_EXTERNO, PESO_PRODUTO) VALUES (?, ?, 1, 'UN', ?, ?, ?, ?, ?)";
        // The dates decide which products a period finds: 101 to 105 fall in May 2024, only 302
        // falls in June 2024, and those dated with "antes" lie outside both periods, so they enter
        // a list only by code.
        const QDate maio(2024, 5, 10);
        const QDate antes(2023, 1, 1);
        ::run(db, produto, {"101", "TRES", 10.0, 3.0, maio, QVariant(), QVariant()});
        ::run(db, produto, {"102", "ZERO", 10.0, 0.0, maio, QVariant(), QVariant()});
        ::run(db, produto, {"103", "DOIS E SEIS", 10.0, 2.6, maio, QVariant(), QVariant()});
        ::run(db, produto, {"104", "ZERO QUATRO", 10.0, 0.4, maio, QVariant(), QVariant()});
        ::run(db, produto, {"105", "NEGATIVO", 10.0, -1.0, maio, QVariant(), QVariant()});
        ::run(db, produto, {"201", "ZINCO EM PO", 12.5, 5.0, antes, "7890000000201", QVariant()});
        ::run(db, produto, {"202", "ARAME GALVANIZADO", 8.9, 5.0, antes, "7891234567895", 1.5});
        ::run(db, produto, {"301", kDescricao40, 350.0, 1.0, antes, "7890000000301", 2.0});
        ::run(db, produto, {"302", "CHAVE", 1234.5, 1.0, QDate(2024, 6, 3), QVariant(), QVariant()});
        ::run(db, produto, {"X401", "FITA ISOLANTE", 3.0, 0.0, antes, QVariant(), QVariant()});
    }

    // Runs before every test function and every data row, so no settings or template remain from
    // the one before. The row without Config.ini and the tests of the default label layout need
    // this; removing a file that is not there simply returns false.
    void init()
    {
        QFile::remove(ArquivoConfig());
        QDir(PastaPrograma()).remove(QStringLiteral("Etiqueta.fr3"));
    }

    // ---- the list -----------------------------------------------------------

    void generationFromThePeriod()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        QCOMPARE(form.pgctrlEtiqueta->currentIndex(), 0);
        QCOMPARE(form.dtedtDataInicial->date(), QDate::currentDate());
        form.dtedtDataInicial->setDate(QDate(2024, 5, 1));
        form.dtedtDataFinal->setDate(QDate(2024, 5, 31));
        // Collects the texts of the message boxes, so an empty list proves that the click raised
        // none.
        qel::msg::ScriptedAnswers boxes;
        form.btbtnGeraEtiqueta->click();
        QVERIFY(boxes.texts().isEmpty());
        // Stock 3, 0, 2,6, 0,4 and -1: rows of 3 and 3 (rounded), none for the rest.
        const auto itens = form.itens();
        // The order is by description, not by code or by entry: "DOIS E SEIS" is product 103 and
        // still comes before "TRES", product 101.
        QCOMPARE(descricoes(itens), (QStringList{"DOIS E SEIS", "TRES"}));
        QCOMPARE(itens.at(0).quantidade, 3);
        QCOMPARE(itens.at(1).quantidade, 3);
        QVERIFY(itens.at(0).codigoExterno.isEmpty());
        QCOMPARE(form.crrncedtTotalEtiqueta->value().toDouble(), 6.0);
        // Generating again keeps the rows already there.
        form.btbtnGeraEtiqueta->click();
        // The two new rows are appended as rows of their own and not merged with equal ones: 2 + 2
        // = 4.
        QCOMPARE(form.itens().size(), 4);
    }

    void stockAsLabels_data()
    {
        QTest::addColumn<double>("estoque");
        QTest::addColumn<int>("etiquetas");
        QTest::newRow("3") << 3.0 << 3;
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("2,6") << 2.6 << 3;
        QTest::newRow("0,4") << 0.4 << 0;
        QTest::newRow("-1") << -1.0 << 0;
    }
    // Checks the rounding on its own, without form or database. 2,6 goes up to 3 and 0,4 down to
    // 0, and a negative stock gives 0 rather than a negative count.
    void stockAsLabels()
    {
        QFETCH(double, estoque);
        QFETCH(int, etiquetas);
        QCOMPARE(etiquetas::etiquetasDoEstoque(estoque), etiquetas);
    }

    void lookUpByBarCodeNumberWritesTheCode()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        // This is the bar-code number of product 202, not its code. Leaving the field finds the
        // product by it and replaces the typed number with the code.
        form.cmbedtCodigoProduto->codigo->setText(QStringLiteral("7891234567895"));
        form.cmbedtCodigoProdutoExit();
        QCOMPARE(form.cmbedtCodigoProduto->codigo->text(), QStringLiteral("202"));
        QCOMPARE(form.edtDescricaoMateria->text(), QStringLiteral("ARAME GALVANIZADO"));
        form.crrncedtQuantidade->setValue(2.0);
        form.btbtnAdicionar->click();
        QCOMPARE(form.itens().size(), 1);
        QCOMPARE(form.itens().at(0).codigoExterno, QStringLiteral("7891234567895"));
        QCOMPARE(form.itens().at(0).peso, 1.5);
        // Adding a row empties the code and puts the quantity back to 1, so the 2 typed for this
        // product does not carry over to the next.
        QVERIFY(form.cmbedtCodigoProduto->codigo->text().isEmpty());
        QCOMPARE(form.crrncedtQuantidade->value().toDouble(), 1.0);

        qel::msg::ScriptedAnswers boxes;
        form.cmbedtCodigoProduto->codigo->setText(QStringLiteral("NAOEXISTE"));
        form.cmbedtCodigoProdutoExit();
        QCOMPARE(boxes.texts(), QStringList{"Produto não encontrado! Informe corretamente."});
        // An unknown code stays in the field after the message, so the user can correct it instead
        // of typing it again.
        QCOMPARE(form.cmbedtCodigoProduto->codigo->text(), QStringLiteral("NAOEXISTE"));
    }

    void listKeepsItsOrderDeleteAndClear()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        digitarCodigo(form, QStringLiteral("201"), 1);
        digitarCodigo(form, QStringLiteral("202"), 4);
        // 201 was entered first but is listed second, because each new row goes to its place by
        // description.
        QCOMPARE(descricoes(form.itens()), (QStringList{"ARAME GALVANIZADO", "ZINCO EM PO"}));
        QCOMPARE(form.crrncedtTotalEtiqueta->value().toDouble(), 5.0);
        digitarCodigo(form, QStringLiteral("302"), 0); // the edit's least is 1
        // CHAVE lands between ARAME and ZINCO, at index 1. The 0 was raised to 1, so the total
        // goes from 5 to 6.
        QCOMPARE(form.itens().at(1).quantidade, 1);
        QCOMPARE(form.crrncedtTotalEtiqueta->value().toDouble(), 6.0);
        // Row 1 is CHAVE. The grid needs both the current row and the focus before the key is
        // sent, and Delete then removes that row alone.
        form.dbgrdDados->setCurrentRow(1);
        form.dbgrdDados->setFocus();
        QTest::keyClick(form.dbgrdDados, Qt::Key_Delete);
        QCOMPARE(descricoes(form.itens()), (QStringList{"ARAME GALVANIZADO", "ZINCO EM PO"}));
        // A quantity edited in the grid: whole numbers of 0 or more only.
        QAbstractItemModel *modelo = form.dbgrdDados->model();
        int coluna = -1;
        // Finds the column by the field name the model gives under Qt::UserRole + 1, so this test
        // does not depend on the position of the columns.
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->headerData(c, Qt::Horizontal, Qt::UserRole + 1).toString() == u"QUANTIDADE")
                coluna = c;
        QVERIFY(coluna >= 0);
        QVERIFY(modelo->setData(modelo->index(0, coluna), QStringLiteral("7"), Qt::EditRole));
        // setData returns false for a refused value and the row keeps its last good one. After
        // "-2" and "1,5" the quantity is still 7, and the total is 7 + 1 = 8.
        QVERIFY(!modelo->setData(modelo->index(0, coluna), QStringLiteral("-2"), Qt::EditRole));
        QVERIFY(!modelo->setData(modelo->index(0, coluna), QStringLiteral("1,5"), Qt::EditRole));
        QCOMPARE(form.itens().at(0).quantidade, 7);
        QCOMPARE(form.crrncedtTotalEtiqueta->value().toDouble(), 8.0);
        form.dbgrdDados->setCurrentRow(0);
        form.dbgrdDados->setFocus();
        // Delete with Ctrl held must not remove the row; the plain key that follows does, which
        // shows that the row and focus were right and only the modifier made the difference.
        QTest::keyClick(form.dbgrdDados, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(form.itens().size(), 2);
        QTest::keyClick(form.dbgrdDados, Qt::Key_Delete);
        QCOMPARE(descricoes(form.itens()), QStringList{"ZINCO EM PO"});
        form.BitBtn1->click();
        QVERIFY(form.itens().isEmpty());
        QCOMPARE(form.crrncedtTotalEtiqueta->value().toDouble(), 0.0);
    }

    // ---- page printer ---------------------------------------------------------

    void pageLabelsInListOrder()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        {
            // The inner block ends this collector before the next one is created, so the message
            // about the empty list is not counted among those of the real printing.
            qel::msg::ScriptedAnswers boxes;
            form.btbtnImprimirEtiqueta->click();
            QCOMPARE(boxes.texts(), QStringList{"Não existem etiquetas a serem impressas."});
        }
        digitarCodigo(form, QStringLiteral("302"), 2);
        digitarCodigo(form, QStringLiteral("202"), 1);
        digitarCodigo(form, QStringLiteral("201"), 1);
        QAbstractItemModel *modelo = form.dbgrdDados->model();
        // Column 3 is used directly here, so this line depends on QUANTIDADE being the fourth
        // column. With 0 the row stays in the list but gives no label.
        QVERIFY(modelo->setData(modelo->index(2, 3), QStringLiteral("0"), Qt::EditRole)); // ZINCO: no label
        QStringList paginas;
        testkit::FormDriver driver;
        // One handler for each of the two clicks below, registered beforehand because the preview
        // opens during the click. Each takes the page as text and closes the preview; a handler
        // whose preview never opened stays pending and makes the check on cumprido() fail.
        for (int vez = 0; vez < 2; ++vez)
            driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
                paginas << qel::report::textDump(preview.pageLayout());
                preview.reject();
            });
        qel::msg::ScriptedAnswers boxes;
        form.btbtnImprimirEtiqueta->click();
        form.btbtnImprimirEtiqueta->click(); // the list stays: the same labels again
        QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(u',')));
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
        QCOMPARE(paginas.size(), 2);
        QCOMPARE(paginas.at(0), paginas.at(1));
        golden::comparar(paginas.at(0), QStringLiteral("reports/expected/etiqueta_codigo_barra.txt"));
        const auto rotulos = form.etiquetasPagina();
        // Each row is repeated by its quantity, in list order: ARAME once, CHAVE twice, ZINCO not
        // at all, so 3 labels from 3 rows.
        QCOMPARE(descricoes(rotulos), (QStringList{"ARAME GALVANIZADO", "CHAVE", "CHAVE"}));
    }

    void foreignTemplateGivesItsMessageAndTheDefault()
    {
        QFile arquivo(QDir(PastaPrograma()).filePath(QStringLiteral("Etiqueta.fr3")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"></TfrxReport>");
        // Closing writes the buffered bytes to disk; the form opens the file by itself later and
        // would otherwise find it empty.
        arquivo.close();
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        digitarCodigo(form, QStringLiteral("202"), 1);
        QString pagina;
        testkit::FormDriver driver;
        driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
            pagina = qel::report::textDump(preview.pageLayout());
            preview.reject();
        });
        qel::msg::ScriptedAnswers boxes;
        form.btbtnImprimirEtiqueta->click();
        QVERIFY(driver.cumprido());
        // Exactly one message, naming the template, and the preview still opens with the product
        // on it: a template that cannot be used does not stop the printing.
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).contains(QStringLiteral("Etiqueta.fr3")), qPrintable(boxes.texts().at(0)));
        QVERIFY2(pagina.contains(QStringLiteral("ARAME GALVANIZADO")), qPrintable(pagina));
    }

    // A code Interleaved 2 of 5 cannot draw: its labels print without bars, and a message names it.
    void pageLabelWithLettersHasNoBars()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        // X401 has no bar-code number, so its code is what the bars would have to carry, and
        // Interleaved 2 of 5 encodes digits only. Product 202 goes along to show that a good row
        // is not named in the message.
        digitarCodigo(form, QStringLiteral("X401"), 1);
        digitarCodigo(form, QStringLiteral("202"), 1);
        QString pagina;
        testkit::FormDriver driver;
        driver.quando<qel::report::ReportPreview>([&](qel::report::ReportPreview &preview) {
            pagina = qel::report::textDump(preview.pageLayout());
            preview.reject();
        });
        qel::msg::ScriptedAnswers boxes;
        form.btbtnImprimirEtiqueta->click();
        QVERIFY(driver.cumprido());
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().at(0).contains(QStringLiteral("X401")) && !boxes.texts().at(0).contains(QStringLiteral("202")),
                 qPrintable(boxes.texts().at(0)));
        QVERIFY2(pagina.contains(QStringLiteral("FITA ISOLANTE")) && pagina.contains(QStringLiteral("Cód. X401")),
                 qPrintable(pagina));
    }

    // The popup's "Editar layout da Etiqueta": the designer on Etiqueta.fr3, no data opened.
    void editLayoutOpensTheDesigner()
    {
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        QString titulo;
        testkit::FormDriver driver;
        // The handler has to be in place before the menu action is called, since the designer
        // opens inside that call. The template was removed by init, and the window title still
        // carries its name.
        driver.quando<qel::report::ReportDesigner>([&](qel::report::ReportDesigner &designer) {
            titulo = designer.windowTitle();
            designer.close();
        });
        qel::msg::ScriptedAnswers boxes;
        form.EditarlayoutdoOramento1Click();
        QVERIFY(driver.cumprido());
        QCOMPARE(titulo, QStringLiteral("Editor de Relatórios - Etiqueta.fr3"));
    }

    // ---- label printer ---------------------------------------------------------

    void labelPrinterBytes_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<QString>("arquivo");
        // The number is the index in the model combo box, where 0 is the "none" entry. The file
        // name serves twice: for the expected text and, after "etq-", for the file that stands in
        // for the port.
        QTest::newRow("PPLA") << 1 << "ppla.txt";
        QTest::newRow("PPLB") << 2 << "pplb.txt";
        QTest::newRow("ZPL II") << 3 << "zpl.txt";
        QTest::newRow("EPL2") << 4 << "epl2.txt";
    }
    // Quantities 3 and 1; a 40-character description with weight 2 and price
    // 350; a row from the period without bar-code number. At 203 dpi.
    void labelPrinterBytes()
    {
        QFETCH(int, modelo);
        QFETCH(QString, arquivo);
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        digitarCodigo(form, QStringLiteral("301"), 3);
        // Only product 302 was registered in June 2024. Its stock of 1 gives quantity 1, so with
        // the typed row the list has exactly two rows.
        form.dtedtDataInicial->setDate(QDate(2024, 6, 1));
        form.dtedtDataFinal->setDate(QDate(2024, 6, 30));
        form.btbtnGeraEtiqueta->click();
        QCOMPARE(form.itens().size(), 2);
        // Restoring has to come first because it resets the model and the DPI, and would undo the
        // choice made on the next line. It leaves the bar widths alone, so these are set by hand.
        form.btbtnRestaurarClick();
        form.cbModelo->setCurrentIndex(modelo);
        form.edtLarg1->setText(QStringLiteral("3"));
        form.edtLarg2->setText(QStringLiteral("1"));
        const QString porta = QDir(testenv::processTempDir()).filePath(QStringLiteral("etq-") + arquivo);
        // The path is not an entry of the port list, so it is typed as edit text. Any file path
        // works as a port, which lets the test read back the bytes.
        form.cbPorta->setEditText(porta);
        qel::msg::ScriptedAnswers boxes;
        form.btbtnImprimeEtiquetaJoia->click();
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
        golden::comparar(legivel(lerArquivo(porta)), QStringLiteral("platform/labels/expected/") + arquivo);
    }

    void nothingIsSentOnABadSetting_data()
    {
        QTest::addColumn<int>("modelo");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("largura");
        QTest::addColumn<QString>("mensagem");
        const QString selecione = QStringLiteral("Selecione o modelo e o DPI da impressora! Tecle <ENTER>.");
        // Index 0 is the entry for no printer and -1 means nothing selected. Both are refused, and
        // a missing model and a missing DPI share one message.
        QTest::newRow("etqNenhum") << 0 << 0 << "485" << "3" << selecione;
        QTest::newRow("no model") << -1 << 0 << "485" << "3" << selecione;
        QTest::newRow("no dpi") << 4 << -1 << "485" << "3" << selecione;
        QTest::newRow("bad number") << 1 << 0 << "4x5" << "3" << "'4x5' não é um número inteiro válido.";
        // The model is valid here and 60 is a proper whole number; it fails only the range of 2 to
        // 30. The other rows use 3, which lies inside it.
        QTest::newRow("wide bar out of range") << 2 << 0 << "485" << "60"
                                               << "Largura larga da barra 60 fora do intervalo aceito pela impressora (2 a 30).";
    }
    void nothingIsSentOnABadSetting()
    {
        QFETCH(int, modelo);
        QFETCH(int, dpi);
        QFETCH(QString, preco);
        QFETCH(QString, largura);
        QFETCH(QString, mensagem);
        TfrmRelatorioEtiquetaCodigoBarra form;
        form.show();
        {
            // No Config.ini exists, so no model is selected at this point either. The message is
            // still the one for the empty list, which shows that the list is checked before the
            // settings.
            qel::msg::ScriptedAnswers boxes;
            form.btbtnImprimeEtiquetaJoia->click();
            QCOMPARE(boxes.texts(), QStringList{"Não existem etiquetas a serem impressas."});
        }
        digitarCodigo(form, QStringLiteral("202"), 2);
        digitarCodigo(form, QStringLiteral("301"), 1);
        form.btbtnRestaurarClick();
        form.cbModelo->setCurrentIndex(modelo);
        form.cbDPI->setCurrentIndex(dpi);
        form.EsquerdaPreco->setText(preco);
        form.edtLarg1->setText(largura);
        form.edtLarg2->setText(QStringLiteral("1"));
        const QString porta = QDir(testenv::processTempDir()).filePath(QStringLiteral("etq-vazia.txt"));
        // All the rows of this test use the same file name. Without the removal, bytes left by an
        // earlier run could be taken for output of this one.
        QFile::remove(porta);
        form.cbPorta->setEditText(porta);
        qel::msg::ScriptedAnswers boxes;
        form.btbtnImprimeEtiquetaJoia->click();
        QCOMPARE(boxes.texts(), QStringList{mensagem});
        // Two good products are in the list, so an empty file means that the settings are checked
        // before the first byte goes out, not between labels.
        QVERIFY(lerArquivo(porta).isEmpty());
    }

    void quantityBelowOneSendsNothing()
    {
        etiquetas::AjustesImpressora a;
        a.modelo = 4;
        a.dpi = 0;
        a.memoria = false;
        a.tipoCodigoBarra = "1";
        // The loop goes over pointers so that it writes into the settings themselves; a list of
        // the fields would only change copies. Every field listed gets a valid number, so no
        // setting is refused and the quantities alone decide the result.
        for (QString *n : {&a.esquerdaDescricao, &a.esquerdaCodigo, &a.esquerdaCodBarra, &a.esquerdaRazao,
                           &a.esquerdaPreco, &a.alturaCodigo, &a.alturaBarra, &a.alturaPreco, &a.fonteCodigo,
                           &a.fontePreco, &a.largura1, &a.largura2})
            *n = QStringLiteral("2");
        a.avanco = QStringLiteral("sem número"); // sent as 0
        // The fourth value of each item is its quantity, here 0 and -3. Neither is an error: erro
        // stays empty and there are no bytes at all, not even commands without a label.
        const auto envio = etiquetas::gerarEtiquetas(a, {{"1", "A", 1, 0, {}, 0}, {"2", "B", 1, -3, {}, 0}}, "CASA");
        QCOMPARE(envio.erro, QString());
        QVERIFY(envio.bytes.isEmpty());
        const auto um = etiquetas::gerarEtiquetas(a, {{"1", "A", 1, 0, {}, 0}, {"2", "B", 1, 2, {}, 0}}, "CASA");
        // Only B, with quantity 2, produces a print command, and its number is the quantity: "P2"
        // once, not two commands of one label. The item with 0 leaves no trace.
        QCOMPARE(um.bytes.count("\nP"), 1);
        QVERIFY(um.bytes.endsWith("P2\n"));
        QVERIFY(!um.bytes.contains("\nQ"));
    }

    void interleavedWithLettersPrintsWithoutBars()
    {
        etiquetas::AjustesImpressora a;
        a.modelo = 1;
        a.dpi = 0;
        a.memoria = false;
        // The spaces around the 2 are deliberate input: the type must still be recognised as
        // Interleaved 2 of 5, or no warning would come.
        a.tipoCodigoBarra = QStringLiteral(" 2 ");
        for (QString *n : {&a.esquerdaDescricao, &a.esquerdaCodigo, &a.esquerdaCodBarra, &a.esquerdaRazao,
                           &a.esquerdaPreco, &a.alturaCodigo, &a.alturaBarra, &a.alturaPreco, &a.fonteCodigo,
                           &a.fontePreco, &a.largura1, &a.largura2})
            *n = QStringLiteral("2");
        const auto envio = etiquetas::gerarEtiquetas(a, {{"1", "A", 1, 1, "78900X", 0}, {"2", "B", 1, 1, "7890", 0}}, "CASA");
        QCOMPARE(envio.erro, QString());
        QCOMPARE(envio.avisos.size(), 1);
        // "7890" is also the beginning of "78900X", so the second check looks for it with a comma
        // after it; without the comma it would match the number that is meant to be named.
        QVERIFY2(envio.avisos.at(0).contains(QStringLiteral("78900X")) && !envio.avisos.at(0).contains(QStringLiteral("7890,")),
                 qPrintable(envio.avisos.at(0)));
        QCOMPARE(envio.bytes.count("1D22040"), 1); // bars only for the digits
    }

    // ---- settings -------------------------------------------------------------

    void restoreAndSaveWriteTheEighteenKeys()
    {
        // Only eleven of the eighteen printer keys are given, with values unlike the defaults, so
        // the checks can tell a value read from the file from a restored one. The VENDA section is
        // there to see whether saving leaves it intact.
        escreverConfig(QStringLiteral("[VENDA]\r\ndata_base_pesquisa_venda=01/01/2024\r\n[ZEBRA]\r\nmodelo=1\r\ndpi=2\r\n"
                                      "memoria=N\r\naltura_codigo=11\r\naltura_barra=12\r\naltura_preco=61\r\n"
                                      "fonte_codigo=4\r\nfonte_preco=5\r\nlargura_barra1=7\r\nlargura_barra2=3\r\n"
                                      "esquerda_preco=10\r\n"));
        TfrmRelatorioEtiquetaCodigoBarra form;
        // Created before show because the settings are loaded by then, and a complaint about one
        // of them would have to be caught here.
        qel::msg::ScriptedAnswers boxes;
        form.show();
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(form.cbModelo->currentIndex(), 1);
        QCOMPARE(form.cbDPI->currentIndex(), 2);
        QVERIFY(!form.ckMemoria->isChecked());
        QCOMPARE(form.EsquerdaPreco->text(), QStringLiteral("10"));
        // Restoring changes the fields on screen only. The file still has modelo=1 until the save
        // button is pressed.
        form.btbtnRestaurar->click();
        QCOMPARE(lerConfig().count(QStringLiteral("modelo=1")), 1); // restoring writes nothing
        form.btbtnSalvaConfiguracao->click();
        QCOMPARE(boxes.texts(), QStringList{"Configuração gravada com sucesso! Tecle <ENTER>."});
        const QString texto = lerConfig();
        QVERIFY2(texto.contains(QStringLiteral("data_base_pesquisa_venda=01/01/2024")), qPrintable(texto));
        // The first eleven keys hold defaults after the restore, for example esquerda_preco going
        // from 10 to 485 and memoria from N to S. The last seven, heights, fonts and bar widths,
        // keep the values of the file, because restoring does not touch them.
        const QList<QPair<const char *, const char *>> esperadas = {
            {"modelo", "4"}, {"dpi", "0"}, {"memoria", "S"}, {"tipo_codigo_barra", "1"}, {"porta_impressora", "LPT2"},
            {"esquerda_descricao", "680"}, {"esquerda_codigo", "680"}, {"esquerda_codbarra", "680"},
            {"esquerda_razao", "480"}, {"esquerda_preco", "485"}, {"avanco_etiqueta", "600"},
            {"altura_codigo", "11"}, {"altura_barra", "12"}, {"altura_preco", "61"}, {"fonte_codigo", "4"},
            {"fonte_preco", "5"}, {"largura_barra1", "7"}, {"largura_barra2", "3"}};
        // Each key is read back through LerIni instead of searched for in the text, so the section
        // it was saved under is checked as well.
        for (const auto &[chave, valor] : esperadas)
            QCOMPARE(LerIni(ArquivoConfig(), QStringLiteral("ZEBRA"), QLatin1String(chave)), QLatin1String(valor));
    }

    void firstUseShowsNoneSelected_data()
    {
        QTest::addColumn<QString>("config");
        // An empty text means that no file is written at all, which is different from a file
        // without the keys.
        QTest::newRow("no Config.ini") << QString();
        QTest::newRow("no model or dpi") << QStringLiteral("[ZEBRA]\r\naltura_codigo=22\r\n");
        QTest::newRow("not numbers") << QStringLiteral("[ZEBRA]\r\nmodelo=EPL\r\ndpi=x\r\naltura_codigo=22\r\n");
    }
    void firstUseShowsNoneSelected()
    {
        QFETCH(QString, config);
        if (!config.isEmpty())
            escreverConfig(config);
        TfrmRelatorioEtiquetaCodigoBarra form;
        qel::msg::ScriptedAnswers boxes;
        form.show();
        QVERIFY(boxes.texts().isEmpty());
        // A model or DPI that is missing or not a number selects nothing, without a message, so
        // the user has to choose before printing.
        QCOMPARE(form.cbModelo->currentIndex(), -1);
        QCOMPARE(form.cbDPI->currentIndex(), -1);
        // The height falls back to 10 only where the file lacks it. In the third row it is still
        // 22, so unreadable neighbours do not discard the values that can be read.
        QCOMPARE(form.edtAlturaCodigo->text(), config.isEmpty() ? QStringLiteral("10") : QStringLiteral("22"));
        QCOMPARE(form.EsquerdaDescricao->text(), QStringLiteral("680"));
        QCOMPARE(form.cbPorta->currentText(), QStringLiteral("LPT2"));
        QVERIFY(form.ckMemoria->isChecked());
        // The printer tests select models by index, so the size of this list and the place of
        // "etqEpl2" at 4 are part of what they rely on.
        QCOMPARE(form.cbModelo->count(), 5);
        QCOMPARE(form.cbModelo->itemText(4), QStringLiteral("etqEpl2"));
        QVERIFY(form.cbPorta->findText(QStringLiteral("/tmp/etq.txt")) >= 0);
        QVERIFY(form.cbPorta->findText(QStringLiteral("LPT1")) >= 0);
    }
};

// Creates the application object that the forms need and runs the private slots in the order they
// are declared. The .moc is included because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestEtiquetaCodigoBarra)
#include "tst_etiqueta_codigo_barra.moc"
