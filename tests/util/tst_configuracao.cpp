/*
 * Runs the configuration store against a real ini file in a temporary program folder. init() swaps
 * in an empty folder before each test function and each data row, so no row sees what another one
 * wrote. The reading tests plant raw text with guardar() or escreverBytes() and ask the typed
 * getters of Configuracao what it means. The saving tests go the other way: they save through
 * Configuracao and inspect the result with IniFile, LerIni or a byte comparison. The colour tests
 * also call CorLegada directly, to separate parsing from the fallback that the configuration adds.
 */
#include "util/Configuracao.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

// Table cells travel through QVariant, so addColumn and QFETCH need Chave known to the meta-type
// system. The macro has to stand at global scope, outside the namespace below and ahead of the
// first use.
Q_DECLARE_METATYPE(Chave)

namespace {

QByteArray lerBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, so for the callers it shows up as a
    // failed content check. Without QIODevice::Text the "\r\n" pairs arrive unchanged.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Written as a shop owner would, without the ini layer.
void escreverBytes(const QString &path, const QByteArray &bytes)
{
    // The file is flushed and closed when this object goes out of scope, so the caller can read
    // the content as soon as the helper returns.
    QFile file(path);
    // Truncate lets a second call in the same test replace the whole file. A failed check returns
    // from this helper only: the test is marked as failed, but its caller runs on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Puts the raw text under the section and name that the item table holds for the key, without
// going through Configuracao::gravar. That way a test can plant values such as "5x" or "verde" and
// see how they are read.
void guardar(Chave chave, const QString &valor)
{
    const ItemConfiguracao &item = Configuracao::item(chave);
    QVERIFY(GravarIni(ArquivoConfig(), QLatin1String(item.secao), QLatin1String(item.nome), valor));
}

} // namespace

// QTest runs the private slots in declaration order. A slot ending in _data fills the table for
// the slot of the same name, and init() is called by the framework rather than counted as a test.
class TestConfiguracao : public QObject {
    Q_OBJECT

private slots:
    void init();

    void padroesEmPastaNova_data();
    void padroesEmPastaNova();
    void gravarTodasEscreveCadaChave();
    void gravarMantemORestoDoArquivo();
    void parametrosGravamSoAsSuasChaves();

    void chaveEmOutraCaixa_data();
    void chaveEmOutraCaixa();
    void flags_data();
    void flags();
    void numeros_data();
    void numeros();
    void textoDecimal_data();
    void textoDecimal();
    void datas_data();
    void datas();

    void coresIdaEVolta_data();
    void coresIdaEVolta();
    void coresDeQColor_data();
    void coresDeQColor();
    void coresInvalidas_data();
    void coresInvalidas();
    void corDaTelaDeVenda_data();
    void corDaTelaDeVenda();

