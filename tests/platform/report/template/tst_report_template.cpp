// Template files: the format, the loader's fallbacks, expressions and the
// pages a template gives, read back through the text dump.

#include "platform/report/template/Expression.h"
#include "platform/report/template/TemplateReport.h"
#include "support/Golden.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace qel::report;

namespace {

const QDateTime kPrintedAt(QDate(2024, 3, 15), QTime(10, 30));

QString tempPath(const QString &name)
{
    return QDir(testenv::processTempDir()).filePath(name);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}


// Sales grouped by salesman with their notes: two data bands on two datasets,
// a sum restarted per group, one variable answered by the caller and one left
// at its default, expressions and a text that looks like a script.
Template salesTemplate()
{
    Template t = Template::empty();
    t.report.title = QStringLiteral("Vendas");
    t.report.page = Page::custom(150, 120);
    t.variables = {{QStringLiteral("TITULO"), QStringLiteral("(sem título)")},
                   {QStringLiteral("Loja"), QStringLiteral("Loja Padrão")},
                   {QStringLiteral("Meta"), 250.0}};
    t.report.addAggregate(QStringLiteral("SomaGrupo"), AggregateFunction::Sum, QStringLiteral("VALOR"),
                          AggregateReset::Group, 0);
    Band &head = t.report.addBand(BandKind::PageHeader, 6);
    head.add(Element::textAt(0, 0, 80, 5, QStringLiteral("[TITULO] - [Loja]")));
    head.add(Element::textAt(90, 0, 40, 5, QStringLiteral("Página [Page] de [Pages]")));
    Band &group = t.report.addBand(BandKind::GroupHeader, 5);
    group.groupKey = QStringLiteral("[VENDEDOR]");
    group.add(Element::textAt(0, 0, 100, 5, QStringLiteral("Vendedor: [UpperCase(VENDEDOR)]")));
    Band &detail = t.report.addBand(BandKind::Detail, 5, QStringLiteral("Vendas"));
    detail.dataSource = QStringLiteral("Vendas");
    detail.add(Element::textAt(0, 0, 15, 5, QStringLiteral("[NUMERO]")));
    detail.add(Element::textAt(15, 0, 40, 5, QStringLiteral("[CLIENTE]")));
    detail.add(Element::textAt(55, 0, 25, 5, QStringLiteral("[VALOR]")).format(QStringLiteral("#,##0.00")));
    detail.add(Element::textAt(80, 0, 60, 5, QStringLiteral("[IIF(VALOR > Meta, 'acima da meta', 'abaixo')]")));
    Band &notes = t.report.addBand(BandKind::SubDetail, 5, QStringLiteral("Obs"));
    notes.dataSource = QStringLiteral("Avisos");
    notes.masterField = QStringLiteral("NUMERO");
    notes.detailField = QStringLiteral("VENDA");
    notes.add(Element::textAt(15, 0, 100, 5, QStringLiteral("obs: [TEXTO + ' (' + Vendas.CLIENTE + ')']")));
    Band &foot = t.report.addBand(BandKind::GroupFooter, 5);
    foot.add(Element::textAt(0, 0, 80, 5, QStringLiteral("Total do vendedor: [SomaGrupo|#,##0.00]")));
    Band &summary = t.report.addBand(BandKind::Summary, 10);
    summary.add(Element::textAt(0, 0, 80, 5, QStringLiteral("Total geral: [SUM(Vendas.VALOR)|#,##0.00] em [COUNT(Vendas)] vendas")));
    summary.add(Element::textAt(0, 5, 120, 5, QStringLiteral("[begin ShowMessage('oi'); end] [Deletar('x')]")));
    return t;
}

struct SalesData {
    RowSet sales{{QStringLiteral("NUMERO"), QStringLiteral("VENDEDOR"), QStringLiteral("CLIENTE"), QStringLiteral("VALOR")}};
    RowSet notes{{QStringLiteral("VENDA"), QStringLiteral("TEXTO")}};
    SalesData()
    {
        sales.appendRow({1, QStringLiteral("Ana"), QStringLiteral("JOSÉ"), 100.0});
        sales.appendRow({2, QStringLiteral("Ana"), QStringLiteral("MARIA"), 300.5});
        sales.appendRow({3, QStringLiteral("Bruno"), QStringLiteral("PEDRO"), 50.25});
        notes.appendRow({2, QStringLiteral("entregar sábado")});
        notes.appendRow({3, QStringLiteral("pago em dinheiro")});
    }
};

} // namespace

class TestReportTemplate : public QObject {
    Q_OBJECT
private slots:
    void expressions_data();
    void expressions();
    void templateRendersToDump();
    void twoColumnLabels();
    void saveAndLoadRoundTrip();
    void loader_data();
    void loader();
    void hostileTemplates_data();
    void hostileTemplates();
    void scriptStaysInertText_data();
    void scriptStaysInertText();
};

