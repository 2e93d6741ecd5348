#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>

class TestBiblioteca : public QObject {
    Q_OBJECT

private slots:
    void init();

    void documentos_data();
    void documentos();
    void digitoEAN_data();
    void digitoEAN();
    void formatarCNPJCPF_data();
    void formatarCNPJCPF();

    void textos_data();
    void textos();
    void allTrimHasNoLengthCap();

    void arredondar_data();
    void arredondar();

    void validarData_data();
    void validarData();
    void validarHora_data();
    void validarHora();
    void nomeMesEDiaSemana_data();
    void nomeMesEDiaSemana();
    void proximoDiaUtil_data();
    void proximoDiaUtil();

    void criptografarDesfazOQueFaz_data();
    void criptografarDesfazOQueFaz();
    void criptografarConhecido_data();
    void criptografarConhecido();
    void chaveVemDaConfiguracao();

    void gravarLogTresLinhasPorRegistro_data();
    void gravarLogTresLinhasPorRegistro();
    void gravarLogFalhaAoCaller();

    void portasDeImpressora_data();
    void portasDeImpressora();
    void limparCampos();
    void ajustarResolucaoCabeNaTela();

private:
    std::unique_ptr<QTemporaryDir> m_pasta;
};

void TestBiblioteca::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    QVERIFY(m_pasta->isValid());
    DefinirPastaPrograma(m_pasta->path());
    DefinirAvisoErro({});
}

// ---- Documents --------------------------------------------------------------

void TestBiblioteca::documentos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("valido");

    QTest::newRow("CPF valid") << "CPF" << "11144477735" << true;
    QTest::newRow("CPF valid 2") << "CPF" << "52998224725" << true;
    QTest::newRow("CPF last digit changed") << "CPF" << "11144477736" << false;
    QTest::newRow("CPF first check digit wrong") << "CPF" << "11144477745" << false;
    QTest::newRow("CPF repeated digit passes") << "CPF" << "11111111111" << true;
    QTest::newRow("CPF with mask") << "CPF" << "111.444.777-35" << false;
    QTest::newRow("CPF mask removed") << "CPF" << RemoverMascara("111.444.777-35") << true;
    QTest::newRow("CPF with letter") << "CPF" << "1114447773X" << false;
    QTest::newRow("CPF short") << "CPF" << "1114447773" << false;
    QTest::newRow("CPF empty") << "CPF" << "" << false;

    QTest::newRow("CNPJ valid") << "CNPJ" << "11222333000181" << true;
    QTest::newRow("CNPJ valid 2") << "CNPJ" << "45723174000110" << true;
    QTest::newRow("CNPJ last digit changed") << "CNPJ" << "11222333000182" << false;
    QTest::newRow("CNPJ with mask") << "CNPJ" << "11.222.333/0001-81" << false;
    QTest::newRow("CNPJ mask removed") << "CNPJ" << RemoverMascara("11.222.333/0001-81") << true;
    QTest::newRow("CNPJ with letter") << "CNPJ" << "1122233300018A" << false;
    QTest::newRow("CNPJ long") << "CNPJ" << "112223330001810" << false;

    QTest::newRow("EAN-13 valid") << "EAN" << "7891000315507" << true;
    QTest::newRow("EAN-13 valid 2") << "EAN" << "7890000000024" << true;
    QTest::newRow("EAN-13 wrong digit") << "EAN" << "7891000315508" << false;
    QTest::newRow("EAN-8 valid") << "EAN" << "96385074" << true;
    QTest::newRow("EAN with letter") << "EAN" << "789100031550A" << false;
    QTest::newRow("EAN with mask") << "EAN" << "789-1000315507" << false;
}

