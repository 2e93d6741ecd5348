// Printing of stand-alone quotes and orders: the port bytes and the text
// printer's lines against expected files, the kinds chosen by the settings
// or asked again after each printout until "Cancelar", the page form on its
// sheet, the two templates with their datasets and marks, and the layout
// editor reached from the print-format question.

#include "VendaTeste.h"

#include "kit/documento/CicloImpressao.h"
#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/report/Exports.h"
#include "platform/report/Renderer.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/report/template/Template.h"
#include "platform/textprint/LinePrinter.h"
#include "platform/widgets/Messages.h"
#include "sales/orcamento/ImpressaoOrcamento.h"
#include "sales/orcamento/untReportImprimeOrcamento.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QtTest>

#include <deque>

using namespace qel::report;
using C = Chave;
using Botao = TfrmPergunta::Botao;
using shopsql::run;

namespace {

struct Item {
    QString descricao;
    double quantidade, unitario, total;
    QString medida = QStringLiteral("0,000 X 0,000");
};

// A quote written as the quote form writes it.
void orcamento(fb::Connection &db, int numero, const QString &tipo, const QString &cliente, double desconto,
               const QList<Item> &itens)
{
    double soma = 0;
    for (const Item &i : itens)
        soma += i.total;
    run(db,
        "INSERT INTO ORCAMENTO (ID_ORCAMENTO, DATA_ORCAMENTO, TIPO_ORCAMENTO, NOME_CLIENTE, ENDERECO_CLIENTE, "
        "TELEFONE_CLIENTE, TOTAL_ORCAMENTO, DESCONTO_ORCAMENTO, MENS_ORCAMENTO) "
        "VALUES (?, '2024-03-15', ?, ?, 'RUA DAS PALMEIRAS, 10', '(34)3333-4444', ?, ?, 'VOLTE SEMPRE')",
        {numero, tipo, cliente, soma - desconto, desconto});
    for (const Item &i : itens)
        run(db,
            "INSERT INTO ITEM_ORCAMENTO (ID_ORCAMENTO, DESCRICAO_PROD, QUANTIDADE, MEDIDA1, MEDIDA2, DESC_MEDIDA, "
            "VALOR_UNITARIO, TOTAL_UNITARIO) VALUES (?, ?, ?, 0, 0, ?, ?, ?)",
            {numero, i.descricao, i.quantidade, i.medida, i.unitario, i.total});
}

} // namespace

Q_DECLARE_METATYPE(QList<Botao>)