void TestReportTemplate::expressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("result");
    QTest::newRow("arithmetic") << "QUANT * VALOR + 1" << "16";
    QTest::newRow("precedence") << "2 + 3 * (4 - 1)" << "11";
    QTest::newRow("concatenation") << "NOME + ' - ' + QUANT" << "Zé - 3";
    QTest::newRow("comparison") << "IIF(VALOR >= 5, 'sim', 'não')" << "sim";
    QTest::newRow("and/or/not") << "IIF(not (QUANT = 3) or VALOR <> 5, 'a', 'b')" << "b";
    QTest::newRow("FormatFloat") << "FormatFloat('#,##0.00', 1234.5)" << "1.234,50";
    QTest::newRow("FormatDateTime") << "FormatDateTime('dd/mm/yyyy hh:nn', DATA)" << "05/02/2024 00:00";
    QTest::newRow("month name") << "UpperCase(FormatDateTime('mmmm', DATA))" << "FEVEREIRO";
    QTest::newRow("Copy") << "Copy('ABCDEF', 2, 3)" << "BCD";
    QTest::newRow("quote in text") << "'d''água'" << "d'água";
    QTest::newRow("division by zero") << "VALOR / 0" << "";
    QTest::newRow("unknown name") << "NADA + 1" << "1";
    QTest::newRow("qualified name") << "Itens.NOME" << "Zé";
}

void TestReportTemplate::expressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, result);
    struct Scope : ExpressionScope {
        std::optional<QVariant> resolve(const QString &qualifier, const QString &name) const override
        {
            if (!qualifier.isEmpty() && qualifier != u"Itens")
                return std::nullopt;
            if (name == u"QUANT") return QVariant(qint64(3));
            if (name == u"VALOR") return 5.0;
            if (name == u"NOME") return QStringLiteral("Zé");
            if (name == u"DATA") return QDate(2024, 2, 5);
            return std::nullopt;
        }
    } scope;
    QString error;
    const auto parsed = Expression::parse(expression, &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(formatValue(parsed->evaluate(scope)), result);
}

void TestReportTemplate::templateRendersToDump()
{
    SalesData data;
    TemplateReport report(salesTemplate());
    report.addDataset(QStringLiteral("vendas"), &data.sales); // names in any case
    report.addDataset(QStringLiteral("Avisos"), &data.notes);
    report.setPrintedAt(kPrintedAt);
    QStringList asked;
    report.setValueRequest([&](const QString &name) -> std::optional<QVariant> {
        asked << name;
        if (name.compare(u"titulo", Qt::CaseInsensitive) == 0)
            return QStringLiteral("Vendas de março");
        return std::nullopt;
    });
    golden::comparar(report.textDump(), QStringLiteral("platform/report/template/expected/sales.txt"));
    QVERIFY(asked.contains(QStringLiteral("TITULO")));
    QVERIFY(asked.contains(QStringLiteral("Loja"))); // asked first, then its default
}

void TestReportTemplate::twoColumnLabels()
{
    Template t = Template::empty();
    t.report.page = Page::custom(100, 40);
    t.report.page.marginLeft = t.report.page.marginRight = t.report.page.marginTop = t.report.page.marginBottom = 2;
    t.report.page.columns = 2;
    t.report.page.columnGap = 4;
    Band &label = t.report.addBand(BandKind::Detail, 12, QStringLiteral("Etiqueta"));
    label.dataSource = QStringLiteral("Produtos");
    label.add(Element::textAt(0, 0, 45, 5, QStringLiteral("[DESCRICAO]")));
    label.add(Element::textAt(0, 5, 45, 5, QStringLiteral("R$ [PRECO|#,##0.00]")));
    RowSet rows({QStringLiteral("DESCRICAO"), QStringLiteral("PRECO")});
    for (int i = 1; i <= 5; ++i)
        rows.appendRow({QStringLiteral("ITEM %1").arg(i), 1.5 * i});
    TemplateReport report(t);
    report.addDataset(QStringLiteral("Produtos"), &rows);
    golden::comparar(report.textDump(), QStringLiteral("platform/report/template/expected/labels.txt"));
}

