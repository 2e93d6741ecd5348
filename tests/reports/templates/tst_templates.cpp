// The shop's templates: the report folder of Config.ini, the built-in layouts
// of every template name, and the minimum-stock report over a real database.

#include "kit/impressao/ModelosRelatorio.h"
#include "kit/impressao/PastaRelatorios.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/widgets/Messages.h"
#include "reports/RelEstoqueMinimo.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

using namespace qel::report;

namespace {

// The test shop's folder (testkit::LojaTeste makes it the program's folder).
QString shopFolder()
{
    return PastaPrograma();
}

void setReportFolder(const QString &value, bool present = true)
{
    QFile::remove(ArquivoConfig());
    if (present)
        QVERIFY(GravarIni(ArquivoConfig(), QStringLiteral("RELATORIOS"), QStringLiteral("relatorio"), value));
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
    std::unique_ptr<testkit::LojaTeste> m_loja;
private slots:
    void initTestCase();
    void reportFolder_data();
    void reportFolder();
    void loader_data();
    void loader();
    void everyDefaultLoadsAndRendersEmpty_data();
    void everyDefaultLoadsAndRendersEmpty();
    void shippedLayoutsPrintCleanly_data();
    void shippedLayoutsPrintCleanly();
    void savedTemplateIsTheNextOneLoaded();
    void minimumStockReport();
    void minimumStockPreviewEditsTheTemplate();
};

void TestTemplates::initTestCase()
{
    m_loja = std::make_unique<testkit::LojaTeste>();
}

void TestTemplates::reportFolder_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("folder");
    const QString shop = shopFolder();
    QTest::newRow("no Config.ini key") << QString() << false << shop;
    QTest::newRow("empty setting") << QString() << true << shop;
    QTest::newRow("unix folder") << shop + "/modelos" << true << shop + "/modelos";
    QTest::newRow("written with backslashes") << QString(shop + "/modelos\\").replace(u'/', u'\\') << true << shop + "/modelos";
    QTest::newRow("relative to the shop") << "relatorios\\os" << true << shop + "/relatorios/os";
}

void TestTemplates::reportFolder()
{
    QFETCH(QString, setting);
    QFETCH(bool, present);
    QFETCH(QString, folder);
    setReportFolder(setting, present);
    QCOMPARE(PastaRelatorios(), folder);
    QCOMPARE(CaminhoRelatorio(QStringLiteral("Carne.fr3")), folder + QStringLiteral("/Carne.fr3"));
}

void TestTemplates::loader_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("builtIn");
    const QString folder = QDir(shopFolder()).filePath(QStringLiteral("rel"));
    const QString backslashed = QString(folder).replace(u'/', u'\\');
    Template own = Template::empty();
    own.report.addBand(BandKind::Summary, 5).add(Element::textAt(0, 0, 60, 5, QStringLiteral("MODELO DA LOJA")));
    QTest::newRow("missing file") << folder << QByteArray() << true;
    QTest::newRow("our format") << folder << templateToXml(own) << false;
    QTest::newRow("foreign XML root") << folder << QByteArray("<TfrxReport><TfrxReportPage/></TfrxReport>") << true;
    QTest::newRow("empty folder setting") << QString() << templateToXml(own) << false;
    QTest::newRow("folder written with backslashes") << backslashed << templateToXml(own) << false;
}