    void caminhos_data();
    void caminhos();
    void arquivoRelatorio_data();
    void arquivoRelatorio();
    void lidoDeNovoACadaVez();
    void senhaFixadaGuardadaCifrada();

private:
    // Owns the current program folder. QTemporaryDir deletes its directory when destroyed, so
    // replacing the pointer also removes the files of the previous run.
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void TestConfiguracao::init()
{
    // The new folder is created before the assignment destroys the old one, so two consecutive
    // runs cannot get the same path.
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    DefinirPastaPrograma(m_pasta->path());
}

// ---- Defaults and saving ------------------------------------------------------

void TestConfiguracao::padroesEmPastaNova_data()
{
    // The expected value is a QVariant because one table mixes booleans, numbers, texts and a
    // colour. The test unpacks it according to the type of the item, so each row must hold a value
    // that converts to that type.
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<QVariant>("esperado");

    QTest::newRow("abre_orcamento off") << Chave::VendaAbreOrcamento << QVariant(false);
    QTest::newRow("acrescimo shown") << Chave::VendaAcrescimo << QVariant(true);
    QTest::newRow("desconto shown") << Chave::VendaDesconto << QVariant(true);
    QTest::newRow("usar_medida shown") << Chave::VendaUsarMedida << QVariant(true);
    QTest::newRow("gera_comprovante on") << Chave::ImpressoraGeraComprovante << QVariant(true);
    QTest::newRow("ver_recibo prints") << Chave::ImpressoraVerRecibo << QVariant(false);
    QTest::newRow("discount as percentage") << Chave::OrcamentoDescontoPorcentagem << QVariant(true);
    QTest::newRow("ordem_itens by code") << Chave::VendaOrdemItens << QVariant(true);
    QTest::newRow("zebra memoria") << Chave::ZebraMemoria << QVariant(true);
    QTest::newRow("sale printout Cupom") << Chave::ImpressoraOrcamentoCupom << QVariant(0);
    QTest::newRow("zebra EPL2") << Chave::ZebraModelo << QVariant(4);
    QTest::newRow("zebra description") << Chave::ZebraEsquerdaDescricao << QVariant(680);
    QTest::newRow("etiqueta altura") << Chave::EtiquetaAltura << QVariant(0);
    QTest::newRow("margin") << Chave::ImpressoraMargemSuperior << QVariant(0.0);
    QTest::newRow("booklet") << Chave::RelatoriosCarneLaser << QVariant(QStringLiteral("MATRICIAL"));
    QTest::newRow("report folder") << Chave::RelatoriosPasta << QVariant(QString());
    QTest::newRow("zebra port") << Chave::ZebraPortaImpressora << QVariant(QStringLiteral("LPT2"));
    QTest::newRow("LPT1") << Chave::PortasLpt1 << QVariant(QStringLiteral("/dev/lp0"));
    // Several candidate programs sit in one text, separated by semicolons, and are compared as a
    // whole.
    QTest::newRow("calculator") << Chave::ProgramasCalculadora
                                << QVariant(QStringLiteral("gnome-calculator;galculator;kcalc;xcalc"));
    // The password is expected in plain form here, since texto() is the readable side of the
    // setting.
    QTest::newRow("fixed password") << Chave::VendaSenhaFixada << QVariant(QStringLiteral("000"));
    QTest::newRow("sales grid light yellow") << Chave::VendaCorTelaVenda << QVariant(QColor(255, 255, 225));
}

void TestConfiguracao::padroesEmPastaNova()
{
    QFETCH(Chave, chave);
    QFETCH(QVariant, esperado);

    // The declared type of the item picks the getter, so changing an item's type in the table also
    // changes which conversion its row checks.
    switch (Configuracao::item(chave).tipo) {
    case TipoConfiguracao::SimNao:
    case TipoConfiguracao::UmZero:
        QCOMPARE(Configuracao::flag(chave), esperado.toBool());
        break;
    case TipoConfiguracao::Inteiro:
        QCOMPARE(Configuracao::inteiro(chave), esperado.toInt());
        break;
    case TipoConfiguracao::Decimal:
        QCOMPARE(Configuracao::decimal(chave), esperado.toDouble());
        break;
    case TipoConfiguracao::Cor:
        // The outer cor() returns a CorLegada, the inner one its QColor.
        QCOMPARE(Configuracao::cor(chave).cor(), esperado.value<QColor>());
        break;
    default:
        // Also covers the password. Qt treats a null and an empty QString as equal, so the "report
        // folder" row matches an empty text.
        QCOMPARE(Configuracao::texto(chave), esperado.toString());
    }

    // Every key reads its default, and reading never creates the file.
    for (const ItemConfiguracao &item : Configuracao::itens())
        QCOMPARE(Configuracao::texto(item.chave), QLatin1String(item.padrao));
    // Comes last so that it covers both the getter above and the loop over the whole table.
    QVERIFY(!QFile::exists(ArquivoConfig()));
}

void TestConfiguracao::gravarTodasEscreveCadaChave()
{
    // Taken while no file exists, so it holds the defaults. The same call after saving has to give
    // an equal map.
    const Configuracao::Valores antes = Configuracao::valoresAtuais();
    QString erro;
    QVERIFY2(Configuracao::gravarTodas(&erro), qPrintable(erro));

    const IniFile arquivo(ArquivoConfig());
    int chaves = 0;
    for (const QString &secao : arquivo.sections())
        chaves += arquivo.keys(secao).size();
    // The total over all sections, together with the contains() check below, shows that the file
    // holds the keys of the table and no extra ones.
    QCOMPARE(chaves, int(Configuracao::itens().size()));
    for (const ItemConfiguracao &item : Configuracao::itens()) {
        const QString secao = QLatin1String(item.secao), nome = QLatin1String(item.nome);
        QVERIFY2(arquivo.contains(secao, nome), item.nome);
        // The stored text of a password is not its default, so this one is compared through
        // texto(), which gives the readable form.
        if (item.tipo == TipoConfiguracao::Senha) // kept scrambled
            QCOMPARE(Configuracao::texto(item.chave), QLatin1String(item.padrao));
        else
            QCOMPARE(arquivo.value(secao, nome), QLatin1String(item.padrao));
    }
    QCOMPARE(Configuracao::valoresAtuais(), antes);
    // Pins the layout byte for byte: section in capitals, CRLF line ends, no blanks around "=" and
    // the first two keys in this order.
    QVERIFY(lerBytes(ArquivoConfig()).contains("[VENDA]\r\nabre_orcamento=N\r\nfixa_senha=N\r\n"));
}

void TestConfiguracao::gravarMantemORestoDoArquivo()
{
    // The section is in small letters and the key in capitals, unlike the names in the table. The
    // comment line and the section [OUTRA] belong to no item, so a save has to carry them over.
    const QByteArray original =
        "; ajustado pelo tecnico\r\n"
        "[venda]\r\n"
        "ACRESCIMO=N\r\n"
        "\r\n"
        "[OUTRA]\r\n"
        "x=1\r\n";
    escreverBytes(ArquivoConfig(), original);

    // Saving writes current values, not defaults: ACRESCIMO=N is read first and must go back as N.
    QVERIFY(Configuracao::gravarTodas());

    const QByteArray gravado = lerBytes(ArquivoConfig());
    // The old spelling of section and key has to survive, with the comment still on top.
    QVERIFY(gravado.startsWith("; ajustado pelo tecnico\r\n[venda]\r\nACRESCIMO=N\r\n"));
    QVERIFY(gravado.contains("\r\n[OUTRA]\r\nx=1\r\n"));
    const QStringList chavesVenda = IniFile(ArquivoConfig()).keys(QStringLiteral("VENDA"));
    // A save that matched names by exact case would add "acrescimo" next to "ACRESCIMO" and the
    // count would be 2. The section is likewise asked for as "VENDA" although the file says
    // "[venda]".
    QCOMPARE(std::count_if(chavesVenda.cbegin(), chavesVenda.cend(),
                           [](const QString &c) { return c.compare(QLatin1String("acrescimo"), Qt::CaseInsensitive) == 0; }),
             1);
    // The default of this flag is true, so false can only come from the N in the file.
    QVERIFY(!Configuracao::flag(Chave::VendaAcrescimo));
    QCOMPARE(LerIni(ArquivoConfig(), QStringLiteral("OUTRA"), QStringLiteral("x")), QStringLiteral("1"));
}

void TestConfiguracao::parametrosGravamSoAsSuasChaves()
{
    // Starts from the subset of settings that valoresParametros() returns, changes three of them
    // and saves just that map.
    Configuracao::Valores valores = Configuracao::valoresParametros();
    // textoFlag() needs the key because the spelling depends on it: false becomes "0" for
    // ordem_itens, while true becomes "S" for abre_orcamento.
    valores[Chave::VendaOrdemItens] = Configuracao::textoFlag(Chave::VendaOrdemItens, false);
    valores[Chave::VendaAbreOrcamento] = Configuracao::textoFlag(Chave::VendaAbreOrcamento, true);
    valores[Chave::ImpressoraMargemSuperior] = Configuracao::textoDecimal(2.5);
    QVERIFY(Configuracao::gravar(valores));

    const IniFile arquivo(ArquivoConfig());
    // The lists must match in content and order, so an additional section fails the test as well
    // as a missing one.
    QCOMPARE(arquivo.sections(), (QStringList{"IMAGENS", "RELATORIOS", "IMPRESSORA", "VENDA", "ORCAMENTO", "ESTOQUE"}));
    // [VENDA] itself is written, so the section list cannot show that these two keys stayed out.
    // They need their own checks.
    QVERIFY(!arquivo.contains(QStringLiteral("VENDA"), QStringLiteral("avisa_estoque_negativo")));
    QVERIFY(!arquivo.contains(QStringLiteral("VENDA"), QStringLiteral("data_base_pesquisa_venda")));
    QCOMPARE(arquivo.value(QStringLiteral("VENDA"), QStringLiteral("ordem_itens")), QStringLiteral("0"));
    QCOMPARE(arquivo.value(QStringLiteral("VENDA"), QStringLiteral("abre_orcamento")), QStringLiteral("S"));
    QCOMPARE(arquivo.value(QStringLiteral("IMPRESSORA"), QStringLiteral("margem_superior")), QStringLiteral("2,5"));
    // Reads the three changes back through the getters, which proves that the written spellings
    // are the ones the readers understand.
    QVERIFY(!Configuracao::flag(Chave::VendaOrdemItens));
    QVERIFY(Configuracao::flag(Chave::VendaAbreOrcamento));
    QCOMPARE(Configuracao::decimal(Chave::ImpressoraMargemSuperior), 2.5);
}

// ---- Reading ------------------------------------------------------------------

void TestConfiguracao::chaveEmOutraCaixa_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("Bematech") << QByteArray("[IMPRESSORA]\r\nBematech=S\r\n") << Chave::ImpressoraBematech << "S";
    QTest::newRow("section and key") << QByteArray("[Venda]\r\nABRE_ORCAMENTO=S\r\n") << Chave::VendaAbreOrcamento << "S";
    // Bare "\n" line ends and blanks around "=": the blanks must not become part of the value, but
    // the one inside "EPSON FX" stays.
    QTest::newRow("imp_ficha") << QByteArray("[impressora]\nimp_ficha = EPSON FX\n") << Chave::ImpressoraImpFicha << "EPSON FX";
    // The last line has no line end, and its value must still be read whole.
    QTest::newRow("zebra") << QByteArray("[Zebra]\r\nPorta_Impressora=COM1") << Chave::ZebraPortaImpressora << "COM1";
}

void TestConfiguracao::chaveEmOutraCaixa()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(Chave, chave);
    QFETCH(QString, esperado);
    escreverBytes(ArquivoConfig(), arquivo);
    QCOMPARE(Configuracao::texto(chave), esperado);
    // The map of all values must find the key under the same loose spelling as the single lookup,
    // or a later save would write back a default.
    QCOMPARE(Configuracao::valoresAtuais().value(chave), esperado);
}