void TestReportTemplate::saveAndLoadRoundTrip()
{
    Template t = salesTemplate();
    // Every kind of object and setting the format holds, away from its default.
    Band &band = t.report.bands[2];
    Element text = Element::textAt(1.25, 2, 30, 4.5, QStringLiteral("linha 1\nlinha 2 <&> \"aspas\""));
    text.font = {QStringLiteral("Arial"), 11.5, true, true, true};
    text.align = Align::Center;
    text.valign = VAlign::Bottom;
    text.wrap(true);
    text.frame = Frame{true, false, true, false, 0.5};
    text.color = QColor(10, 20, 30);
    text.background = QColor(250, 240, 230);
    text.printWhen = QStringLiteral("[VALOR > 0]");
    band.add(text);
    band.add(Element::textAt(0, 0, 5, 40, QStringLiteral("VERTICAL")).rotated(90));
    band.add(Element::textAt(6, 0, 5, 40, QStringLiteral("DESCENDO")).rotated(270));
    band.add(Element::line(0, 4, 100.5, 4, 0.3));
    band.add(Element::box(0, 0, 20, 5, 0.7));
    Element picture = Element::picture(0, 0, 20, 10, QStringLiteral("[IMAGEM]"));
    picture.fit = PictureFit::Stretch;
    band.add(picture);
    Element bars = Element::barcodeAt(0, 0, 40, 10, BarcodeType::Interleaved2of5, QStringLiteral("[CODIGO]"));
    bars.barcodeText = false;
    band.add(bars);
    band.keepTogether = true;
    t.report.bands[1].newPageBefore = true;
    t.report.bands[0].printOnFirstPage = false;
    t.report.page.landscape = true;
    t.report.page.columns = 3;
    t.report.page.columnGap = 2.5;
    t.report.page.columnOrder = ColumnOrder::DownThenAcross;
    t.report.page.copiesAcross = 2;
    t.variables.append({QStringLiteral("Inicio"), QDate(2024, 1, 31)});
    t.variables.append({QStringLiteral("Quantos"), qint64(7)});
    t.variables.append({QStringLiteral("Ativo"), true});

    const QString path = tempPath(QStringLiteral("roundtrip.fr3"));
    QCOMPARE(saveTemplate(t, path), QString());
    TemplateReport report;
    QCOMPARE(report.load(path), QString());
    QVERIFY(!report.usingBuiltIn());
    QVERIFY(report.model() == t);
    QCOMPARE(templateToXml(report.model()), templateToXml(t));
}

void TestReportTemplate::loader_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("ours");
    QTest::addColumn<QString>("reason");
    const Template loaded = [] {
        Template t = Template::empty();
        t.report.addBand(BandKind::Summary, 5).add(Element::textAt(0, 0, 50, 5, QStringLiteral("DO ARQUIVO")));
        return t;
    }();
    QTest::newRow("missing file: the default, silently") << "nao-existe.fr3" << QByteArray() << false << "";
    QTest::newRow("our format") << "nosso.fr3" << templateToXml(loaded) << true << "";
    QTest::newRow("foreign XML root") << "alheio.fr3"
                                      << QByteArray("<?xml version=\"1.0\"?><TfrxReport Version=\"4\"><TfrxReportPage/></TfrxReport>")
                                      << false << "não está no formato";
    QTest::newRow("old binary template") << "binario.fr3" << QByteArray("TPF0\x0bTfrxReport\x00\x01\x02", 17) << false
                                         << "não está no formato";
    QTest::newRow("later version") << "futuro.fr3" << QByteArray("<qel-report version=\"9\"><bands/></qel-report>") << false
                                   << "versão";
    QTest::newRow("empty file") << "vazio.fr3" << QByteArray("") << false << "não está no formato";
}

void TestReportTemplate::loader()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, ours);
    QFETCH(QString, reason);
    const QString path = tempPath(file);
    if (file != u"nao-existe.fr3")
        writeFile(path, content);
    Template builtIn = Template::empty();
    builtIn.report.addBand(BandKind::Summary, 5).add(Element::textAt(0, 0, 50, 5, QStringLiteral("PADRÃO")));
    TemplateReport report(builtIn);
    QString message;
    QVERIFY_THROWS_NO_EXCEPTION(message = report.load(path));
    QCOMPARE(report.usingBuiltIn(), !ours);
    QCOMPARE(report.path(), path);
    const QString dump = report.textDump();
    if (ours) {
        QCOMPARE(message, QString());
        QVERIFY(dump.contains(QStringLiteral("DO ARQUIVO")));
    } else if (reason.isEmpty()) {
        QCOMPARE(message, QString());
        QVERIFY(dump.contains(QStringLiteral("PADRÃO")));
    } else {
        QVERIFY2(message.contains(path) && message.contains(reason), qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("modelo padrão")));
        QVERIFY(dump.contains(QStringLiteral("PADRÃO"))); // never a blank preview
    }
}

namespace {

QByteArray withBand(const QByteArray &band)
{
    return "<qel-report version=\"1\"><bands>" + band + "</bands></qel-report>";
}

QByteArray withText(const QByteArray &text)
{
    return withBand("<band kind=\"summary\" height=\"5\"><text w=\"50\" h=\"5\">" + text + "</text></band>");
}

} // namespace