class TestImprimeOrcamento : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    QString m_porta;
    struct Saida {
        QString titulo;
        QSizeF papel;
        double margemTopo = 0;
        QString texto;
        PageList paginas;
    };
    QList<Saida> m_saidas; // previews and page printouts, in order
    QStringList m_como;
    std::deque<Botao> m_respostas;
    int m_perguntas = 0;
    QString m_pdf;            // where the next printout is also written as PDF

    fb::Connection &db() { return m_loja->conexao(); }

    QByteArray porta() const
    {
        QFile arquivo(m_porta);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(sem arquivo)");
    }

    void configurar(const Configuracao::Valores &extra)
    {
        Configuracao::Valores valores{{C::ImpressoraSelecionaTipoImpressao, "N"},
                                      {C::ImpressoraOrcamentoAvulsoCupom, "0"},
                                      {C::ImpressoraOrcamentoCupom, "0"},
                                      {C::ImpressoraVerRecibo, "S"},
                                      {C::ImpressoraPrintPadrao, "LPT1"},
                                      {C::ImpressoraMargemSuperior, "0"},
                                      {C::PortasLpt1, m_porta}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            valores[it.key()] = it.value();
        vendateste::configurar(valores);
        QFile::resize(m_porta, 0);
        m_saidas.clear();
        m_como.clear();
        m_respostas.clear();
        m_perguntas = 0;
    }

    void capturar(const QString &como, const Report &r, const ReportData &d)
    {
        m_como << como + u' ' + r.title;
        m_saidas << Saida{r.title, r.page.size(), r.page.marginTop, textDump(r, d), renderPages(r, d)};
        if (!m_pdf.isEmpty())
            QCOMPARE(exportReport(r, d, ExportFormat::Pdf, m_pdf), QString());
    }

    static void imprimir(const QString &numero)
    {
        TfrmReportImprimeOrcamento impressao;
        impressao.ImprimirOrcamento(numero);
        QVERIFY(impressao.TipoImpressao.isEmpty());
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        vendateste::empresa(db());
        run(db(), "UPDATE DADOSEMPRESA SET VALIDADE_ORCAMENTO = '10 DIAS', IMAGEM_VENDA = ?",
            {QByteArray("  logo-venda.png  ")});
        orcamento(db(), 7, "O", "JOSÉ D'ÁGUA", 5,
                  {{"TELHA COLONIAL\r\nCOR NATURAL", 100, 1.5, 150, "1,500 X 2,000"}, {"CUMEEIRA", 10, 4.25, 42.5}});
        orcamento(db(), 123456, "P", "MARIA", 0, {{"CAIXA D'ÁGUA 1000 L", 1, 389.9, 389.9}});
        // The port device of LPT1 is a file of the test (a device must exist).
        m_porta = m_loja->arquivo(QStringLiteral("lpt1.dev"));
        QFile dispositivo(m_porta);
        QVERIFY(dispositivo.open(QIODevice::WriteOnly));
        dispositivo.close();
        relatorios::definirVisualizador(
            [this](const Report &r, const ReportData &d, QWidget *) { capturar(QStringLiteral("visualizar"), r, d); });
        relatorios::definirImpressor([this](const Report &r, const ReportData &d, QWidget *, const QString &, int) {
            capturar(QStringLiteral("imprimir"), r, d);
            return true;
        });
        documento::definirPerguntaTipoImpressao([this](QWidget *, PrintKindTarget &alvo, const QString &origem) {
            ++m_perguntas;
            QCOMPARE(origem, QStringLiteral("ORCAMENTO"));
            const Botao botao = m_respostas.empty() ? Botao::Cancelar : m_respostas.front();
            if (!m_respostas.empty())
                m_respostas.pop_front();
            alvo.TipoImpressao = TfrmPergunta::TipoDoBotao(botao, origem);
        });
    }
    void cleanupTestCase()
    {
        documento::definirPerguntaTipoImpressao({});
        relatorios::definirVisualizador({});
        relatorios::definirImpressor({});
        m_loja.reset();
    }

    // Kind "0" on the port: condensed print, CR LF, Latin-1, byte for byte.
    void portBytes_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("discount, measures, two lines, zeros") << "7" << "orcamento_porta_desconto.txt";
        QTest::newRow("no discount, number of six digits") << "123456" << "orcamento_porta.txt";
    }
    void portBytes()
    {
        QFETCH(QString, numero);
        QFETCH(QString, arquivo);
        configurar({});
        qel::msg::ScriptedAnswers caixas;
        imprimir(numero);
        QCOMPARE(caixas.texts(), QStringList());
        const QByteArray bytes = porta();
        QCOMPARE(bytes.left(1), QByteArray("\x0f"));
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(bytes.contains("Validade Or\xe7.: 10 DIAS\r\n")); // "ç" as the Latin-1 byte
        const QString texto = QString::fromLatin1(bytes.mid(1)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        golden::comparar(texto, QStringLiteral("sales/expected/") + arquivo);
        QCOMPARE(texto.contains(QStringLiteral("Desconto       =>")), numero == u"7");
    }

    // Kind "0" on a printer: the lines, the bold title and rules, and the
    // print dialog and progress window of this printout.
    void printerLines()
    {
        configurar({{C::ImpressoraPrintPadrao, "EPSON LX-300"}});
        qel::textprint::LineCapture captura;
        imprimir(QStringLiteral("7"));
        QCOMPARE(captura.jobs().size(), 1);
        const auto &job = captura.jobs().first();
        QCOMPARE(job.printer, QStringLiteral("EPSON LX-300"));
        QVERIFY(job.options.printDialog);
        QVERIFY(job.options.progress);
        const QString dump = job.document.dump();
        golden::comparar(dump, QStringLiteral("sales/expected/orcamento_impressora.txt"));
        const QList<qel::textprint::PrintedLine> linhas = job.document.lines();
        // "ORCAMENTO " centred on 51 columns, bold; the rule under the
        // heading centred, the later ones from the first column.
        QCOMPARE(linhas.at(0).text, QString(20, u' ') + QStringLiteral("ORCAMENTO "));
        QCOMPARE(linhas.at(0).boldSpans(), (QList<qel::textprint::BoldSpan>{{20, 10}}));
        QCOMPARE(linhas.at(4).boldSpans(), (QList<qel::textprint::BoldSpan>{{0, 50}}));
        QCOMPARE(linhas.at(7).boldSpans(), (QList<qel::textprint::BoldSpan>{{0, 50}}));
        QVERIFY(linhas.last().ejectAfter);
    }

    // The kinds: the settings' one once, or the question until Cancelar,
    // coming back after each printout.
    void kinds_data()
    {
        QTest::addColumn<QString>("perguntar");
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QList<Botao>>("respostas");
        QTest::addColumn<QStringList>("saidas");
        QTest::addColumn<int>("perguntas");
        QTest::addColumn<bool>("porta");
        QTest::newRow("without asking, 0: once on the port") << "N" << "0" << QList<Botao>{} << QStringList{} << 0 << true;
        QTest::newRow("without asking, 1: the page form") << "N" << "1" << QList<Botao>{}
                                                          << QStringList{"visualizar Orçamento"} << 0 << false;
        QTest::newRow("without asking, 2: the quote template") << "N" << "2" << QList<Botao>{}
                                                               << QStringList{"visualizar Orçamento"} << 0 << false;
        QTest::newRow("without asking, 3: the order template") << "N" << "3" << QList<Botao>{}
                                                               << QStringList{"visualizar Pedido"} << 0 << false;
        QTest::newRow("asking: CUPOM, PEDIDO, Cancelar") << "S" << "1" << QList<Botao>{Botao::Cupom, Botao::Pedido}
                                                         << QStringList{"visualizar Pedido"} << 3 << true;
        QTest::newRow("asking: FORMULÁRIO, ORÇAMENTO, Cancelar")
            << "S" << "0" << QList<Botao>{Botao::Formulario, Botao::Orcamento}
            << QStringList{"visualizar Orçamento", "visualizar Orçamento"} << 3 << false;
        QTest::newRow("asking: Cancelar at once") << "S" << "0" << QList<Botao>{} << QStringList{} << 1 << false;
    }
    void kinds()
    {
        QFETCH(QString, perguntar);
        QFETCH(QString, configurado);
        QFETCH(QList<Botao>, respostas);
        QFETCH(QStringList, saidas);
        QFETCH(int, perguntas);
        QFETCH(bool, porta);
        configurar({{C::ImpressoraSelecionaTipoImpressao, perguntar}, {C::ImpressoraOrcamentoAvulsoCupom, configurado}});
        m_respostas.assign(respostas.cbegin(), respostas.cend());
        imprimir(QStringLiteral("7"));
        QCOMPARE(m_como, saidas);
        QCOMPARE(m_perguntas, perguntas);
        QCOMPARE(!this->porta().isEmpty(), porta);
    }

    // The page form: every item line, the summary, on A4 or (with the sales
    // setting "3") on the short sheet; a margin that is no number is none.
    void pageForm_data()
    {
        QTest::addColumn<QString>("vendaCupom");
        QTest::addColumn<QString>("margem");
        QTest::addColumn<QString>("verRecibo");
        QTest::addColumn<QString>("como");
        QTest::addColumn<QSizeF>("papel");
        QTest::addColumn<double>("margemTopo");
        QTest::newRow("A4, previewed") << "0" << "0" << "S" << "visualizar Orçamento" << QSizeF(210, 297) << 8.0;
        QTest::newRow("short sheet, 5 mm more") << "3" << "5,5" << "S" << "visualizar Orçamento" << QSizeF(214, 142)
                                                << 13.5;
        QTest::newRow("sales setting 2 is A4, printed at once")
            << "2" << "abc" << "N" << "imprimir Orçamento" << QSizeF(210, 297) << 8.0;
        QTest::newRow("empty margin") << "0" << "" << "S" << "visualizar Orçamento" << QSizeF(210, 297) << 8.0;
    }
    void pageForm()
    {
        QFETCH(QString, vendaCupom);
        QFETCH(QString, margem);
        QFETCH(QString, verRecibo);
        QFETCH(QString, como);
        QFETCH(QSizeF, papel);
        QFETCH(double, margemTopo);
        configurar({{C::ImpressoraOrcamentoAvulsoCupom, "1"},
                    {C::ImpressoraOrcamentoCupom, vendaCupom},
                    {C::ImpressoraMargemSuperior, margem},
                    {C::ImpressoraVerRecibo, verRecibo}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(QStringLiteral("7"));
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(m_como, QStringList{como});
        const Saida &s = m_saidas.first();
        QCOMPARE(s.papel, papel);
        QCOMPARE(s.margemTopo, margemTopo);
        for (const char *t : {"CASA AGRÍCOLA BOA TERRA LTDA", "Cep : 38400-000 - UBERLÂNDIA - MG", "ORÇAMENTO",
                              "Nº Orç. : 0000000007", "Data : 15/03/2024", "Cliente : JOSÉ D'ÁGUA",
                              "TELHA COLONIAL", "COR NATURAL", "1,500 X 2,000", "100,000", "R$ 1,50", "R$ 150,00",
                              "CUMEEIRA", "R$ 42,50", "Tot de Itens : 2", "Validade do Orçamento : 10 DIAS",
                              "Desconto : R$ 5,00", "Valor Total : R$ 187,50"})
            QVERIFY2(s.texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + u'\n' + s.texto));
        QVERIFY(!s.texto.contains(QStringLiteral("VOLTE SEMPRE"))); // the closing message is the templates'
        const QStringList falhas = testkit::falhasDeLayout(s.paginas, QStringLiteral("orcamento-formulario"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QCOMPARE(s.paginas.pages.size(), 1);
    }

    // The page form as a PDF page, to look at.
    void pageFormPdf()
    {
        configurar({{C::ImpressoraOrcamentoAvulsoCupom, "1"}});
        m_pdf = testkit::arquivoTemporario(QStringLiteral("orcamento-formulario.pdf"));
        imprimir(QStringLiteral("7"));
        const QString pdf = m_pdf;
        m_pdf.clear();
        QVERIFY(testkit::textoPdf(pdf).contains(QStringLiteral("Valor Total : R$ 187,50")));
        QVERIFY(!testkit::paginaPdf(pdf).isNull());
    }

    // The templates: their datasets by name, the company row, the "imagem"
    // variable trimmed, and the order's marks.
    void templates_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("quote template") << "7" << "2"
                                        << QStringList{"ORÇAMENTO", "Nº: 0000000007", "Cliente : JOSÉ D'ÁGUA",
                                                       "CASA AGRÍCOLA BOA TERRA LTDA", "Valor Total : R$ 187,50",
                                                       "VOLTE SEMPRE", "Tot de Itens : 2"};
        QTest::newRow("order template, an order") << "123456" << "3"
                                                  << QStringList{"PEDIDO", "(X) Pedido    () Orçamento",
                                                                 "CAIXA D'ÁGUA 1000 L", "R$ 389,90"};
        QTest::newRow("order template, a quote") << "7" << "3" << QStringList{"() Pedido    (X) Orçamento", "TELHA COLONIAL\nCOR NATURAL |"};
    }
    void templates()
    {
        QFETCH(QString, numero);
        QFETCH(QString, tipo);
        QFETCH(QStringList, textos);
        configurar({{C::ImpressoraOrcamentoAvulsoCupom, tipo}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(numero);
        QCOMPARE(caixas.texts(), QStringList()); // no file in the folder: the built-in layout, silently
        QCOMPARE(m_saidas.size(), 1);
        const Saida &s = m_saidas.first();
        for (const QString &t : textos)
            QVERIFY2(s.texto.contains(t), qPrintable(t + u'\n' + s.texto));
    }

    // A template of the report folder is the one printed, its "imagem" the
    // company's IMAGEM_VENDA trimmed; a file not in our format prints the
    // built-in layout after the catalogue's message.
    void folderTemplates()
    {
        configurar({{C::ImpressoraOrcamentoAvulsoCupom, "2"}, {C::RelatoriosPasta, ""}});
        Template proprio = modelos::padrao(QStringLiteral("Orcamento.fr3"));
        proprio.report.bands.first().add(Element::textAt(60, 20, 80, 5, QStringLiteral("Logo: [imagem]")));
        const QString arquivo = m_loja->arquivo(QStringLiteral("Orcamento.fr3"));
        QCOMPARE(saveTemplate(proprio, arquivo), QString());
        qel::msg::ScriptedAnswers caixas;
        imprimir(QStringLiteral("7"));
        QFile::remove(arquivo);
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(m_saidas.size(), 1);
        QVERIFY2(m_saidas.first().texto.contains(QStringLiteral("Logo: logo-venda.png")), qPrintable(m_saidas.first().texto));

        configurar({{C::ImpressoraOrcamentoAvulsoCupom, "3"}});
        const QString pedido = m_loja->arquivo(QStringLiteral("Pedido.fr3"));
        QFile estranho(pedido);
        QVERIFY(estranho.open(QIODevice::WriteOnly));
        estranho.write("<?xml version=\"1.0\"?><TfrxReport/>");
        estranho.close();
        imprimir(QStringLiteral("7"));
        QFile::remove(pedido);
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().contains(QStringLiteral("Pedido.fr3")), qPrintable(caixas.texts().first()));
        QCOMPARE(m_como, QStringList{QStringLiteral("visualizar Pedido")});
    }

    void orderMarks()
    {
        const documento::LinhasImpressao pedido = vendas::lerPedido(db(), QStringLiteral("123456"));
        QCOMPARE(pedido.rowCount(), 1);
        QCOMPARE(pedido.texto(0, QStringLiteral("PED")), QStringLiteral("X"));
        QCOMPARE(pedido.texto(0, QStringLiteral("ORCA")), QString());
        const documento::LinhasImpressao orcamento = vendas::lerPedido(db(), QStringLiteral("7"));
        QCOMPARE(orcamento.rowCount(), 2);
        QCOMPARE(orcamento.texto(0, QStringLiteral("PED")), QString());
        QCOMPARE(orcamento.texto(1, QStringLiteral("ORCA")), QStringLiteral("X"));
        QCOMPARE(orcamento.texto(0, QStringLiteral("RAZAO")), QStringLiteral("CASA AGRÍCOLA BOA TERRA LTDA"));
    }

    // Numbers that are no quote print nothing, in any kind, without a word.
    void badNumbers_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("not there") << "99";
        QTest::newRow("decimal") << "7,5";
        QTest::newRow("letters") << "ABC";
        QTest::newRow("too large") << "99999999999";
        QTest::newRow("empty") << "";
    }
    void badNumbers()
    {
        QFETCH(QString, numero);
        for (const char *tipo : {"0", "1", "2", "3"}) {
            configurar({{C::ImpressoraOrcamentoAvulsoCupom, tipo}});
            qel::msg::ScriptedAnswers caixas;
            imprimir(numero);
            QCOMPARE(caixas.texts(), QStringList());
            QCOMPARE(m_como, QStringList());
            QCOMPARE(porta(), QByteArray());
        }
    }

    // A port that cannot be written is a message.
    void portFailureIsAMessage()
    {
        configurar({{C::PortasLpt1, m_loja->arquivo(QStringLiteral("sem-pasta/lpt1"))}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(QStringLiteral("7"));
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().startsWith(QStringLiteral("Não foi possível abrir a impressora \"LPT1\"")),
                 qPrintable(caixas.texts().first()));
    }

    // "Editar layout do Orçamento" in the real question opens the designer
    // on the quote template and then counts as Cancelar: nothing prints.
    void layoutEditFromTheQuestion()
    {
        InstalarEditorLayoutOrcamento();
        const auto pergunta = documento::definirPerguntaTipoImpressao({});
        configurar({{C::ImpressoraSelecionaTipoImpressao, "S"}});
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<TfrmPergunta>([](TfrmPergunta &f) { f.actEditarOrcamento->trigger(); });
        driver.quando<qel::report::ReportDesigner>([&titulo](qel::report::ReportDesigner &d) {
            titulo = d.windowTitle();
            d.close();
        });
        imprimir(QStringLiteral("7"));
        documento::definirPerguntaTipoImpressao(pergunta);
        QVERIFY2(driver.cumprido(), qPrintable(driver.pendentes().join(u',')));
        QCOMPARE(driver.inesperados(), QStringList());
        QVERIFY2(titulo.contains(QStringLiteral("Orcamento.fr3")), qPrintable(titulo));
        QCOMPARE(m_como, QStringList());
        QCOMPARE(porta(), QByteArray());
    }

    void editLayoutNames()
    {
        QCOMPARE(TfrmReportImprimeOrcamento::ArquivoLayout(QStringLiteral("ORCAMENTO")), QStringLiteral("Orcamento.fr3"));
        QCOMPARE(TfrmReportImprimeOrcamento::ArquivoLayout(QStringLiteral("PEDIDO")), QStringLiteral("Pedido.fr3"));
        QCOMPARE(TfrmReportImprimeOrcamento::ArquivoLayout(QStringLiteral("orcamento")), QString());
        QCOMPARE(TfrmReportImprimeOrcamento::ArquivoLayout(QStringLiteral("VENDA")), QString());
    }
};

QTEST_MAIN(TestImprimeOrcamento)
#include "tst_imprime_orcamento.moc"