void TestConfiguracao::flags_data()
{
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<bool>("esperado");

    // A flag is decided by one exact text, and which one depends on the key. Here "S" turns it on,
    // and "s", "SIM" or an empty value leave it off.
    QTest::newRow("S") << Chave::VendaAbreOrcamento << "S" << true;
    QTest::newRow("lower-case s") << Chave::VendaAbreOrcamento << "s" << false;
    QTest::newRow("N") << Chave::VendaAbreOrcamento << "N" << false;
    QTest::newRow("SIM") << Chave::VendaAbreOrcamento << "SIM" << false;
    QTest::newRow("empty") << Chave::VendaAbreOrcamento << "" << false;
    QTest::newRow("bloqueia X") << Chave::VendaBloqueiaEstoque << "X" << false;
    // The opposite rule: "N" turns the flag off, while "n" and an empty value leave it on.
    QTest::newRow("hides on N") << Chave::VendaAcrescimo << "N" << false;
    QTest::newRow("lower-case n shows") << Chave::VendaAcrescimo << "n" << true;
    QTest::newRow("empty shows") << Chave::VendaDesconto << "" << true;
    QTest::newRow("voucher N") << Chave::ImpressoraGeraComprovante << "N" << false;
    QTest::newRow("ordem 0") << Chave::VendaOrdemItens << "0" << false;
    QTest::newRow("ordem 1") << Chave::VendaOrdemItens << "1" << true;
    // For this key "0" is the text that means off, so even "N" counts as on.
    QTest::newRow("ordem N is not 0") << Chave::VendaOrdemItens << "N" << true;
}