void TestBiblioteca::documentos()
{
    QFETCH(QString, tipo);
    QFETCH(QString, numero);
    QFETCH(bool, valido);
    if (tipo == QLatin1String("CPF"))
        QCOMPARE(ValidarCPF(numero), valido);
    else if (tipo == QLatin1String("CNPJ"))
        QCOMPARE(ValidarCNPJ(numero), valido);
    else
        QCOMPARE(ValidarEAN(numero), valido);
}

void TestBiblioteca::digitoEAN_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("digito");
    QTest::newRow("weighted sum 46") << "789000000002" << "4";
    QTest::newRow("weighted sum 73") << "789100031550" << "7";
    QTest::newRow("multiple of ten") << "000000000000" << "0";
    QTest::newRow("EAN-8 body") << "9638507" << "4";
    QTest::newRow("letter") << "78910003155A" << "11";
    QTest::newRow("blank") << "7891000 1550" << "11";
}

void TestBiblioteca::digitoEAN()
{
    QFETCH(QString, codigo);
    QFETCH(QString, digito);
    QCOMPARE(DigitoEAN(codigo), digito);
}

void TestBiblioteca::formatarCNPJCPF_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("formatado");
    QTest::newRow("CNPJ digits") << "11222333000181" << "11.222.333/0001-81";
    QTest::newRow("CNPJ already masked") << "11.222.333/0001-81" << "11.222.333/0001-81";
    QTest::newRow("CPF digits") << "11144477735" << "111.444.777-35";
    QTest::newRow("CPF already masked") << "111.444.777-35" << "111.444.777-35";
    QTest::newRow("short fills from the left") << "1234" << "123.4  .   -  ";
    QTest::newRow("empty") << "" << "   .   .   -  ";
}

void TestBiblioteca::formatarCNPJCPF()
{
    QFETCH(QString, documento);
    QFETCH(QString, formatado);
    QCOMPARE(FormatarCNPJCPF(documento), formatado);
}

// ---- Text -----------------------------------------------------------------

void TestBiblioteca::textos_data()
{
    QTest::addColumn<QString>("obtido");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("AllTrim keeps the accent") << AllTrim(QStringLiteral("  JOSÉ  ")) << QStringLiteral("JOSÉ");
    QTest::newRow("AllTrim leading accent") << AllTrim(QStringLiteral("Ávila")) << QStringLiteral("Ávila");
    QTest::newRow("AllTrim control characters") << AllTrim(QStringLiteral("\t\r\n X Y\x01\x7F")) << "X Y";
    QTest::newRow("AllTrim empty") << AllTrim(QString()) << "";
    QTest::newRow("AllTrim only blanks") << AllTrim(QStringLiteral("   ")) << "";

    QTest::newRow("ZerosEsquerda pads") << ZerosEsquerda("12", 5) << "00012";
    QTest::newRow("ZerosEsquerda never cuts") << ZerosEsquerda("345678", 5) << "345678";
    QTest::newRow("ZerosEsquerda counts the blank") << ZerosEsquerda(" 12", 5) << "0012";

    QTest::newRow("AlinharDireita pads") << AlinharDireita("ab", 5) << "   ab";
    QTest::newRow("AlinharDireita cuts") << AlinharDireita("abcdef", 3) << "abc";
    QTest::newRow("AlinharEsquerda pads") << AlinharEsquerda("ab", 5) << "ab   ";
    QTest::newRow("AlinharEsquerda cuts") << AlinharEsquerda("abcdef", 3) << "abc";
    QTest::newRow("CompletarEspacos pads") << CompletarEspacos("R$", 4) << "R$  ";
    QTest::newRow("CompletarEspacos cuts") << CompletarEspacos("PARAFUSO", 4) << "PARA";

    QTest::newRow("Replicar") << Replicar("-", 5) << "-----";
    QTest::newRow("Replicar zero") << Replicar("-", 0) << "";
    QTest::newRow("Replicar negative") << Replicar("ab", -2) << "";
    QTest::newRow("SomenteNumeros") << SomenteNumeros("(11) 98765-4321") << "11987654321";
    QTest::newRow("CopiarAte") << CopiarAte("12 - PRODUTO", u'-') << "12 ";
    QTest::newRow("CopiarAte without delimiter") << CopiarAte("PRODUTO", u'-') << "PRODUTO";
    QTest::newRow("RemoverMascara") << RemoverMascara("(11) 2.345-678/9,0:1") << "112345678901";
    QTest::newRow("RemoverAcentos capitals") << RemoverAcentos(QStringLiteral("ÀÉÎÕÜÇÑ")) << "AEIOUCN";
    QTest::newRow("RemoverAcentos small become capitals") << RemoverAcentos(QStringLiteral("ação")) << "aCAo";
    QTest::newRow("RemoverAcentos others stay") << RemoverAcentos(QStringLiteral("åøý x")) << QStringLiteral("åøý x");

    QTest::newRow("IIf true") << IIf(true, QStringLiteral("S"), "N") << "S";
    QTest::newRow("IIf false") << IIf(false, QStringLiteral("S"), "N") << "N";
}

