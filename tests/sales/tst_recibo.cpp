// The sale receipt: the printout kind from the settings or the question, the
// four page layouts against their expected texts, paper, margins, copies,
// logo and the counter customer's name, and the forms on paper (PDF).

#include "VendaTeste.h"

#include "kit/dialogs/untPergunta.h"
#include "kit/documento/CicloImpressao.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Report.h"
#include "platform/textprint/Printers.h"
#include "platform/widgets/Messages.h"
#include "sales/impressao/ImpressaoVenda.h"
#include "sales/impressao/ReciboVendaRules.h"
#include "sales/impressao/untReportImprimeRecibo.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/Golden.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include <deque>

using namespace qel::report;
using C = Chave;
using Botao = TfrmPergunta::Botao;

namespace {

struct Saida {
    QString como; // "visualizar" or "imprimir"
    QString titulo;
    QSizeF papel;
    double margemTopo = 0;
    int copias = 0;
    QString impressora;
    QString texto;
    PageList paginas;
    QString resumo() const
    {
        return QStringLiteral("%1 %2 %3x%4").arg(como, titulo).arg(papel.width()).arg(papel.height());
    }
};

} // namespace

Q_DECLARE_METATYPE(QList<Botao>)

class TestRecibo : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    vendateste::Exemplo m_exemplo;
    QList<Saida> m_saidas;
    std::deque<Botao> m_respostas;
    int m_perguntas = 0;
    bool m_impressoraFalha = false;

    void capturar(const QString &como, const Report &r, const ReportData &d, const QString &impressora, int copias)
    {
        Saida s;
        s.como = como;
        s.titulo = r.title;
        s.papel = r.page.size();
        s.margemTopo = r.page.marginTop;
        s.copias = copias;
        s.impressora = impressora;
        s.texto = textDump(r, d);
        s.paginas = renderPages(r, d);
        m_saidas << s;
    }

    void configurar(const Configuracao::Valores &extra)
    {
        Configuracao::Valores valores{{C::ImpressoraSelecionaTipoImpressao, "N"},
                                      {C::ImpressoraOrcamentoCupom, "1"},
                                      {C::ImpressoraVerRecibo, "S"},
                                      {C::ImpressoraBematech, "N"},
                                      {C::ImpressoraPrintPadrao, "Termica80"},
                                      {C::ImpressoraMargemSuperior, "0"}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            valores[it.key()] = it.value();
        vendateste::configurar(valores);
        m_saidas.clear();
        m_perguntas = 0;
        m_respostas.clear();
    }

    void imprimir(const QString &numero)
    {
        TfrmReportImprimeRecibo recibo;
        recibo.ImprimirRecibo(numero);
        QVERIFY(recibo.TipoImpressao.isEmpty());
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        vendateste::empresa(m_loja->conexao());
        m_exemplo = vendateste::vendaExemplo(m_loja->conexao());
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            capturar(QStringLiteral("visualizar"), r, d, {}, r.copies);
        });
        relatorios::definirImpressor(
            [this](const Report &r, const ReportData &d, QWidget *, const QString &impressora, int copias) {
                capturar(QStringLiteral("imprimir"), r, d, impressora, copias);
                return !m_impressoraFalha;
            });
        documento::definirPerguntaTipoImpressao([this](QWidget *, PrintKindTarget &alvo, const QString &origem) {
            ++m_perguntas;
            const Botao botao = m_respostas.empty() ? Botao::Cancelar : m_respostas.front();
            if (!m_respostas.empty())
                m_respostas.pop_front();
            alvo.TipoImpressao = TfrmPergunta::TipoDoBotao(botao, origem);
        });
    }

    // Which layout prints on which paper, for the settings and the answers.
    void kinds_data()
    {
        QTest::addColumn<QString>("perguntar");
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("bematech");
        QTest::addColumn<QList<Botao>>("respostas");
        QTest::addColumn<QString>("saida");
        QTest::addColumn<int>("perguntas");
        const QString modelo1A4 = "visualizar Venda - Modelo 1 210x297";
        const QString modelo1Razao = "visualizar Venda - Modelo 1 214x142";
        const QString cupom = "imprimir Venda - Cupom 80x300";
        QTest::newRow("3 without asking: short sheet") << "N" << "3" << "N" << QList<Botao>{} << modelo1Razao << 0;
        QTest::newRow("3 asking, FORMULÁRIO: short sheet") << "S" << "3" << "N" << QList<Botao>{Botao::Formulario}
                                                          << modelo1Razao << 1;
        QTest::newRow("1 asking, FORMULÁRIO: A4") << "S" << "1" << "N" << QList<Botao>{Botao::Formulario} << modelo1A4 << 1;
        QTest::newRow("ORÇAMENTO prints the form") << "S" << "0" << "N" << QList<Botao>{Botao::Orcamento} << modelo1A4 << 1;
        QTest::newRow("PEDIDO prints the form") << "S" << "0" << "N" << QList<Botao>{Botao::Pedido} << modelo1A4 << 1;
        QTest::newRow("Cancelar prints nothing") << "S" << "1" << "N" << QList<Botao>{Botao::Cancelar} << "" << 1;
        QTest::newRow("2 without asking: double form") << "N" << "2" << "N" << QList<Botao>{}
                                                       << "visualizar Venda - Detalhado Duplo 210x297" << 0;
        QTest::newRow("unknown kind: one pass, nothing") << "N" << "7" << "N" << QList<Botao>{} << "" << 0;
        QTest::newRow("0 with Bematech: 80 mm at once") << "N" << "0" << "S" << QList<Botao>{} << cupom << 0;
        QTest::newRow("asking, CUPOM with Bematech") << "S" << "1" << "S" << QList<Botao>{Botao::Cupom} << cupom << 1;
    }
    void kinds()
    {
        QFETCH(QString, perguntar);
        QFETCH(QString, configurado);
        QFETCH(QString, bematech);
        QFETCH(QList<Botao>, respostas);
        QFETCH(QString, saida);
        QFETCH(int, perguntas);
        configurar({{C::ImpressoraSelecionaTipoImpressao, perguntar},
                    {C::ImpressoraOrcamentoCupom, configurado},
                    {C::ImpressoraBematech, bematech}});
        m_respostas.assign(respostas.begin(), respostas.end());
        qel::msg::ScriptedAnswers caixas;
        imprimir(QString::number(m_exemplo.venda));
        QStringList saidas;
        for (const Saida &s : std::as_const(m_saidas))
            saidas << s.resumo();
        QCOMPARE(saidas.join(u';'), saida);
        QCOMPARE(m_perguntas, perguntas);
        QCOMPARE(caixas.texts(), QStringList());
        if (bematech == u"S" && !saida.isEmpty())
            QCOMPARE(m_saidas.first().impressora, QStringLiteral("Termica80"));
    }

    // The real question: its buttons write the kind into the printing form.
    void theQuestionAnswersThePrintingForm()
    {
        configurar({{C::ImpressoraSelecionaTipoImpressao, "S"}});
        const auto guardada = documento::definirPerguntaTipoImpressao({});
        testkit::FormDriver driver;
        driver.quando<TfrmPergunta>([](TfrmPergunta &p) { p.btnFormulario->click(); });
        imprimir(QString::number(m_exemplo.venda));
        documento::definirPerguntaTipoImpressao(guardada);
        QVERIFY(driver.cumprido());
        QCOMPARE(m_saidas.size(), 1);
        QCOMPARE(m_saidas.first().titulo, QStringLiteral("Venda - Modelo 1"));
    }

    // A sale that is not there: without asking one pass and a notice; asking,
    // the question comes back until the user cancels.
    void noRowsEndsTheCall()
    {
        configurar({});
        qel::msg::ScriptedAnswers caixas;
        imprimir(QStringLiteral("999999"));
        QVERIFY(m_saidas.isEmpty());
        QCOMPARE(caixas.texts(),
                 QStringList{"A venda 999999 não foi encontrada ou não tem itens para imprimir."});
        caixas.clear();
        imprimir(QStringLiteral("12,5")); // not a whole number: nothing found, no conversion error
        QCOMPARE(caixas.texts().size(), 1);

        configurar({{C::ImpressoraSelecionaTipoImpressao, "S"}});
        m_respostas = {Botao::Formulario, Botao::Cupom};
        imprimir(QStringLiteral("999999"));
        QCOMPARE(m_perguntas, 3); // FORMULÁRIO, CUPOM, then Cancelar
        QVERIFY(m_saidas.isEmpty());
    }

    // The four layouts of one sale, as placed texts.
    void layouts_data()
    {
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("bematech");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("model 1") << "1" << "N" << "0" << "modelo1.txt";
        QTest::newRow("model 2") << "1" << "N" << "1" << "modelo2.txt";
        QTest::newRow("double form") << "2" << "N" << "0" << "duplo.txt";
        QTest::newRow("80 mm") << "0" << "S" << "0" << "cupom80.txt";
    }
    void layouts()
    {
        QFETCH(QString, configurado);
        QFETCH(QString, bematech);
        QFETCH(QString, modelo);
        QFETCH(QString, arquivo);
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET MODELO_FORM_VENDA = ?", {modelo});
        configurar({{C::ImpressoraOrcamentoCupom, configurado}, {C::ImpressoraBematech, bematech}});
        imprimir(QString::number(m_exemplo.venda));
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET MODELO_FORM_VENDA = '0'");
        QCOMPARE(m_saidas.size(), 1);
        const Saida &s = m_saidas.first();
        golden::comparar(s.texto, QStringLiteral("sales/expected/") + arquivo);
        const QStringList falhas = testkit::falhasDeLayout(s.paginas, arquivo);
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
    }

    // Model 2's title follows the sale's status.
    void quoteTitle()
    {
        QCOMPARE(vendas::ReciboVendaRules::titulo(QStringLiteral("ORÇAMENTO")), QStringLiteral("ORÇAMENTO"));
        QCOMPARE(vendas::ReciboVendaRules::titulo(QStringLiteral("FINALIZADO")), QStringLiteral("PEDIDO"));
        QCOMPARE(vendas::ReciboVendaRules::titulo(QString()), QStringLiteral("PEDIDO"));
    }

    // COPIA_VENDA for the printer (below 1: one copy) and in the preview.
    void copies_data()
    {
        QTest::addColumn<QVariant>("copiaVenda");
        QTest::addColumn<int>("copias");
        QTest::newRow("two") << QVariant(2) << 2;
        QTest::newRow("zero prints one") << QVariant(0) << 1;
        QTest::newRow("empty prints one") << QVariant() << 1;
    }
    void copies()
    {
        QFETCH(QVariant, copiaVenda);
        QFETCH(int, copias);
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET COPIA_VENDA = ?", {copiaVenda});
        configurar({{C::ImpressoraVerRecibo, "N"}});
        imprimir(QString::number(m_exemplo.venda));
        configurar({{C::ImpressoraVerRecibo, "S"}});
        imprimir(QString::number(m_exemplo.venda));
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET COPIA_VENDA = 1");
        QCOMPARE(m_saidas.size(), 1);
        QCOMPARE(m_saidas.first().copias, copias);
    }

    void directPrintingCopies()
    {
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET COPIA_VENDA = 3");
        configurar({{C::ImpressoraVerRecibo, "N"}});
        imprimir(QString::number(m_exemplo.venda));
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET COPIA_VENDA = 1");
        QCOMPARE(m_saidas.size(), 1);
        QCOMPARE(m_saidas.first().como, QStringLiteral("imprimir"));
        QCOMPARE(m_saidas.first().copias, 3);
        QCOMPARE(m_saidas.first().impressora, QString()); // the default printer
    }

    // margem_superior is added to the top margin; not a number is 0.
    void topMargin_data()
    {
        QTest::addColumn<QString>("margem");
        QTest::addColumn<double>("topo");
        QTest::newRow("5,5") << "5,5" << 13.5;
        QTest::newRow("empty") << "" << 8.0;
        QTest::newRow("not a number") << "abc" << 8.0;
    }
    void topMargin()
    {
        QFETCH(QString, margem);
        QFETCH(double, topo);
        configurar({{C::ImpressoraMargemSuperior, margem}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(QString::number(m_exemplo.venda));
        QCOMPARE(caixas.texts(), QStringList());
        QCOMPARE(m_saidas.size(), 1);
        QCOMPARE(m_saidas.first().margemTopo, topo);
    }

    // IMAGEM_VENDA: a picture prints in the logo box; a path that is no
    // picture is left out and the receipt prints.
    void logo()
    {
        const QString arquivo = m_loja->arquivo(QStringLiteral("logo.png"));
        QImage imagem(60, 30, QImage::Format_RGB32);
        imagem.fill(Qt::darkGreen);
        QVERIFY(imagem.save(arquivo));
        const auto imagens = [this] {
            int n = 0;
            for (const PlacedBand &b : m_saidas.first().paginas.pages.first().bands)
                for (const Primitive &p : b.items)
                    n += p.kind == PrimitiveKind::Image ? 1 : 0;
            return n;
        };
        for (const QString &caminho : {arquivo, m_loja->arquivo(QStringLiteral("nao-existe.jpg")), m_loja->pasta()}) {
            shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET IMAGEM_VENDA = ?", {caminho.toUtf8()});
            configurar({});
            qel::msg::ScriptedAnswers caixas;
            imprimir(QString::number(m_exemplo.venda));
            QCOMPARE(caixas.texts(), QStringList());
            QCOMPARE(m_saidas.size(), 1);
            QCOMPARE(imagens(), caminho == arquivo ? 1 : 0);
        }
        shopsql::run(m_loja->conexao(), "UPDATE DADOSEMPRESA SET IMAGEM_VENDA = NULL");
    }

    // The counter customer without a typed name prints as "CLIENTE BALCAO";
    // a deleted product's line still prints and the lines add up.
    void counterCustomerAndDeletedProduct()
    {
        fb::Connection &db = m_loja->conexao();
        vendateste::Venda v;
        v.cliente = m_exemplo.balcao;
        v.usuario = m_exemplo.usuario;
        v.total = 12;
        const int venda = vendateste::venda(db, v);
        vendateste::item(db, venda, QStringLiteral("9999"), QStringLiteral("PRODUTO EXCLUÍDO"), 3, 4);
        configurar({});
        imprimir(QString::number(venda));
        QCOMPARE(m_saidas.size(), 1);
        const QString texto = m_saidas.first().texto;
        QVERIFY2(texto.contains(QStringLiteral("Cliente    : CLIENTE BALCAO")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("PRODUTO EXCLUÍDO")), qPrintable(texto));
        QVERIFY2(texto.contains(QStringLiteral("Tot de Itens : 3,000")), qPrintable(texto));
    }

    // The forms on paper: model 1 and the double form printed at once
    // through the printer (a PDF stands for it), their text and first page.
    void formsOnPaper_data()
    {
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("pdf");
        QTest::addColumn<QStringList>("textos");
        QTest::newRow("model 1") << "1" << "modelo1.pdf"
                                 << QStringList{"CASA AGRÍCOLA BOA TERRA LTDA", "Cliente : JOÃO DO BALCÃO",
                                                "Forma Pag.: DINHEIRO / CREDIÁRIO PRÓPRIO",
                                                "Parc. 1 : 15/04/2024 - R$ 50,00", "Valor Total : 200,00"};
        QTest::newRow("double form") << "2" << "duplo.pdf"
                                     << QStringList{"Forma Pag. : DINHEIRO", "Tot de Itens : 3",
                                                    "OBRIGADO PELA PREFERÊNCIA"};
    }
    void formsOnPaper()
    {
        QFETCH(QString, configurado);
        QFETCH(QString, pdf);
        QFETCH(QStringList, textos);
        const QString arquivo = testkit::arquivoTemporario(pdf);
        QStringList pedidas;
        const auto anterior = relatorios::definirImpressor({});
        const auto redirecao = qel::textprint::setPrinterRedirect(
            [&](QPrinter &printer, const QString &nome, qel::textprint::UnknownPrinter) {
                pedidas << nome;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(arquivo);
                return QString();
            });
        configurar({{C::ImpressoraOrcamentoCupom, configurado}, {C::ImpressoraVerRecibo, "N"}});
        imprimir(QString::number(m_exemplo.venda));
        qel::textprint::setPrinterRedirect(redirecao);
        relatorios::definirImpressor(anterior);
        QCOMPARE(pedidas, QStringList{QString()});
        const QString texto = testkit::textoPdf(arquivo);
        for (const QString &t : textos)
            QVERIFY2(texto.contains(t), qPrintable(t + QStringLiteral(" in\n") + texto));
        QVERIFY(!testkit::paginaPdf(arquivo).isNull());
    }

    // No printer: a message, nothing counts as printed (asking, the question
    // comes back).
    void noPrinterIsAMessage()
    {
        const auto anterior = relatorios::definirImpressor({});
        const auto redirecao = qel::textprint::setPrinterRedirect(
            [](QPrinter &, const QString &, qel::textprint::UnknownPrinter) {
                return QStringLiteral("Nenhuma impressora instalada.");
            });
        configurar({{C::ImpressoraSelecionaTipoImpressao, "S"}, {C::ImpressoraVerRecibo, "N"}});
        m_respostas = {Botao::Formulario};
        qel::msg::ScriptedAnswers caixas;
        imprimir(QString::number(m_exemplo.venda));
        qel::textprint::setPrinterRedirect(redirecao);
        relatorios::definirImpressor(anterior);
        QCOMPARE(caixas.texts(), QStringList{"Nenhuma impressora instalada."});
        QCOMPARE(m_perguntas, 2);
    }

    // Every text of every layout filled to its column's width still fits its
    // box, overlaps nothing and stays in its band.
    void fullWidthTexts_data()
    {
        QTest::addColumn<QString>("configurado");
        QTest::addColumn<QString>("bematech");
        QTest::addColumn<QString>("modelo");
        QTest::newRow("model 1") << "1" << "N" << "0";
        QTest::newRow("model 2") << "1" << "N" << "1";
        QTest::newRow("model 1, short sheet") << "3" << "N" << "0";
        QTest::newRow("double form") << "2" << "N" << "0";
        QTest::newRow("80 mm") << "0" << "S" << "0";
    }

    void fullWidthTexts()
    {
        QFETCH(QString, configurado);
        QFETCH(QString, bematech);
        QFETCH(QString, modelo);
        fb::Connection &db = m_loja->conexao();
        // Upper-case words as typed, as long as the column takes.
        const auto cheio = [&db](const char *tabela, const char *coluna) {
            const int largura = shopsql::scalar(db, "SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                                                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                    "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?",
                                                {QLatin1String(tabela), QLatin1String(coluna)})
                                    .toInt();
            const QString palavras = QStringLiteral("MANGUEIRA REFORÇADA AZUL DE JARDIM COM ENGATE RÁPIDO ");
            QString texto;
            while (texto.size() < largura)
                texto += palavras;
            return texto.left(largura);
        };
        const auto encher = [&](const char *tabela, std::initializer_list<const char *> colunas, const QString &onde,
                                const QVariantList &chave) {
            for (const char *coluna : colunas)
                shopsql::run(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(QLatin1String(tabela),
                                                                                     QLatin1String(coluna), onde),
                             QVariantList{cheio(tabela, coluna)} + chave);
        };
        struct Restaura {
            fb::Connection &db;
            ~Restaura() { vendateste::empresa(db); }
        } restaura{db};
        encher("DADOSEMPRESA", {"RAZAO", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "TELEFONE1", "TELEFONE2"}, "1 = 1", {});
        static int venda = 0; // the rows filled to their widths, made once for every layout
        if (venda == 0) {
        const int cliente = vendateste::cliente(db, QStringLiteral("X"));
        encher("CLIENTE",
               {"NOME_CLI", "CGCCPF_CLI", "INSCRI_CLI", "TELEFO_CLI", "ENDERE_CLI", "BAIRRO_CLI", "CIDADE_CLI", "CEP_CLI"},
               "CODIGO_CLI = ?", {cliente});
        const int usuario = vendateste::usuario(db, cheio("USUARIO", "NOME"));
        const int forma = vendateste::formaPagamento(db, cheio("FORMA_PAGAMENTO", "DESCRICAO"));
        const QString codigo = cheio("ITEM_VENDA", "ID_PRODUTO");
        vendateste::produto(db, codigo, cheio("PRODUTO", "DESCRICAO_PRODUTO"));
        encher("PRODUTO", {"REFERENCIA"}, "ID_PRODUTO = ?", {codigo});
        vendateste::Venda v;
        v.cliente = cliente;
        v.usuario = usuario;
        v.pagamento1 = forma;
        v.pagamento2 = forma;
        v.total = 10;
        venda = vendateste::venda(db, v);
        encher("VENDA", {"MARCA_VENDA", "MODELO_VENDA", "PLACA_VENDA", "KM_VENDA", "OBS_VENDA"}, "ID_CONTROLE = ?",
               {venda});
        vendateste::item(db, venda, codigo, cheio("ITEM_VENDA", "DESCRICAO_PROD"), 1, 10, 0, usuario);
        }

        shopsql::run(db, "UPDATE DADOSEMPRESA SET MODELO_FORM_VENDA = ?", {modelo});
        configurar({{C::ImpressoraOrcamentoCupom, configurado}, {C::ImpressoraBematech, bematech}});
        imprimir(QString::number(venda));
        QCOMPARE(m_saidas.size(), 1);
        const QString nome = QStringLiteral("cheio-%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        const QStringList falhas = testkit::falhasDeLayout(m_saidas.first().paginas, nome);
        golden::gravarAtual(nome + QStringLiteral(".txt"), m_saidas.first().texto + falhas.join(u'\n'));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
    }

    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        relatorios::definirImpressor({});
        documento::definirPerguntaTipoImpressao({});
        m_loja.reset();
    }
};

QTEST_MAIN(TestRecibo)
#include "tst_recibo.moc"