void TestConfiguracao::flags()
{
    QFETCH(Chave, chave);
    QFETCH(QString, guardado);
    QFETCH(bool, esperado);
    guardar(chave, guardado);
    QCOMPARE(Configuracao::flag(chave), esperado);
}

void TestConfiguracao::numeros_data()
{
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<QString>("guardado");
    // Whole numbers share this double column with the decimals; the test casts them back to int.
    QTest::addColumn<double>("esperado");

    QTest::newRow("comma") << Chave::ImpressoraMargemSuperior << "1,5" << 1.5;
    QTest::newRow("point") << Chave::ImpressoraMargemSuperior << "2.25" << 2.25;
    // With a comma present the point only groups thousands, giving 1234.5. In "2.25" above there
    // is no comma, so the point is the decimal separator.
    QTest::newRow("thousands") << Chave::ImpressoraMargemSuperior << "1.234,5" << 1234.5;
    QTest::newRow("not a number") << Chave::ImpressoraMargemSuperior << "abc" << 0.0;
    QTest::newRow("label column") << Chave::EtiquetaColuna << "3,2" << 3.2;
    QTest::newRow("layout 3") << Chave::ImpressoraOrcamentoCupom << "3" << 3.0;
    // 3 is accepted and 4 is not. The result goes to the default 0 instead of being clamped to 3.
    QTest::newRow("layout out of range") << Chave::ImpressoraOrcamentoCupom << "4" << 0.0;
    QTest::newRow("layout not a number") << Chave::ImpressoraOrcamentoCupom << "x" << 0.0;
    QTest::newRow("zebra PPLB") << Chave::ZebraModelo << "2" << 2.0;
    // A negative model likewise gives the default 4, not the nearest valid number.
    QTest::newRow("zebra model negative") << Chave::ZebraModelo << "-1" << 4.0;
    QTest::newRow("zebra position") << Chave::ZebraEsquerdaPreco << " 500 " << 500.0;
    // A number followed by other characters is refused as a whole: the result is 485, not the
    // leading 5.
    QTest::newRow("zebra position unreadable") << Chave::ZebraEsquerdaPreco << "5x" << 485.0;
}