void TestTemplates::loader()
{
    QFETCH(QString, setting);
    QFETCH(QByteArray, content);
    QFETCH(bool, builtIn);
    setReportFolder(setting);
    const QString path = CaminhoRelatorio(QStringLiteral("RelVendasVendedor.fr3"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString message;
    std::unique_ptr<TemplateReport> report;
    QVERIFY_THROWS_NO_EXCEPTION(report = modelos::carregar(QStringLiteral("RelVendasVendedor.fr3"), &message));
    QCOMPARE(report->usingBuiltIn(), builtIn);
    QCOMPARE(report->path(), path);
    if (builtIn) {
        // A file that was never there is no fault: the default, without a word.
        if (content.isEmpty())
            QCOMPARE(message, QString());
        else
            QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(report->model() == modelos::padrao(QStringLiteral("RelVendasVendedor.fr3")));
        QVERIFY(report->textDump().contains(QStringLiteral("RELATÓRIO DE VENDAS POR VENDEDOR")));
    } else {
        QCOMPARE(message, QString());
        QVERIFY(report->textDump().contains(QStringLiteral("MODELO DA LOJA")));
    }
    QFile::remove(path);
}

void TestTemplates::everyDefaultLoadsAndRendersEmpty_data()
{
    QTest::addColumn<QString>("file");
    for (const modelos::Modelo &m : modelos::todos())
        QTest::newRow(qPrintable(m.arquivo)) << m.arquivo;
}

void TestTemplates::everyDefaultLoadsAndRendersEmpty()
{
    QFETCH(QString, file);
    const modelos::Modelo *m = modelos::modelo(file);
    QVERIFY(m && !m->conjuntos.isEmpty());
    const Template t = modelos::padrao(file);
    // The layout reads only datasets the printout gives.
    for (const Band &band : t.report.bands) {
        if (band.dataSource.isEmpty())
            continue;
        bool offered = false;
        for (const modelos::Conjunto &c : m->conjuntos)
            offered = offered || c.nome == band.dataSource;
        QVERIFY2(offered, qPrintable(band.dataSource));
    }
    // Saved and loaded back, it is the same template.
    Template back;
    QString error;
    QVERIFY2(templateFromXml(templateToXml(t), back, &error), qPrintable(error));
    QVERIFY(back == t);

    TemplateReport report(t);
    std::vector<std::unique_ptr<RowSet>> empty;
    for (const modelos::Conjunto &c : m->conjuntos) {
        empty.push_back(std::make_unique<RowSet>(c.campos));
        report.addDataset(c.nome, empty.back().get());
    }
    const PageList pages = report.pages();
    QVERIFY(!pages.pages.isEmpty());
    QVERIFY2(!textDump(pages).contains(u'['), qPrintable(textDump(pages))); // every reference answered
    // With made-up rows the layout prints them.
    TemplateReport sample(t);
    std::vector<std::unique_ptr<RowSet>> rows;
    for (const modelos::Conjunto &c : m->conjuntos) {
        rows.push_back(sampleRows(c.campos, 2));
        sample.addDataset(c.nome, rows.back().get());
    }
    const QString dump = sample.textDump();
    QVERIFY2(!dump.contains(u'['), qPrintable(dump));
    const QString pdf = testkit::arquivoTemporario(QStringLiteral("modelo-%1.pdf").arg(QFileInfo(file).completeBaseName()));
    QCOMPARE(sample.exportTo(ExportFormat::Pdf, pdf), QString());
    QVERIFY(!testkit::paginaPdf(pdf).isNull());
}

void TestTemplates::shippedLayoutsPrintCleanly_data()
{
    QTest::addColumn<QString>("file");
    for (const modelos::Modelo &m : modelos::todos())
        QTest::newRow(qPrintable(m.arquivo)) << m.arquivo;
}

namespace {

// Two rows of plain values of the kind each field holds: amounts that need
// their thousands point, full dates, short texts.
std::unique_ptr<RowSet> typicalRows(const QStringList &fields)
{
    auto rows = std::make_unique<RowSet>(fields);
    for (int r = 1; r <= 2; ++r) {
        QVariantList values;
        for (const QString &field : fields) {
            const QString f = field.toUpper();
            if (f.startsWith(u"DATA") || f.contains(u"VENCIMENTO") || f.contains(u"EMISSAO") || f.contains(u"ENTREGA"))
                values << QDate(2024, 12, 30 + r - 1);
            else if (f.contains(u"VALOR") || f.contains(u"TOTAL") || f.contains(u"PRECO") || f.contains(u"QUANT")
                     || f.contains(u"ESTOQUE") || f.contains(u"DESCONTO") || f.contains(u"CREDITO")
                     || f.contains(u"DEBITO") || f.contains(u"SALDO"))
                values << 1234.56 * r;
            else if (f.startsWith(u"ID") || f.startsWith(u"COD") || f.startsWith(u"NUM"))
                values << 1000 + r;
            else if (f.startsWith(u"IMAGEM"))
                values << QVariant();
            else
                values << QStringLiteral("ABC");
        }
        rows->appendRow(values);
    }
    return rows;
}

} // namespace

// Each shipped layout, rendered with typical rows and painted: no two texts
// of one band overlap, no text is wider (or, wrapped, taller) than its box,
// measured with the fonts the page is printed with, and no text leaves its
// band or crosses the frame of a box it lies in.
void TestTemplates::shippedLayoutsPrintCleanly()
{
    QFETCH(QString, file);
    const modelos::Modelo *m = modelos::modelo(file);
    QVERIFY(m);
    TemplateReport report(modelos::padrao(file));
    std::vector<std::unique_ptr<RowSet>> data;
    for (const modelos::Conjunto &c : m->conjuntos) {
        data.push_back(typicalRows(c.campos));
        report.addDataset(c.nome, data.back().get());
    }
    report.setValueRequest([](const QString &name) -> std::optional<QVariant> {
        if (name.compare(u"PERIODO", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Período : 01/12/2024 até 31/12/2024");
        return std::nullopt;
    });
    report.setPrintedAt(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    const PageList pages = report.pages();
    QVERIFY(!pages.pages.isEmpty());
    const QStringList faults = testkit::falhasDeLayout(pages, file);
    QVERIFY2(faults.isEmpty(), qPrintable(u'\n' + faults.join(u'\n')));
}

void TestTemplates::savedTemplateIsTheNextOneLoaded()
{
    const QString folder = QDir(shopFolder()).filePath(QStringLiteral("salvos"));
    QDir().mkpath(folder);
    setReportFolder(folder);
    QString message;
    auto first = modelos::carregar(QStringLiteral("Etiqueta.fr3"), &message);
    QVERIFY(first->usingBuiltIn());
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("Etiqueta.fr3")))); // nothing written by loading
    Template edited = first->model();
    edited.report.bands[0].elements[0].text = QStringLiteral("[DESCRICAO_PRODUTO] *");
    QCOMPARE(saveTemplate(edited, first->path()), QString()); // what the designer's "Salvar" does
    auto next = modelos::carregar(QStringLiteral("Etiqueta.fr3"), &message);
    QCOMPARE(message, QString());
    QVERIFY(next->model() == edited);
}

void TestTemplates::minimumStockReport()
{
    setReportFolder(QDir(shopFolder()).filePath(QStringLiteral("sem-modelos")));
    fb::Connection &db = m_loja->conexao();
    const auto product = [&](const char *id, const char *name, double stock, double minimum) {
        shopsql::run(db, QStringLiteral("INSERT INTO PRODUTO (ID_PRODUTO, DESCRICAO_PRODUTO, COD_GRUPO, ESTOQUE_FISICO, "
                                        "ESTOQUE_CONTABIL, ESTOQUE_MINIMO, PRECO_VENDA) VALUES (?, ?, 1, ?, ?, ?, 2.5)"),
                     {QString::fromLatin1(id), QString::fromUtf8(name), stock, stock, minimum});
    };
    product("E1", "ARRUELA BAIXA", 3, 5);     // below its minimum, sold in the period
    product("E2", "PORCA NO LIMITE", 6, 5);   // at its minimum after the sale
    product("E3", "PREGO FARTO", 50, 5);      // plenty
    product("E4", "BROCA PARADA", 1, 5);      // below, but not sold in the period
    product("E5", "CHAVE SEM MINIMO", 0, 0);  // no minimum set
    fb::Transaction tx(db);
    const int saleId = shopsql::insertReturning(tx, "INSERT INTO VENDA (CODIGO_CLI, ID_USUARIO, COD_PAGAMENTO, DATA, STATUS) "
                                                    "VALUES (1, 1, 1, ?, 'FINALIZADO') RETURNING ID_CONTROLE",
                                                {QDate(2024, 5, 10)})
                           .toInt();
    for (const char *id : {"E1", "E2", "E3", "E5"})
        shopsql::run(tx, "INSERT INTO ITEM_VENDA (ID_CONTROLE, ID_PRODUTO, QUANTIDADE, ORCAMENTO, TIPO) VALUES (?, ?, 1, 'N', 'N')",
                     {saleId, QString::fromLatin1(id)});
    tx.commit();

    RowSet rows;
    auto report = modelos::prepararEstoqueMinimo(db, QDate(2024, 5, 1), QDate(2024, 5, 31), rows);
    // A fresh shop has no template in its folder: the built-in layout, without a warning.
    QVERIFY(report->usingBuiltIn());
    QCOMPARE(report->message(), QString());
    const QString dump = report->textDump();
    QVERIFY2(dump.contains(QStringLiteral("Período : 01/05/2024 até 31/05/2024")), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("ARRUELA BAIXA")));
    QVERIFY(dump.contains(QStringLiteral("PORCA NO LIMITE")));
    QVERIFY(!dump.contains(QStringLiteral("PREGO FARTO")));
    QVERIFY(!dump.contains(QStringLiteral("BROCA PARADA")));
    QVERIFY(!dump.contains(QStringLiteral("CHAVE SEM MINIMO")));
    QVERIFY(dump.contains(QStringLiteral("Produtos: 2")));
    QCOMPARE(rows.rowCount(), 2);
    const QString pdf = testkit::arquivoTemporario(QStringLiteral("estoque-minimo.pdf"));
    QCOMPARE(report->exportTo(ExportFormat::Pdf, pdf), QString());
    const QString texto = testkit::textoPdf(pdf);
    QVERIFY2(texto.contains(QStringLiteral("ARRUELA BAIXA")) && texto.contains(QStringLiteral("Produtos: 2")),
             qPrintable(texto));
    QVERIFY(!testkit::paginaPdf(pdf).isNull());

    // A period without sales still shows the template, without rows.
    RowSet none;
    auto empty = modelos::prepararEstoqueMinimo(db, QDate(2023, 1, 1), QDate(2023, 1, 31), none);
    QCOMPARE(none.rowCount(), 0);
    QVERIFY(empty->textDump().contains(QStringLiteral("Produtos: 0")));
}

// The preview's "Editar" opens the designer on RelEstoqueMinimo.fr3 of the
// report folder (created by the save); the preview then shows what was saved.
void TestTemplates::minimumStockPreviewEditsTheTemplate()
{
    const QString folder = QDir(shopFolder()).filePath(QStringLiteral("modelos-novos"));
    QDir(folder).removeRecursively();
    setReportFolder(folder);
    fb::Connection &db = m_loja->conexao();
    testkit::FormDriver driver;
    QString designerTitle;
    QString secondPreview;
    driver.quando<ReportPreview>([](ReportPreview &preview) {
        QPushButton *editar = preview.findChild<QPushButton *>(QStringLiteral("btnEditar"));
        QVERIFY(editar);
        editar->click();
    });
    driver.quando<ReportDesigner>([&](ReportDesigner &designer) {
        designerTitle = designer.windowTitle();
        const int band = designer.addBand(BandKind::Summary, 8);
        Element text = Element::textAt(0, 0, 120, 6, QStringLiteral("EDITADO PELA LOJA"));
        designer.select(band, designer.addElement(band, ElementKind::Text));
        designer.setElement(band, 0, text);
        QVERIFY(designer.save());
        designer.close();
    });
    driver.quando<ReportPreview>([&](ReportPreview &preview) {
        secondPreview = textDump(preview.pageLayout());
        preview.findChild<QPushButton *>(QStringLiteral("btnFechar"))->click();
    });
    qel::msg::ScriptedAnswers boxes;
    modelos::RelatorioEstoqueMinimo(db, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(u',')));
    QVERIFY(driver.inesperados().isEmpty());
    QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
    QCOMPARE(designerTitle, QStringLiteral("Editor de Relatórios - RelEstoqueMinimo.fr3"));
    QVERIFY(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("RelEstoqueMinimo.fr3"))));
    QVERIFY2(secondPreview.contains(QStringLiteral("EDITADO PELA LOJA")), qPrintable(secondPreview));
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
