// The text receipt for dot-matrix printers: the port bytes (condensed print,
// CR LF, Latin-1) of both layouts against expected files, the edge cases of
// the port lines, and the text printer's lines with their bold rules.

#include "VendaTeste.h"

#include "platform/format/DisplayFormat.h"
#include "platform/textprint/LinePrinter.h"
#include "platform/widgets/Messages.h"
#include "sales/impressao/CupomTexto.h"
#include "sales/impressao/untReportImprimeRecibo.h"
#include "support/Golden.h"
#include "support/LojaTeste.h"
#include "support/ShopSql.h"
#include "support/TestEnv.h"
#include "util/untBiblioteca.h"

#include <QFile>
#include <QtTest>

using C = Chave;
using vendas::DadosCupom;
using documento::LinhasImpressao;

namespace {

// The expected files write the day of printing as {HOJE}.
golden::Trocas hoje()
{
    return {{QStringLiteral("HOJE"), qel::fmt::formatDate(QDate::currentDate())}};
}

// One item row with the header columns the port lines read.
LinhasImpressao umaLinha(const QVariantHash &valores)
{
    QVariantHash tudo{{"ID_CONTROLE", 7},
                      {"RAZAO", "LOJA"},
                      {"ENDERECO", "RUA A"},
                      {"CEP", "38400-000"},
                      {"CIDADE", "UBERLÂNDIA"},
                      {"ESTADO", "MG"},
                      {"TELEFONE1", "(34)3210-0000"},
                      {"TELEFONE2", "(34)3210-0001"},
                      {"NOME", "MARIA"},
                      {"NOME_CLI", "JOSÉ"},
                      {"ENDERECOCLI", "RUA B"},
                      {"ID_PRODUTO", "1"},
                      {"DESCRICAO_PROD", "PRODUTO"},
                      {"QUANTIDADE", 1.0},
                      {"VALOR_UNITARIO", 2.0},
                      {"TOTAL_UNITARIO", 2.0}};
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        tudo[it.key()] = it.value();
    LinhasImpressao linhas(tudo.keys());
    QVariantList valoresLinha;
    for (const QString &campo : linhas.fieldNames())
        valoresLinha << tudo.value(campo);
    linhas.acrescentar(valoresLinha);
    return linhas;
}

} // namespace

class TestCupomTexto : public QObject {
    Q_OBJECT

    std::unique_ptr<testkit::LojaTeste> m_loja;
    vendateste::Exemplo m_exemplo;
    int m_vendaJose = 0;
    QString m_porta;

    QByteArray porta() const
    {
        QFile arquivo(m_porta);
        return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray("(sem arquivo)");
    }

    void imprimir(int venda)
    {
        TfrmReportImprimeRecibo recibo;
        recibo.ImprimirRecibo(QString::number(venda));
    }

private slots:
    void initTestCase()
    {
        m_loja = std::make_unique<testkit::LojaTeste>();
        fb::Connection &db = m_loja->conexao();
        vendateste::empresa(db);
        m_exemplo = vendateste::vendaExemplo(db);
        // A customer with an address of 50 characters, on sale 123456.
        const int jose = vendateste::cliente(db, QStringLiteral("JOSÉ DA SILVA"),
                                             QStringLiteral("RODOVIA BR-365, KM 12, FAZENDA SÃO JOÃO, LOTE 4"),
                                             QStringLiteral("ZONA RURAL"), QStringLiteral("MONTE ALEGRE DE MINAS"),
                                             QStringLiteral("MG"), QStringLiteral("38420-000"));
        vendateste::Venda v;
        v.numero = 123456;
        v.cliente = jose;
        v.usuario = m_exemplo.usuario;
        v.desconto = 1.5;
        v.frete = 12;
        v.total = 1290.5;
        m_vendaJose = vendateste::venda(db, v);
        vendateste::item(db, m_vendaJose, QStringLiteral("0001"), QStringLiteral("ADUBO NPK 10-10-10 50KG"), 16, 80);
        vendateste::item(db, m_vendaJose, QStringLiteral("0003"), QStringLiteral("LUVA NITRÍLICA"), 1, 0.5);
        // The port device of LPT1 is a file of the test (a device must exist).
        m_porta = m_loja->arquivo(QStringLiteral("lpt1.dev"));
        QFile dispositivo(m_porta);
        QVERIFY(dispositivo.open(QIODevice::WriteOnly));
        dispositivo.close();
    }