void TestConfiguracao::numeros()
{
    QFETCH(Chave, chave);
    QFETCH(QString, guardado);
    QFETCH(double, esperado);
    guardar(chave, guardado);
    // QCOMPARE needs the same type on both sides. For doubles it allows a tiny relative
    // difference, which suits 3.2, but an expected 0.0 still has to be exactly zero.
    if (Configuracao::item(chave).tipo == TipoConfiguracao::Inteiro)
        QCOMPARE(Configuracao::inteiro(chave), int(esperado));
    else
        QCOMPARE(Configuracao::decimal(chave), esperado);
}

void TestConfiguracao::textoDecimal_data()
{
    // The written form uses a comma, no trailing zeros and no grouping: 1234.5 gives "1234,5",
    // although reading also accepts "1.234,5".
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("half") << 1.5 << "1,5";
    QTest::newRow("two decimals") << 12.25 << "12,25";
    QTest::newRow("no thousands point") << 1234.5 << "1234,5";
}

void TestConfiguracao::textoDecimal()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(Configuracao::textoDecimal(valor), texto);
}

void TestConfiguracao::datas_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QDate>("esperado");
    QTest::newRow("date") << "15/03/2024" << QDate(2024, 3, 15);
    // A date mask left unfilled, with only its separators, counts as no date.
    QTest::newRow("blank mask") << "  /  /    " << QDate();
    // An impossible day gives the null date and does not roll over into March.
    QTest::newRow("no such day") << "31/02/2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestConfiguracao::datas()
{
    QFETCH(QString, guardado);
    QFETCH(QDate, esperado);
    guardar(Chave::VendaDataBasePesquisaVenda, guardado);
    QCOMPARE(Configuracao::data(Chave::VendaDataBasePesquisaVenda), esperado);
}