void TestBiblioteca::textos()
{
    QFETCH(QString, obtido);
    QFETCH(QString, esperado);
    QCOMPARE(obtido, esperado);
}

void TestBiblioteca::allTrimHasNoLengthCap()
{
    const QString longo = QString(300, u'A') + QStringLiteral("É");
    QCOMPARE(AllTrim(QStringLiteral("  ") + longo + QStringLiteral(" ")), longo);
}

// ---- Numbers ----------------------------------------------------------------

void TestBiblioteca::arredondar_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<double>("esperado");

    QTest::newRow("2.3451") << 2.3451 << 2 << 2.35;
    QTest::newRow("10.0051") << 10.0051 << 2 << 10.01;
    QTest::newRow("2.345 tie to even") << 2.345 << 2 << 2.34;
    QTest::newRow("-2.345 tie to even") << -2.345 << 2 << -2.34;
    QTest::newRow("2.355 tie to even up") << 2.355 << 2 << 2.36;
    QTest::newRow("1.005") << 1.005 << 2 << 1.0;
    QTest::newRow("2.5 to units") << 2.5 << 0 << 2.0;
    QTest::newRow("3.5 to units") << 3.5 << 0 << 4.0;
    QTest::newRow("three decimals") << 0.12345 << 3 << 0.123;
    QTest::newRow("already round") << 19.9 << 2 << 19.9;
}

void TestBiblioteca::arredondar()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(double, esperado);
    QCOMPARE(Arredondar(valor, casas), esperado);
}

// ---- Dates and times ----------------------------------------------------------

void TestBiblioteca::validarData_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("valida");
    QTest::newRow("leap day") << "29/02/2024" << true;
    QTest::newRow("31 February") << "31/02/2024" << false;
    QTest::newRow("blank mask") << "  /  /    " << true;
    QTest::newRow("two digit year") << "01/01/24" << true;
    QTest::newRow("half typed") << "01/01/2" << false;
    QTest::newRow("month 13") << "01/13/2024" << false;
    QTest::newRow("text") << "ontem" << false;
}

void TestBiblioteca::validarData()
{
    QFETCH(QString, data);
    QFETCH(bool, valida);
    QStringList avisos;
    DefinirAvisoErro([&](const QString &mensagem) { avisos << mensagem; });
    QCOMPARE(ValidarData(data), valida);
    QCOMPARE(avisos, valida ? QStringList() : QStringList{QStringLiteral("Data Inválida")});
}

void TestBiblioteca::validarHora_data()
{
    QTest::addColumn<QString>("hora");
    QTest::addColumn<bool>("valida");
    QTest::newRow("hours and minutes") << "08:30" << true;
    QTest::newRow("with seconds") << "23:59:59" << true;
    QTest::newRow("blank mask") << "  :  :  " << true;
    QTest::newRow("hour 24") << "24:00" << false;
    QTest::newRow("text") << "meio-dia" << false;
}