    // Both port layouts of one sale, byte for byte but for today's date.
    void portBytes_data()
    {
        QTest::addColumn<QString>("simples");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("full layout") << "N" << "cupom_porta_completo.txt";
        QTest::newRow("short layout") << "S" << "cupom_porta_simples.txt";
    }
    void portBytes()
    {
        QFETCH(QString, simples);
        QFETCH(QString, arquivo);
        vendateste::configurar({{C::ImpressoraOrcamentoCupom, "0"},
                                {C::ImpressoraSelecionaTipoImpressao, "N"},
                                {C::ImpressoraBematech, "N"},
                                {C::ImpressoraPrintPadrao, "LPT1"},
                                {C::ImpressoraCupomSimples, simples},
                                {C::PortasLpt1, m_porta}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(m_vendaJose);
        QCOMPARE(caixas.texts(), QStringList());
        const QByteArray bytes = porta();
        QCOMPARE(bytes.left(1), QByteArray("\x0f"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n")); // every line ends CR LF
        QVERIFY(bytes.contains("Cliente : JOS\xc9 DA SILVA")); // "É" as the Latin-1 byte 0xC9
        const QString texto = QString::fromLatin1(bytes.mid(1)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        golden::comparar(texto, QStringLiteral("sales/expected/") + arquivo, hoje());
    }

    // Single lines of the port layout.
    void portLines_data()
    {
        QTest::addColumn<QVariantHash>("valores");
        QTest::addColumn<QStringList>("linhas");
        const QString quarenta = QStringLiteral("RUA QUARENTA CARACTERES EXATOS AQUI 1234");
        QTest::newRow("address of 50") << QVariantHash{{"ENDERECOCLI", quarenta + "ABCDEFGHIJ"}}
                                       << QStringList{"Endereco: " + quarenta, "ABCDEFGHIJ", "Bairro  : "};
        QTest::newRow("address of 70 loses 61 to 70")
            << QVariantHash{{"ENDERECOCLI", quarenta + "ABCDEFGHIJKLMNOPQRST0123456789"}}
            << QStringList{"Endereco: " + quarenta, "ABCDEFGHIJKLMNOPQRST", "Bairro  : "};
        QTest::newRow("address of 40: no second line")
            << QVariantHash{{"ENDERECOCLI", quarenta}} << QStringList{"Endereco: " + quarenta, "Bairro  : "};
        QTest::newRow("empty second telephone") << QVariantHash{{"TELEFONE2", QVariant()}}
                                                << QStringList{"(34)3210-0000 / "};
        QTest::newRow("sale 123456 printed whole")
            << QVariantHash{{"ID_CONTROLE", 123456}}
            << QStringList{"N. Orcamento : 123456    Data : " + qel::fmt::formatDate(QDate(2024, 3, 15))};
        QTest::newRow("sale 7 with zeros")
            << QVariantHash{{"ID_CONTROLE", 7}}
            << QStringList{"N. Orcamento : 00007    Data : " + qel::fmt::formatDate(QDate(2024, 3, 15))};
        QTest::newRow("quantity one with three decimals")
            << QVariantHash{} << QStringList{"PRODUTO               R$2,00   1,000      R$2,00"};
    }
    void portLines()
    {
        QFETCH(QVariantHash, valores);
        QFETCH(QStringList, linhas);
        const LinhasImpressao l = umaLinha(valores);
        const QStringList saida = vendas::linhasCupomPorta(DadosCupom{&l, {}, {}, QDate(2024, 3, 15)}, false);
        const qsizetype primeira = saida.indexOf(linhas.first());
        QVERIFY2(primeira >= 0, qPrintable(linhas.first() + QStringLiteral(" not in\n") + saida.join(u'\n')));
        QCOMPARE(saida.mid(primeira, linhas.size()), linhas);
    }

    // The text printer: the counter customer's typed name, no address lines,
    // only the total after the rule; and a customer with address, discount
    // and freight.
    void printerLines_data()
    {
        QTest::addColumn<bool>("balcao");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("counter customer") << true << "cupom_impressora_balcao.txt";
        QTest::newRow("customer with address") << false << "cupom_impressora_cliente.txt";
    }
    void printerLines()
    {
        QFETCH(bool, balcao);
        QFETCH(QString, arquivo);
        if (balcao) // no discount or freight
            shopsql::run(m_loja->conexao(), "UPDATE VENDA SET DESCONTO = 0, FRETE = 0 WHERE ID_CONTROLE = ?",
                         {m_exemplo.venda});
        vendateste::configurar({{C::ImpressoraOrcamentoCupom, "0"},
                                {C::ImpressoraSelecionaTipoImpressao, "N"},
                                {C::ImpressoraBematech, "N"},
                                {C::ImpressoraPrintPadrao, "EPSON LX-300"}});
        qel::textprint::LineCapture captura;
        imprimir(balcao ? m_exemplo.venda : m_vendaJose);
        QCOMPARE(captura.jobs().size(), 1);
        QCOMPARE(captura.jobs().first().printer, QStringLiteral("EPSON LX-300"));
        const QString dump = captura.jobs().first().document.dump();
        golden::comparar(dump, QStringLiteral("sales/expected/") + arquivo, hoje());
    }

    // "lpt1" is not the port: it names a printer.
    void lowerCaseIsAPrinterName()
    {
        QFile::resize(m_porta, 0);
        vendateste::configurar({{C::ImpressoraOrcamentoCupom, "0"}, {C::ImpressoraPrintPadrao, "lpt1"},
                                {C::PortasLpt1, m_porta}});
        qel::textprint::LineCapture captura;
        imprimir(m_vendaJose);
        QCOMPARE(captura.jobs().size(), 1);
        QCOMPARE(captura.jobs().first().printer, QStringLiteral("lpt1"));
        QCOMPARE(porta(), QByteArray());
    }

    // A port that cannot be written, or a printer that is not there: a
    // message, nothing printed.
    void failuresAreMessages()
    {
        vendateste::configurar({{C::ImpressoraOrcamentoCupom, "0"}, {C::ImpressoraPrintPadrao, "LPT1"},
                                {C::PortasLpt1, m_loja->arquivo(QStringLiteral("sem-pasta/lpt1"))}});
        qel::msg::ScriptedAnswers caixas;
        imprimir(m_vendaJose);
        QCOMPARE(caixas.texts().size(), 1);
        QVERIFY2(caixas.texts().first().startsWith(QStringLiteral("Não foi possível abrir a impressora \"LPT1\"")),
                 qPrintable(caixas.texts().first()));
        caixas.clear();
        vendateste::configurar({{C::ImpressoraPrintPadrao, "Inexistente"}});
        qel::textprint::LineCapture captura;
        captura.failWith = QStringLiteral("A impressora \"Inexistente\" não está instalada.");
        imprimir(m_vendaJose);
        QCOMPARE(caixas.texts(), QStringList{captura.failWith});
    }

    void cleanupTestCase() { m_loja.reset(); }
};

QTEST_MAIN(TestCupomTexto)
#include "tst_cupom_texto.moc"