// ---- Colours ------------------------------------------------------------------

void TestConfiguracao::coresIdaEVolta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QColor>("cor");
    // deVolta is the spelling that texto() gives back. It differs from the input where several
    // spellings stand for one colour.
    QTest::addColumn<QString>("deVolta");

    QTest::newRow("clRed") << "clRed" << QColor(255, 0, 0) << "clRed";
    QTest::newRow("clNavy") << "clNavy" << QColor(0, 0, 128) << "clNavy";
    QTest::newRow("clMoneyGreen") << "clMoneyGreen" << QColor(192, 220, 192) << "clMoneyGreen";
    QTest::newRow("clSkyBlue") << "clSkyBlue" << QColor(166, 202, 240) << "clSkyBlue";
    QTest::newRow("any case") << "CLAQUA" << QColor(0, 255, 255) << "clAqua";
    // Two names share one value, and texto() settles on "clSilver".
    QTest::newRow("old gray name") << "clLtGray" << QColor(192, 192, 192) << "clSilver";
    // Same RGB as white, yet the name comes back as "clWindow", so the value has to keep more than
    // its QColor.
    QTest::newRow("clWindow") << "clWindow" << QColor(255, 255, 255) << "clWindow";
    QTest::newRow("clBtnFace") << "clbtnface" << QColor(212, 208, 200) << "clBtnFace";
    QTest::newRow("clWindowText") << "clWindowText" << QColor(0, 0, 0) << "clWindowText";
    QTest::newRow("hex BGR") << "$00C0FFC0" << QColor(192, 255, 192) << "$00C0FFC0";
    // The digits run blue, green, red: 80 is blue, 40 green and 20 red. The previous row reads the
    // same in both directions and could not reveal swapped bytes.
    QTest::newRow("hex blue byte high") << "$00804020" << QColor(0x20, 0x40, 0x80) << "$00804020";
    QTest::newRow("hex lower case") << "$00a0b0c0" << QColor(0xC0, 0xB0, 0xA0) << "$00A0B0C0";
    QTest::newRow("hex of a named colour") << "$000000FF" << QColor(255, 0, 0) << "clRed";
    // Missing leading digits count as zero, so FF lands in the blue byte.
    QTest::newRow("short hex") << "$FF0000" << QColor(0, 0, 255) << "clBlue";
    // 12632256 is C0C0C0 in hex, hence 192 in each channel.
    QTest::newRow("decimal") << "12632256" << QColor(192, 192, 192) << "clSilver";
    // As a 32-bit pattern this is $FF000005. The high byte FF marks a system colour and the low
    // byte selects it.
    QTest::newRow("system colour as number") << "-16777211" << QColor(255, 255, 255) << "clWindow";
    QTest::newRow("system colour as hex") << "$FF000018" << QColor(255, 255, 225) << "clInfoBk";
    QTest::newRow("blanks around") << "  $00FFFFF0 " << QColor(0xF0, 0xFF, 0xFF) << "$00FFFFF0";
}