void TestBiblioteca::validarHora()
{
    QFETCH(QString, hora);
    QFETCH(bool, valida);
    QCOMPARE(ValidarHora(hora), valida);
}

void TestBiblioteca::nomeMesEDiaSemana_data()
{
    QTest::addColumn<QString>("obtido");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("January") << NomeMes(1, false) << "JANEIRO";
    QTest::newRow("March") << NomeMes(3, false) << QStringLiteral("MARÇO");
    QTest::newRow("March abbreviated") << NomeMes(3, true) << "MAR";
    QTest::newRow("December abbreviated") << NomeMes(12, true) << "DEZ";
    QTest::newRow("month 13") << NomeMes(13, false) << "";
    QTest::newRow("month 0") << NomeMes(0, true) << "";
    QTest::newRow("Saturday") << DiaSemana("15/06/2024") << "7";
    QTest::newRow("Sunday") << DiaSemana("16/06/2024") << "1";
    QTest::newRow("Monday") << DiaSemana("17/06/2024") << "2";
    QTest::newRow("not a date") << DiaSemana("31/02/2024") << "";
}

void TestBiblioteca::nomeMesEDiaSemana()
{
    QFETCH(QString, obtido);
    QFETCH(QString, esperado);
    QCOMPARE(obtido, esperado);
}

void TestBiblioteca::proximoDiaUtil_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("util");
    QTest::newRow("Friday stays") << QDate(2024, 6, 14) << "14/06/2024";
    QTest::newRow("Saturday to Monday") << QDate(2024, 6, 15) << "17/06/2024";
    QTest::newRow("Sunday to Monday") << QDate(2024, 6, 16) << "17/06/2024";
    QTest::newRow("Saturday across the month") << QDate(2024, 6, 29) << "01/07/2024";
    QTest::newRow("Sunday across the year") << QDate(2023, 12, 31) << "01/01/2024";
    QTest::newRow("Wednesday stays") << QDate(2024, 1, 3) << "03/01/2024";
}

void TestBiblioteca::proximoDiaUtil()
{
    QFETCH(QDate, data);
    QFETCH(QString, util);
    QCOMPARE(ProximoDiaUtil(data), util);
}

// ---- Password scrambler -----------------------------------------------------

void TestBiblioteca::criptografarDesfazOQueFaz_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("one character") << "A";
    QTest::newRow("password") << "SENHA";
    QTest::newRow("digits") << "12345";
    // Code 255 is the one character the stored format cannot hold (it works
    // modulo 255); typed passwords are capitals and never contain it.
    QTest::newRow("accents") << QStringLiteral("ÁÇÃÕÜ");
    QTest::newRow("longer than the key") << QString(200, u'Z');
}

void TestBiblioteca::criptografarDesfazOQueFaz()
{
    QFETCH(QString, texto);
    QSet<QString> resultados;
    for (int i = 0; i < 12; ++i) {
        const QString cifrado = Criptografar(QStringLiteral("C"), texto);
        QCOMPARE(cifrado.size(), 2 + 2 * texto.size());
        QCOMPARE(cifrado, cifrado.toUpper());
        QCOMPARE(Criptografar(QStringLiteral("D"), cifrado), texto);
        QCOMPARE(Criptografar(QStringLiteral("D"), cifrado.toLower()), texto);
        resultados.insert(cifrado);
    }
    QVERIFY2(resultados.size() > 1, "every scramble of a text came out the same");
}