// A damaged or hostile file never crashes or exhausts the program: the
// loader refuses it with a message and the built-in default prints.
void TestReportTemplate::hostileTemplates_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const int n = 100000;
    QTest::newRow("100,000 nested parentheses")
        << withText("[" + QByteArray(n, '(') + "1" + QByteArray(n, ')') + "]") << "aninhada demais";
    QTest::newRow("100,000 unclosed parentheses") << withText("antes [" + QByteArray(n, '(') + "]") << "aninhada demais";
    QTest::newRow("100,000 terms") << withText("[" + QByteArray("1+").repeated(n) + "1]") << "aninhada demais";
    QTest::newRow("100,000 signs") << withText("[" + QByteArray(n, '-') + "1]") << "aninhada demais";
    QTest::newRow("100,000 nots") << withText("[" + QByteArray("not ").repeated(n) + "true]") << "aninhada demais";
    QTest::newRow("nested calls in a print condition")
        << withBand("<band kind=\"summary\" height=\"5\" print-when=\"[" + QByteArray("Trim(").repeated(n) + "'x'"
                    + QByteArray(n, ')') + "]\"/>")
        << "aninhada demais";
    QTest::newRow("100,000 nested elements")
        << withBand("<band kind=\"summary\">" + QByteArray("<x>").repeated(n) + QByteArray("</x>").repeated(n) + "</band>")
        << "aninhados demais";
    QTest::newRow("60,000 objects")
        << withBand("<band kind=\"summary\" height=\"5\">" + QByteArray("<text w=\"5\" h=\"5\">X</text>").repeated(60000)
                    + "</band>")
        << "objetos demais";
    QTest::newRow("file of 20 MB") << withText(QByteArray(20 * 1024 * 1024, 'x')) << "grande demais";
    QTest::newRow("100 million copies across")
        << QByteArray("<qel-report version=\"1\"><page copies-across=\"100000000\"/><bands/></qel-report>")
        << "fora do limite";
    QTest::newRow("page of infinite width")
        << QByteArray("<qel-report version=\"1\"><page paper=\"Custom\" width=\"inf\"/><bands/></qel-report>")
        << "fora do limite";
    QTest::newRow("page of no height")
        << QByteArray("<qel-report version=\"1\"><page paper=\"Custom\" height=\"0\"/><bands/></qel-report>")
        << "fora do limite";
    QTest::newRow("font of NaN points")
        << withBand("<band kind=\"summary\" height=\"5\"><text w=\"5\" h=\"5\" size=\"nan\">X</text></band>")
        << "fora do limite";
    QTest::newRow("group level of a billion")
        << withBand("<band kind=\"group-header\" group-level=\"1000000000\" group-key=\"[X]\"/>") << "fora do limite";
}

void TestReportTemplate::hostileTemplates()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    const QString path = tempPath(QStringLiteral("hostil.fr3"));
    writeFile(path, content);
    Template builtIn = Template::empty();
    builtIn.report.addBand(BandKind::Summary, 5).add(Element::textAt(0, 0, 50, 5, QStringLiteral("PADRÃO")));
    TemplateReport report(builtIn);
    const QString message = report.load(path);
    QVERIFY2(message.contains(reason) && message.contains(path) && message.contains(QStringLiteral("modelo padrão"))
                 && message.size() < 400,
             qPrintable(message.left(400)));
    QVERIFY(report.usingBuiltIn());
    QVERIFY(report.textDump().contains(QStringLiteral("PADRÃO")));
    QFile::remove(path);
}

void TestReportTemplate::scriptStaysInertText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("pascal block") << "[begin Deletar; end]";
    QTest::newRow("unknown function") << "[ShowMessage('x')]";
    QTest::newRow("assignment") << "[VALOR := 0]";
    QTest::newRow("statement separator") << "[VALOR; Sair]";
    QTest::newRow("shell") << "[system('rm -rf /')]";
}

void TestReportTemplate::scriptStaysInertText()
{
    QFETCH(QString, text);
    Template t = Template::empty();
    t.report.addBand(BandKind::Summary, 5).add(Element::textAt(0, 0, 150, 5, QStringLiteral("antes ") + text + QStringLiteral(" depois")));
    TemplateReport report(t);
    QStringList asked;
    report.setValueRequest([&](const QString &name) -> std::optional<QVariant> {
        asked << name;
        return std::nullopt;
    });
    QVERIFY(report.textDump().contains(QStringLiteral("antes ") + text + QStringLiteral(" depois")));
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(u',')));
}

QTEST_MAIN(TestReportTemplate)
#include "tst_report_template.moc"