void TestConfiguracao::coresIdaEVolta()
{
    QFETCH(QString, texto);
    QFETCH(QColor, cor);
    QFETCH(QString, deVolta);

    const CorLegada lida = CorLegada::deTexto(texto);
    QVERIFY(lida.valida());
    QCOMPARE(lida.cor(), cor);
    QCOMPARE(lida.texto(), deVolta);
    // The normalised text must be stable: "clLtGray" turns into "clSilver", and reading that has
    // to give a value equal to the first one.
    QCOMPARE(CorLegada::deTexto(lida.texto()), lida);

    // Sends the same text through the file, so the configuration getter must agree with the direct
    // parse.
    guardar(Chave::VendaCorTelaVenda, lida.texto());
    QCOMPARE(Configuracao::cor(Chave::VendaCorTelaVenda), lida);
}

void TestConfiguracao::coresDeQColor_data()
{
    QTest::addColumn<QColor>("cor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("named") << QColor(255, 255, 0) << "clYellow";
    // A plain QColor cannot tell white from the window colour, and the ordinary name is chosen.
    QTest::newRow("white is clWhite") << QColor(Qt::white) << "clWhite";
    // Red 1, green 2 and blue 3 are written in reverse, as 03 02 01.
    QTest::newRow("unnamed") << QColor(1, 2, 3) << "$00030201";
    QTest::newRow("alpha ignored") << QColor(0, 128, 0, 10) << "clGreen";
}

void TestConfiguracao::coresDeQColor()
{
    QFETCH(QColor, cor);
    QFETCH(QString, texto);
    const CorLegada legada = CorLegada::deCor(cor);
    QCOMPARE(legada.texto(), texto);
    // The expected colour is rebuilt without alpha because QColor equality compares alpha too.
    // With the original, the row whose alpha is 10 would not match.
    QCOMPARE(CorLegada::deTexto(texto).cor(), QColor(cor.red(), cor.green(), cor.blue()));
}

void TestConfiguracao::coresInvalidas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("empty") << "";
    QTest::newRow("unknown name") << "clAzul";
    QTest::newRow("portuguese word") << "amarelo";
    QTest::newRow("bad hex") << "$00GG0000";
    // Nine significant digits: the value is 2 to the power of 32, one more than 32 bits can hold.
    QTest::newRow("beyond 32 bits") << "$0100000000";
    // Fits in 32 bits and is well-formed hex, but must still be refused.
    QTest::newRow("clNone value") << "$1FFFFFFF";
    // Has the FF high byte of a system colour, but $40 is not an index with a known colour.
    QTest::newRow("unknown system colour") << "$FF000040";
    QTest::newRow("html order") << "#C0FFC0";
}

void TestConfiguracao::coresInvalidas()
{
    QFETCH(QString, texto);
    const CorLegada cor = CorLegada::deTexto(texto);
    // An invalid value has no colour and no text: cor() gives an invalid QColor and texto() an
    // empty string, so callers can test any of the three.
    QVERIFY(!cor.valida());
    QVERIFY(!cor.cor().isValid());
    QCOMPARE(cor.texto(), QString());
}

void TestConfiguracao::corDaTelaDeVenda_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QColor>("esperado");
    QTest::newRow("light green") << "$00C0FFC0" << QColor(192, 255, 192);
    QTest::newRow("unreadable keeps light yellow") << "verde" << QColor(255, 255, 225);
}

void TestConfiguracao::corDaTelaDeVenda()
{
    QFETCH(QString, guardado);
    QFETCH(QColor, esperado);
    guardar(Chave::VendaCorTelaVenda, guardado);
    // CorLegada reports bad text as invalid, whereas the configuration getter replaces it: "verde"
    // gives the default 255, 255, 225, and the sales screen always gets a usable colour.
    QCOMPARE(Configuracao::cor(Chave::VendaCorTelaVenda).cor(), esperado);
}

// ---- Paths and the fixed password ---------------------------------------------

