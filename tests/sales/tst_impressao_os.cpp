// The printout of a stored service order by its number: the header row with
// its outer joins, the lines split by kind in their order, the template the
// company's MODELO_FORM_OS chooses, the IMAGEM variable, the built-in layout
// when the folder has no file, and "Editar Relatorio".

#include "VendaTeste.h"

#include "kit/impressao/FonteRelatorio.h"
#include "kit/impressao/ModelosRelatorio.h"
#include "platform/report/Exports.h"
#include "platform/report/Renderer.h"
#include "platform/report/template/ReportDesigner.h"
#include "platform/report/template/Template.h"
#include "platform/widgets/Messages.h"
#include "sales/os/ImpressaoOrdemServico.h"
#include "support/Captura.h"
#include "support/FormDriver.h"
#include "support/LayoutLimpo.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <optional>

using namespace qel::report;
using shopsql::insertReturning;
using shopsql::run;

class TestImpressaoOS : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    int m_os = 0;          // customer, vehicle, all three kinds of lines
    int m_semCliente = 0;  // neither customer nor vehicle
    QStringList m_textos;  // what each preview showed
    QList<PageList> m_paginas;
    QString m_pdf;         // where the next preview is also written as PDF
    std::optional<vendateste::PastaDeTrabalho> m_pastaDeTrabalho;

    fb::Connection &db() { return m_loja->conexao(); }

    int ordem(const QVariant &cliente, const QVariant &veiculo, const QString &fechado = QStringLiteral("N"))
    {
        return insertReturning(db(),
                               "INSERT INTO ORDESERV (DATAEMISSAO, CLIENTE, ID_VEICULO, PAGAMENTO, TOTAL, DESCONTO, "
                               "DESCSERV, FECHADO, RESPONSAVEL, OBSERVACAO, ID_VEICULO_EMPRESA) VALUES "
                               "('2024-05-02 08:30:00', ?, ?, 1, 185.5, 2, 1, ?, 'CARLOS', ?, ?) RETURNING NUMOS",
                               {cliente, veiculo, fechado, QStringLiteral("TROCAR FILTRO D'ÁGUA").toLatin1(),
                                veiculo.isNull() ? QVariant() : QVariant(1)})
            .toInt();
    }

    void linha(int os, int ordemLinha, const char *tipo, const QString &descricao, double quant, double valor,
               const QVariant &usuario = {})
    {
        run(db(),
            "INSERT INTO ITENSERV (NUMOS, ORDEM, TIPO, PRODUTO, DESCPRODUTO, REFERENCIA, UNIDADE, QUANT, VALOR, TOTAL, "
            "ID_USUARIO, ORCAMENTO) VALUES (?, ?, ?, '1', ?, 'REF', 'UN', ?, ?, ?, ?, 'S')",
            {os, ordemLinha, QString::fromLatin1(tipo), descricao, quant, valor, quant * valor, usuario});
    }

    void empresa(const QVariant &modelo, const QByteArray &imagem = {})
    {
        run(db(), "UPDATE DADOSEMPRESA SET MODELO_FORM_OS = ?, IMAGEM_OS = ?",
            {modelo, imagem.isNull() ? QVariant() : QVariant(imagem)});
    }

    // A template of the report folder that prints only its name and the variable.
    void marcador(const QString &arquivo)
    {
        Template t = Template::empty();
        Band &b = t.report.addBand(BandKind::Detail, 10, QStringLiteral("Cabecalho"));
        b.dataSource = QStringLiteral("frxDBCabecalho");
        b.add(Element::textAt(0, 0, 150, 5, arquivo + QStringLiteral(" [NUMOS] [imagem]")));
        QCOMPARE(saveTemplate(t, m_loja->arquivo(arquivo)), QString());
    }

    QString imprimir(const QString &numero)
    {
        m_textos.clear();
        m_paginas.clear();
        vendas::ImprimirOrdemServico(nullptr, numero);
        return m_textos.value(0);
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        m_pastaDeTrabalho.emplace(m_loja->pasta());
        vendateste::empresa(db());
        run(db(), "UPDATE DADOSEMPRESA SET FANTASIA = 'OFICINA BOA TERRA', EMAIL = 'oficina@boaterra.com.br'");
        const int cliente = vendateste::cliente(db(), QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("RUA B, 20"),
                                                QStringLiteral("CENTRO"), QStringLiteral("UBERLÂNDIA"),
                                                QStringLiteral("MG"), QStringLiteral("38400-100"));
        const int veiculo = insertReturning(db(),
                                            "INSERT INTO VEICULO (CLIENTE, DESCRICAO, MODELO, MARCA, PLACA, COR, ANOFAB, "
                                            "KM) VALUES (?, 'TRATOR', 'TL75', 'NEW HOLLAND', 'ABC1234', 'AZUL', '2010', "
                                            "'1500') RETURNING CHAVE",
                                            {cliente})
                                .toInt();
        run(db(), "INSERT INTO VEICULO_EMPRESA (CHAVE, DESCRICAO) VALUES (1, 'CAMINHONETE DA OFICINA')");
        const int usuario = vendateste::usuario(db(), QStringLiteral("PEDRO"));
        m_os = ordem(cliente, veiculo);
        // Written out of order: ORDEM decides.
        linha(m_os, 3, "P", QStringLiteral("FILTRO DE ÓLEO"), 1, 45.9, usuario);
        linha(m_os, 1, "P", QStringLiteral("ÓLEO 15W40"), 4, 32.5);
        linha(m_os, 2, "S", QStringLiteral("TROCA DE ÓLEO"), 1, 60);
        linha(m_os, 4, "A", QStringLiteral("TORNEARIA"), 1, 80);
        m_semCliente = ordem({}, {});
        linha(m_semCliente, 1, "S", QStringLiteral("REGULAGEM"), 1, 50);
        relatorios::definirVisualizador([this](const Report &r, const ReportData &d, QWidget *) {
            m_textos << textDump(r, d);
            m_paginas << renderPages(r, d);
            if (!m_pdf.isEmpty())
                QCOMPARE(exportReport(r, d, ExportFormat::Pdf, m_pdf), QString());
        });
    }
    void cleanupTestCase()
    {
        relatorios::definirVisualizador({});
        m_pastaDeTrabalho.reset();
        m_loja.reset();
    }
    void init() { empresa(QStringLiteral("0")); }

    void templateFile_data()
    {
        QTest::addColumn<QVariant>("modelo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("1") << QVariant("1") << "OrdemServico2.fr3";
        QTest::newRow("2") << QVariant("2") << "OrdemServico.fr3";
        QTest::newRow("empty") << QVariant() << "OrdemServico.fr3";
        QTest::newRow("X") << QVariant("X") << "OrdemServico.fr3";
    }
    void templateFile()
    {
        QFETCH(QVariant, modelo);
        QFETCH(QString, arquivo);
        QCOMPARE(vendas::arquivoOrdemServico(modelo.toString()), arquivo);
        empresa(modelo);
        marcador(QStringLiteral("OrdemServico.fr3"));
        marcador(QStringLiteral("OrdemServico2.fr3"));
        qel::msg::ScriptedAnswers caixas;
        const QString texto = imprimir(QString::number(m_os));
        QFile::remove(m_loja->arquivo(QStringLiteral("OrdemServico.fr3")));
        QFile::remove(m_loja->arquivo(QStringLiteral("OrdemServico2.fr3")));
        QCOMPARE(caixas.texts(), QStringList());
        QVERIFY2(texto.contains(arquivo + QStringLiteral(" %1").arg(m_os)), qPrintable(texto));
    }

    // The header row with every join, the lines by kind in ORDEM order.
    void datasets()
    {
        empresa(QStringLiteral("1"), QByteArray("  /fotos/Logo OS.png \t"));
        const vendas::DadosOrdemServico d = vendas::lerOrdemServico(db(), QString::number(m_os));
        QCOMPARE(d.cabecalho.rowCount(), 1);
        const auto cab = [&](const char *campo) { return d.cabecalho.texto(0, QLatin1String(campo)); };
        QCOMPARE(cab("NOME_CLI"), QStringLiteral("JOÃO D'ÁVILA"));
        QCOMPARE(cab("DESCRICAO"), QStringLiteral("TRATOR"));
        QCOMPARE(cab("PLACA"), QStringLiteral("ABC1234"));
        QCOMPARE(cab("FORMA_PAGAMENTO"), QStringLiteral("DINHEIRO"));
        QCOMPARE(cab("NOME_VEICULO_EMPRESA"), QStringLiteral("CAMINHONETE DA OFICINA"));
        QCOMPARE(cab("FANTASIA"), QStringLiteral("OFICINA BOA TERRA"));
        QCOMPARE(cab("MODELO_FORM_OS"), QStringLiteral("1"));
        QCOMPARE(d.cabecalho.valor(0, QStringLiteral("OBSERVACAO")).toString(), QStringLiteral("TROCAR FILTRO D'ÁGUA"));
        QCOMPARE(d.imagem, QStringLiteral("/fotos/Logo OS.png"));
        const auto descricoes = [](const documento::LinhasImpressao &l) {
            QStringList out;
            for (int i = 0; i < l.rowCount(); ++i)
                out << l.texto(i, QStringLiteral("DESCPRODUTO"));
            return out;
        };
        QCOMPARE(descricoes(d.produtos), (QStringList{"ÓLEO 15W40", "FILTRO DE ÓLEO"}));
        QCOMPARE(descricoes(d.servicos), QStringList{"TROCA DE ÓLEO"});
        QCOMPARE(descricoes(d.terceiros), QStringList{"TORNEARIA"});
        QCOMPARE(d.produtos.texto(1, QStringLiteral("NOME_USUARIO")), QStringLiteral("PEDRO"));
        QCOMPARE(d.produtos.numero(0, QStringLiteral("TOTAL_ITEM")), 130.0);
        for (const QString &campo : modelos::modelo(QStringLiteral("OrdemServico.fr3"))->conjuntos.at(1).campos)
            QVERIFY2(d.produtos.fieldIndex(campo) >= 0, qPrintable(campo));
        for (const QString &campo : modelos::modelo(QStringLiteral("OrdemServico.fr3"))->conjuntos.at(0).campos)
            QVERIFY2(d.cabecalho.fieldIndex(campo) >= 0, qPrintable(campo));

        // No customer, no vehicle: the header row all the same, no lines of the missing kinds.
        const vendas::DadosOrdemServico s = vendas::lerOrdemServico(db(), QString::number(m_semCliente));
        QCOMPARE(s.cabecalho.rowCount(), 1);
        QCOMPARE(s.cabecalho.texto(0, QStringLiteral("NOME_CLI")), QString());
        QCOMPARE(s.cabecalho.texto(0, QStringLiteral("FANTASIA")), QStringLiteral("OFICINA BOA TERRA"));
        QCOMPARE(s.produtos.rowCount(), 0);
        QCOMPARE(s.servicos.rowCount(), 1);
        QCOMPARE(s.terceiros.rowCount(), 0);
    }

    // The IMAGEM variable (asked in any case) is IMAGEM_OS trimmed.
    void imageVariable()
    {
        empresa(QStringLiteral("0"), QByteArray("  fotos/logo.png  "));
        marcador(QStringLiteral("OrdemServico.fr3"));
        const QString texto = imprimir(QString::number(m_os));
        QFile::remove(m_loja->arquivo(QStringLiteral("OrdemServico.fr3")));
        QVERIFY2(texto.contains(QStringLiteral("OrdemServico.fr3 %1 fotos/logo.png\n").arg(m_os)), qPrintable(texto));
    }

    // What a form holds unsaved never reaches the printout.
    void storedValuesOnly()
    {
        ds::ClientDataSet &os = *m_loja->dados().ClientePrincipal;
        os.close();
        os.setSql(QStringLiteral("select * from ORDESERV where NUMOS = :N"));
        os.setParam(QStringLiteral("N"), m_os);
        os.open();
        os.edit();
        os.fieldByName(QStringLiteral("RESPONSAVEL")).setValue(QStringLiteral("NA TELA"));
        QVERIFY(os.post());
        const QString texto = imprimir(QString::number(m_os));
        os.cancelUpdates();
        os.close();
        QVERIFY(texto.contains(QStringLiteral("Responsável : CARLOS")));
        QVERIFY(!texto.contains(QStringLiteral("NA TELA")));
    }

    // No file in the folder: the built-in layout, silently; a file not ours:
    // the same layout after the catalogue's message.
    void builtInLayout()
    {
        qel::msg::ScriptedAnswers caixas;
        m_pdf = testkit::arquivoTemporario(QStringLiteral("ordem-servico.pdf"));
        const QString texto = imprimir(QString::number(m_os));
        m_pdf.clear();
        QCOMPARE(caixas.texts(), QStringList());
        for (const char *t : {"OFICINA BOA TERRA", "CNPJ : 12.345.678/0001-90", "oficina@boaterra.com.br",
                              "Insc. Est.: 123.456.789", "Tel.: (34)3210-0000", "DADOS DO CLIENTE",
                              "Cliente : JOÃO D'ÁVILA", "Endereço : RUA B, 20", "Bairro : CENTRO",
                              "Cidade : UBERLÂNDIA   UF: MG   CEP : 38400-100", "ORDEM DE SERVIÇO",
                              "Data Emissão : 02/05/2024", "Veículo da Empresa : CAMINHONETE DA OFICINA",
                              "Relação de Produtos", "ÓLEO 15W40", "Valor Total dos Produtos : 175,90",
                              "Relação de Serviços", "TROCA DE ÓLEO", "Relação de Serviço de Terceiros",
                              "TORNEARIA", "Valor Total dos Serviços : 80,00", "Total de Itens : 2",
                              "Desconto Serviço : 1,00", "Desconto Produto : 2,00", "Valor Total : 185,50",
                              "TROCAR FILTRO D'ÁGUA", "Forma Pag. : DINHEIRO", "Assinatura do Aplicador",
                              "Assinatura do Responsável Técnico", "Assinatura do Cliente"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + u'\n' + texto));
        QVERIFY(texto.contains(QStringLiteral("Nº %1").arg(m_os)));
        const QStringList falhas = testkit::falhasDeLayout(m_paginas.first(), QStringLiteral("ordem-servico"));
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(u'\n')));
        QVERIFY(!testkit::paginaPdf(testkit::arquivoTemporario(QStringLiteral("ordem-servico.pdf"))).isNull());

        QFile estranho(m_loja->arquivo(QStringLiteral("OrdemServico.fr3")));
        QVERIFY(estranho.open(QIODevice::WriteOnly));
        estranho.write("not a template of ours");
        estranho.close();
        const QString outro = imprimir(QString::number(m_os));
        QFile::remove(m_loja->arquivo(QStringLiteral("OrdemServico.fr3")));
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().contains(QStringLiteral("OrdemServico.fr3")), qPrintable(caixas.texts().first()));
        QVERIFY(outro.contains(QStringLiteral("Relação de Serviço de Terceiros")));
    }

    // The built-in layout's picture: IMAGEM_OS, else "VAZIA.JPG" of the shop
    // folder; a picture that cannot be read is left out.
    void builtInPicture_data()
    {
        QTest::addColumn<QByteArray>("imagem");
        QTest::addColumn<bool>("comFigura");
        QTest::newRow("empty: VAZIA.JPG") << QByteArray() << true;
        QTest::newRow("blanks: VAZIA.JPG") << QByteArray("   ") << true;
        QTest::newRow("a picture") << QByteArray("  logo.png ") << true;
        QTest::newRow("unreadable") << QByteArray("nao-existe.png") << false;
    }
    void builtInPicture()
    {
        QFETCH(QByteArray, imagem);
        QFETCH(bool, comFigura);
        QImage figura(40, 20, QImage::Format_RGB32);
        figura.fill(Qt::darkGreen);
        QVERIFY(figura.save(m_loja->arquivo(QStringLiteral("VAZIA.JPG")), "JPG"));
        QVERIFY(figura.save(m_loja->arquivo(QStringLiteral("logo.png")), "PNG"));
        empresa(QStringLiteral("0"), imagem);
        qel::msg::ScriptedAnswers caixas;
        imprimir(QString::number(m_os));
        QCOMPARE(caixas.texts(), QStringList());
        int figuras = 0;
        for (const PlacedBand &b : m_paginas.first().pages.first().bands)
            for (const Primitive &p : b.items)
                figuras += p.kind == PrimitiveKind::Image ? 1 : 0;
        QCOMPARE(figuras, comFigura ? 1 : 0);
    }

    // Not a stored order: an empty printout, no header row.
    void noOrder_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::newRow("missing") << "999999";
        QTest::newRow("decimal") << "1,5";
        QTest::newRow("letters") << "12A";
        QTest::newRow("empty") << "";
    }
    void noOrder()
    {
        QFETCH(QString, numero);
        const vendas::DadosOrdemServico d = vendas::lerOrdemServico(db(), numero);
        QCOMPARE(d.cabecalho.rowCount(), 0);
        QVERIFY(d.cabecalho.fieldIndex(QStringLiteral("NUMOS")) >= 0);
        const QString texto = imprimir(numero);
        QCOMPARE(m_textos.size(), 1);
        QVERIFY(!texto.contains(QStringLiteral("DADOS DO CLIENTE")));
    }

    // "Editar Relatorio": the designer on the file of the company's model.
    void editTemplate_data()
    {
        QTest::addColumn<QVariant>("modelo");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("1") << QVariant("1") << "OrdemServico2.fr3";
        QTest::newRow("empty") << QVariant() << "OrdemServico.fr3";
    }
    void editTemplate()
    {
        QFETCH(QVariant, modelo);
        QFETCH(QString, arquivo);
        empresa(modelo);
        testkit::FormDriver driver;
        QString titulo;
        driver.quando<ReportDesigner>([&titulo](ReportDesigner &d) {
            titulo = d.windowTitle();
            d.close();
        });
        vendas::EditarRelatorioOrdemServico(nullptr);
        QVERIFY(driver.cumprido());
        QVERIFY2(titulo.endsWith(arquivo), qPrintable(titulo));
        QVERIFY(!QFile::exists(m_loja->arquivo(arquivo))); // nothing saved, nothing written
    }
};

QTEST_MAIN(TestImpressaoOS)
#include "tst_impressao_os.moc"