void TestBiblioteca::criptografarConhecido_data()
{
    // Worked out by hand from the scrambling rule with the program's key:
    // stored passwords must keep reading back.
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("SENHA") << "D" << "41C259ED6EF7" << "SENHA";
    QTest::newRow("ADMIN") << "D" << "FF170A1D3ED4" << "ADMIN";
    QTest::newRow("accents and digit") << "D" << "00970E0D" << QStringLiteral("ÁÇ9");
    QTest::newRow("odd trailing digit ignored") << "D" << "41C259ED6EF7A" << "SENHA";
    QTest::newRow("lower-case mode") << "d" << "41C259ED6EF7" << "";
    QTest::newRow("unknown mode") << "X" << "SENHA" << "";
    QTest::newRow("empty text") << "C" << "" << "";
}

void TestBiblioteca::criptografarConhecido()
{
    QFETCH(QString, modo);
    QFETCH(QString, texto);
    QFETCH(QString, resultado);
    QCOMPARE(Criptografar(modo, texto), resultado);
}

void TestBiblioteca::chaveVemDaConfiguracao()
{
    QCOMPARE(ChaveCriptografia(), ChaveCriptografiaPadrao());
    QCOMPARE(ChaveCriptografiaPadrao().size(), 94);
    QCOMPARE(ChaveCriptografiaPadrao().count(u' '), 1);

    const QString outraChave = QStringLiteral("CHAVE DA LOJA 2024");
    QVERIFY(GravarIni(ArquivoConfig(), QStringLiteral("SEGURANCA"), QStringLiteral("chave_senha"), outraChave));
    QCOMPARE(ChaveCriptografia(), outraChave);
    const QString cifrado = Criptografar(QStringLiteral("C"), QStringLiteral("SENHA"));
    QCOMPARE(Criptografar(QStringLiteral("D"), cifrado, outraChave), QStringLiteral("SENHA"));
    QVERIFY(Criptografar(QStringLiteral("D"), cifrado, ChaveCriptografiaPadrao()) != QStringLiteral("SENHA"));
}

// ---- Audit log --------------------------------------------------------------

void TestBiblioteca::gravarLogTresLinhasPorRegistro_data()
{
    QTest::addColumn<QString>("nomeLog");
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("without extension") << "EXCLUSAO" << "EXCLUSAO.log";
    QTest::newRow("extension replaced") << "INCLUSAO.txt" << "INCLUSAO.log";
    QTest::newRow("folder dropped") << "../fora/EXCLUSAO" << "EXCLUSAO.log";
}

void TestBiblioteca::gravarLogTresLinhasPorRegistro()
{
    QFETCH(QString, nomeLog);
    QFETCH(QString, arquivo);
    QString erro;
    QVERIFY2(GravarLog("JOAO", "OS 12 ITEM 3", "EXCLUSAO DE ITEM", nomeLog, &erro), qPrintable(erro));
    QVERIFY(GravarLog("MARIA", "OS 12\r\nITEM 4", "EXCLUSAO\nDE ITEM", nomeLog));
    QVERIFY(GravarLog(QStringLiteral("JOSÉ"), "OS 13 ITEM 1", "EXCLUSAO DE ITEM", nomeLog));

    QFile log(QDir(m_pasta->path()).filePath(arquivo));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray bytes = log.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Every line ends CR LF; no bare CR or LF anywhere else.
    const QList<QByteArray> linhas = bytes.chopped(1).split('\n');
    for (const QByteArray &linha : linhas)
        QVERIFY2(linha.endsWith('\r') && linha.count('\r') == 1, linha.constData());
    QCOMPARE(linhas.size(), 9);
    const QRegularExpression dataHora(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\r$)"));
    const QByteArray hifens = QByteArray(70, '-') + '\r';
    const QByteArray dados[] = {
        "Usu\xE1rio : JOAO Reg.: OS 12 ITEM 3 Obs.: EXCLUSAO DE ITEM\r",
        "Usu\xE1rio : MARIA Reg.: OS 12 ITEM 4 Obs.: EXCLUSAO DE ITEM\r",
        "Usu\xE1rio : JOS\xC9 Reg.: OS 13 ITEM 1 Obs.: EXCLUSAO DE ITEM\r",
    };
    for (int registro = 0; registro < 3; ++registro) {
        const QByteArray &primeira = linhas[registro * 3];
        QVERIFY2(dataHora.match(QString::fromLatin1(primeira)).hasMatch(), primeira.constData());
        QCOMPARE(linhas[registro * 3 + 1], dados[registro]);
        QCOMPARE(linhas[registro * 3 + 2], hifens);
    }
}