void TestConfiguracao::caminhos_data()
{
    QTest::addColumn<Chave>("chave");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("splash") << Chave::ImagensSplash << "C:\\Loja\\Imagens\\logo.jpg" << "C:/Loja/Imagens/logo.jpg";
    // Without the C++ escapes the stored text is \\caixa\dados. Both leading separators must
    // survive, since they mark a network share.
    QTest::newRow("share") << Chave::CaminhoRegistradora << "\\\\caixa\\dados" << "//caixa/dados";
    QTest::newRow("already /") << Chave::RelatoriosPasta << "/srv/loja/relatorios" << "/srv/loja/relatorios";
}

void TestConfiguracao::caminhos()
{
    QFETCH(Chave, chave);
    QFETCH(QString, guardado);
    QFETCH(QString, esperado);
    guardar(chave, guardado);
    // guardar() stored the backslashes untouched, so the conversion to "/" is seen to happen on
    // reading.
    QCOMPARE(Configuracao::texto(chave), esperado);
}

void TestConfiguracao::arquivoRelatorio_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("esperado"); // "~" is the shop folder
    QTest::newRow("no folder") << "" << "~/Carne.fr3";
    QTest::newRow("absolute") << "/srv/relatorios" << "/srv/relatorios/Carne.fr3";
    // The separator already at the end must not be doubled before the file name.
    QTest::newRow("trailing separator") << "/srv/relatorios/" << "/srv/relatorios/Carne.fr3";
    // Backslashes have to become "/" as well as the relative path being placed under the shop
    // folder.
    QTest::newRow("relative with \\") << "Relatorios\\Novos" << "~/Relatorios/Novos/Carne.fr3";
}

void TestConfiguracao::arquivoRelatorio()
{
    QFETCH(QString, guardado);
    QFETCH(QString, esperado);
    guardar(Chave::RelatoriosPasta, guardado);
    // The table is built before init() picks the folder for each row, so it can only hold a mark,
    // replaced here with the real path.
    esperado.replace(QLatin1String("~"), m_pasta->path());
    QCOMPARE(Configuracao::arquivoRelatorio(QStringLiteral("Carne.fr3")), esperado);
}

void TestConfiguracao::lidoDeNovoACadaVez()
{
    escreverBytes(ArquivoConfig(), "[RELATORIOS]\r\nrelatorio=/srv/a\r\n");
    QCOMPARE(Configuracao::texto(Chave::RelatoriosPasta), QStringLiteral("/srv/a"));
    // Changes the file behind the program's back. A value cached by the previous read would still
    // give /srv/a.
    escreverBytes(ArquivoConfig(), "[RELATORIOS]\r\nrelatorio=/srv/b\r\n");
    QCOMPARE(Configuracao::arquivoRelatorio(QStringLiteral("Pedido.fr3")), QStringLiteral("/srv/b/Pedido.fr3"));
}

void TestConfiguracao::senhaFixadaGuardadaCifrada()
{
    QVERIFY(Configuracao::gravar(Chave::VendaSenhaFixada, QStringLiteral("123")));
    // LerIni returns the text as it stands in the file, whereas texto() below gives the readable
    // password.
    const QString guardada = LerIni(ArquivoConfig(), QStringLiteral("VENDA"), QStringLiteral("senha_fixa"));
    // An empty text would also differ from "123", so the next check alone would pass if nothing
    // had been stored.
    QVERIFY(!guardada.isEmpty());
    QVERIFY(guardada != QLatin1String("123"));
    QCOMPARE(Configuracao::texto(Chave::VendaSenhaFixada), QStringLiteral("123"));

    // Saving everything again keeps the password readable.
    QVERIFY(Configuracao::gravarTodas());
    QCOMPARE(Configuracao::texto(Chave::VendaSenhaFixada), QStringLiteral("123"));
}

// Needs no GUI application, since QColor works without one. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestConfiguracao)
#include "tst_configuracao.moc"