void TestBiblioteca::gravarLogFalhaAoCaller()
{
    DefinirPastaPrograma(m_pasta->filePath(QStringLiteral("nao-existe")));
    QString erro;
    QVERIFY(!GravarLog("JOAO", "1", "X", "EXCLUSAO", &erro));
    QVERIFY(erro.contains(QLatin1String("EXCLUSAO.log")));
}

// ---- Printers, forms ----------------------------------------------------------

void TestBiblioteca::portasDeImpressora_data()
{
    QTest::addColumn<QString>("configurada");
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("caminho");
    QTest::newRow("LPT1 default") << "" << "LPT1" << "/dev/lp0";
    QTest::newRow("LPT2 default") << "" << "lpt2" << "/dev/lp1";
    QTest::newRow("LPT1 set") << "/dev/usb/lp0" << "LPT1" << "/dev/usb/lp0";
    QTest::newRow("LPT1 set Windows style") << "\\dev\\usb\\lp1" << "LPT1" << "/dev/usb/lp1";
    QTest::newRow("printer name") << "/dev/usb/lp0" << "EPSON_TM_T20" << "EPSON_TM_T20";
}

void TestBiblioteca::portasDeImpressora()
{
    QFETCH(QString, configurada);
    QFETCH(QString, porta);
    QFETCH(QString, caminho);
    if (!configurada.isEmpty())
        QVERIFY(GravarIni(ArquivoConfig(), QStringLiteral("PORTAS"), QStringLiteral("LPT1"), configurada));
    QCOMPARE(CaminhoPortaImpressora(porta), caminho);
    QCOMPARE(ListarImpressoras().value(0), QStringLiteral("LPT1"));
}

void TestBiblioteca::limparCampos()
{
    QWidget form;
    auto *nome = new QLineEdit(QStringLiteral("JOSÉ"), &form);
    auto *cpf = new QLineEdit(&form);
    cpf->setInputMask(QStringLiteral("999.999.999-99;_"));
    cpf->setText(QStringLiteral("11144477735"));
    auto *obs = new QPlainTextEdit(QStringLiteral("cliente antigo"), &form);
    auto *quantidade = new QSpinBox(&form);
    quantidade->setValue(7);
    auto *data = new QDateEdit(QDate(2024, 6, 15), &form);
    auto *painel = new QWidget(&form);
    auto *interno = new QLineEdit(QStringLiteral("dentro do painel"), painel);

    LimparCampos(&form);

    QCOMPARE(nome->text(), QString());
    QCOMPARE(cpf->text(), QStringLiteral("..-"));
    QCOMPARE(obs->toPlainText(), QString());
    QCOMPARE(quantidade->value(), 0);
    QCOMPARE(data->date(), data->minimumDate());
    QCOMPARE(interno->text(), QString());
}

void TestBiblioteca::ajustarResolucaoCabeNaTela()
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget grande;
    grande.setGeometry(tela.x() + 100, tela.y() + 50, tela.width() + 400, tela.height() + 300);
    AjustarResolucao(&grande);
    QVERIFY(tela.contains(grande.geometry()));
    QCOMPARE(grande.size(), tela.size());

    QWidget pequeno;
    pequeno.setGeometry(tela.x() + 10, tela.y() + 20, 300, 200);
    AjustarResolucao(&pequeno);
    QCOMPARE(pequeno.geometry(), QRect(tela.x() + 10, tela.y() + 20, 300, 200));
}

QTEST_MAIN(TestBiblioteca)
#include "tst_biblioteca.moc"
