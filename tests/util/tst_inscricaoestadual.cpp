// State registrations. Every valid number below was worked out by hand from
// its state's published rule (several are the rule pages' own examples), never
// by the code under test; each "changed" number differs from a valid one in a
// single digit.

#include "data/untDados.h"
#include "util/InscricaoEstadual.h"

#include <QTest>

namespace {

// The three helpers build the complete message that recusadas() compares, so a change of wording
// in the validator has to be repeated here.
QString digitoNaoConfere(const char *uf)
{
    return QStringLiteral("Inscrição estadual inválida para %1: o dígito verificador não confere.").arg(uf);
}

// The length is passed as text because some states accept two of them, as in "8 ou 9" for BA.
QString tamanho(const char *uf, const char *digitos)
{
    return QStringLiteral("A inscrição estadual de %1 deve ter %2 dígitos.").arg(uf, digitos);
}

// The rule is decoded as UTF-8 since it may hold letters outside ASCII, as in TO's "3ª e 4ª
// posições".
QString inicio(const char *uf, const char *regra)
{
    return QStringLiteral("A inscrição estadual de %1 deve %2.").arg(uf, QString::fromUtf8(regra));
}

} // namespace

// Two tables drive the validator. An accepted number must give its formatted text and no error; a
// refused one must give the exact error and no formatted text. A last test goes through TDados
// instead.
class TestInscricaoEstadual : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each test with the slot of the same name plus "_data" and runs it once per
    // row, so the two must be renamed together.
    void validas_data();
    void validas();
    void recusadas_data();
    void recusadas();
    void peloModuloDeDados();
};

void TestInscricaoEstadual::validas_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("formatada");

    // Inputs come with or without separators, but the result always carries the state's own
    // punctuation. Here the weighted sum 231 leaves remainder 0 and gives the first check digit 0;
    // the second sum, 252, leaves 10 and gives 1.
    QTest::newRow("AC") << "AC" << "0123456789001" << "01.234.567/890-01";
    QTest::newRow("AC example") << "AC" << "01.004.823/001-12" << "01.004.823/001-12";
    QTest::newRow("AL") << "AL" << "240000048" << "24000004-8";
    QTest::newRow("AL type 2") << "AL" << "242123457" << "24212345-7";
    QTest::newRow("AM") << "AM" << "041234561" << "04.123.456-1";
    // AP adds a constant to the sum that depends on the range the number lies in, and each range
    // has a row for remainder 0. For 03012345 the sum 74 plus 5 is 79, remainder 2, digit 11 - 2 =
    // 9.
    QTest::newRow("AP first range") << "AP" << "030123459" << "03.012.345-9";
    QTest::newRow("AP first range, remainder 0") << "AP" << "030000020" << "03.000.002-0";
    QTest::newRow("AP second range") << "AP" << "030180009" << "03.018.000-9";
    // 03017007 sums to 79, plus 9 is 88, remainder 0. This range then gives 1, where the first and
    // third ranges give 0.
    QTest::newRow("AP second range, remainder 0") << "AP" << "030170071" << "03.017.007-1";
    QTest::newRow("AP third range") << "AP" << "030500001" << "03.050.000-1";
    QTest::newRow("AP third range, remainder 0") << "AP" << "030190290" << "03.019.029-0";
    // BA works out its last digit first and then uses it for the one before. For 123456 the sum 77
    // modulo 10 leaves 7, so the last digit is 3; with that 3 included the sum is 104, which
    // leaves 4 and gives 6, hence 63.
    QTest::newRow("BA 8 module 10") << "BA" << "123456-63" << "123456-63";
    QTest::newRow("BA 8 module 11") << "BA" << "61234557" << "612345-57";
    // With nine digits the second digit picks the module, not the first: the 2 in 123456748 means
    // 10, the 6 in 162345651 means 11.
    QTest::newRow("BA 9 module 10") << "BA" << "123456748" << "1234567-48";
    QTest::newRow("BA 9 module 11") << "BA" << "1623456-51" << "1623456-51";
    // The leading zero counts towards the length. Dropping it would leave eight digits and select
    // the other form.
    QTest::newRow("BA 9 leading zero") << "BA" << "077.028.884" << "0770288-84";
    QTest::newRow("CE") << "CE" << "06123456-7" << "06123456-7";
    QTest::newRow("DF 07") << "DF" << "0730000100109" << "07.300.001/001-09";
    QTest::newRow("DF 08") << "DF" << "08.012.345/001-06" << "08.012.345/001-06";
    QTest::newRow("ES") << "ES" << "081234562" << "081.234.56-2";
    QTest::newRow("GO 10") << "GO" << "10.987.654-7" << "10.987.654-7";
    QTest::newRow("GO 20") << "GO" << "201234564" << "20.123.456-4";
    // 20123467 sums to 100, remainder 1, and the digit is 0.
    QTest::newRow("GO remainder 1 outside the range") << "GO" << "201234670" << "20.123.467-0";
    // 10103105 sums to 45, also remainder 1, but inside the old range both 1 and 0 are accepted,
    // so the same number appears twice.
    QTest::newRow("GO range, remainder 1, old digit") << "GO" << "101031051" << "10.103.105-1";
    QTest::newRow("GO range, remainder 1, new digit") << "GO" << "101031050" << "10.103.105-0";
    // 11094402 sums to 111, remainder 1 again, and is likewise accepted with either digit.
    QTest::newRow("GO 11094402 with 0") << "GO" << "110944020" << "11.094.402-0";
    QTest::newRow("GO 11094402 with 1") << "GO" << "110944021" << "11.094.402-1";
    QTest::newRow("MA") << "MA" << "123456789" << "12345678-9";
    // The first check digit adds up the digits of the products, after a 0 is put in behind the
    // first three digits: 062030790400 gives 32, and 40 - 32 = 8. The second uses an ordinary
    // weighted sum, 219, whose remainder 10 gives 1.
    QTest::newRow("MG") << "MG" << "0623079040081" << "062.307.904/0081";
    QTest::newRow("MG masked") << "MG" << "431.123.456/0058" << "431.123.456/0058";
    // Eleven digits are filled up with zeros on the left to MG's thirteen, and the zeros show in
    // the formatted text.
    QTest::newRow("MG zeros left out") << "MG" << "31234560038" << "003.123.456/0038";
    QTest::newRow("MS") << "MS" << "281234566" << "28123456-6";
    QTest::newRow("MT") << "MT" << "00130000019" << "0013000001-9";
    QTest::newRow("MT zeros left out") << "MT" << "13000001-9" << "0013000001-9";
    QTest::newRow("PA 15") << "PA" << "15-999999-5" << "15-999999-5";
    QTest::newRow("PA 75") << "PA" << "751234567" << "75-123456-7";
    QTest::newRow("PB") << "PB" << "161234569" << "16123456-9";
    // The length tells PE's two forms apart: nine digits with two check digits, or fourteen with
    // one.
    QTest::newRow("PE eFisco") << "PE" << "0321418-40" << "0321418-40";
    QTest::newRow("PE eFisco own") << "PE" << "123456797" << "1234567-97";
    QTest::newRow("PE CACEPE") << "PE" << "18.1.001.0000004-9" << "18.1.001.0000004-9";
    QTest::newRow("PE CACEPE own") << "PE" << "18100000001230" << "18.1.000.0000123-0";
    // The sum is 44, remainder 0. The result 11 is reduced by 10, so the digit is 1 and not 0.
    QTest::newRow("PE CACEPE remainder 0") << "PE" << "18100000000021" << "18.1.000.0000002-1";
    QTest::newRow("PI") << "PI" << "191234567" << "19123456-7";
    QTest::newRow("PR") << "PR" << "1234567850" << "12345678-50";
    QTest::newRow("PR own") << "PR" << "90123456-63" << "90123456-63";
    QTest::newRow("RJ") << "RJ" << "81234566" << "81.234.56-6";
    QTest::newRow("RN 9") << "RN" << "200400401" << "20.040.040-1";
    QTest::newRow("RN 10") << "RN" << "2004004010" << "20.0.400.401-0";
    // In the nine-digit form the first three digits stay out of the sum: 62521 gives 74, remainder
    // 8, digit 3. The same 62521 filled up with zeros has the same sum, so the next row ends in 3
    // too.
    QTest::newRow("RO before 2000") << "RO" << "101.62521-3" << "101.62521-3";
    QTest::newRow("RO") << "RO" << "00000000625213" << "0000000062521-3";
    QTest::newRow("RO own") << "RO" << "12345678901231" << "1234567890123-1";
    QTest::newRow("RO zeros left out") << "RO" << "62521-3" << "0000000062521-3";
    // Nine digits can also be a new number without its zeros. Read as the old form, 00000 would
    // call for the digit 1; filled up to fourteen digits the sum is 9 and the digit 11 - 9 = 2,
    // which matches. Both readings must therefore be tried.
    QTest::newRow("RO 9 digits of the new form") << "RO" << "100000002" << "0000010000000-2";
    QTest::newRow("RR") << "RR" << "240066281" << "24006628-1";
    QTest::newRow("RS") << "RS" << "224/3658792" << "224/3658792";
    QTest::newRow("RS own") << "RS" << "0961234563" << "096/1234563";
    QTest::newRow("SC") << "SC" << "251040852" << "251.040.852";
    QTest::newRow("SE") << "SE" << "271234563" << "27123456-3";
    // The check digits are the ninth and the twelfth. The first sum, 164, leaves 10, of which only
    // the final 0 is kept; the second, 125, leaves 4.
    QTest::newRow("SP") << "SP" << "110.042.490.114" << "110.042.490.114";
    QTest::newRow("SP own") << "SP" << "123456785909" << "123.456.785.909";
    // Only the digit after the point is checked: 01100424 sums to 91, remainder 3. The closing 002
    // takes no part.
    QTest::newRow("SP rural") << "SP" << "P-01100424.3/002" << "P-01100424.3/002";
    QTest::newRow("SP rural lower case") << "SP" << "p012345675000" << "P-01234567.5/000";
    // The third and fourth digits are a category left out of the sum, so 29022783 gives 170,
    // remainder 5, digit 6, both here and in the nine-digit row below.
    QTest::newRow("TO 11") << "TO" << "29010227836" << "29.01.022783-6";
    QTest::newRow("TO 11 category 02") << "TO" << "29021234569" << "29.02.123456-9";
    QTest::newRow("TO 11 category 99") << "TO" << "29991234569" << "29.99.123456-9";
    QTest::newRow("TO 9") << "TO" << "290227836" << "29.022.783-6";
    QTest::newRow("AC zero left out") << "AC" << "123456789001" << "01.234.567/890-01";
    // The state is trimmed and read without regard to case, just as the number is trimmed.
    QTest::newRow("state in lower case, blanks around") << " sp " << "  110042490114 " << "110.042.490.114";
    QTest::newRow("ISENTO") << "MG" << "ISENTO" << "ISENTO";
    QTest::newRow("isento") << "SP" << "isento" << "ISENTO";
    QTest::newRow("Isento with blanks") << "RJ" << " Isento " << "ISENTO";
}

void TestInscricaoEstadual::validas()
{
    QFETCH(QString, uf);
    QFETCH(QString, inscricao);
    QFETCH(QString, formatada);

    // The number comes first and the state second, the reverse of the table's columns. Both are
    // strings, so swapping them would still compile.
    const InscricaoEstadual::Resultado resultado = InscricaoEstadual::validar(inscricao, uf);
    QVERIFY2(resultado.valida, qPrintable(resultado.erro));
    QCOMPARE(resultado.formatada, formatada);
    QVERIFY(resultado.erro.isEmpty());
    // The formatted text is accepted again as it is.
    QCOMPARE(InscricaoEstadual::validar(resultado.formatada, uf).formatada, formatada);
}

void TestInscricaoEstadual::recusadas_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("inscricao");
    QTest::addColumn<QString>("erro");

    // One digit changed: the check digit, then a digit of the number.
    const struct {
        const char *uf;
        // The valid number with only a check digit altered.
        const char *digitoVerificador;
        // The valid number with one other digit altered and the check digits kept. AL's 24001004
        // sums to 63, remainder 8, and would need a 3 instead of the 8 it carries.
        const char *corpo;
    } alterados[] = {
        {"AC", "0123456789002", "0123457789001"}, {"AL", "240000049", "240010048"},
        {"AM", "041234562", "041244561"},         {"AP", "030123450", "030133459"},
        {"BA", "12345664", "12346663"},           {"CE", "061234568", "061244567"},
        {"DF", "0730000100100", "0730001100109"}, {"ES", "081234563", "081244562"},
        {"GO", "109876548", "109886547"},         {"MA", "123456780", "123466789"},
        {"MG", "0623079040082", "0623070040081"}, {"MS", "281234567", "281244566"},
        {"MT", "00130000010", "00130100019"},     {"PA", "159999996", "159909995"},
        {"PB", "161234560", "161244569"},         {"PE", "032141841", "032151840"},
        {"PI", "191234568", "191244567"},         {"PR", "1234567851", "1234577850"},
        {"RJ", "81234567", "81235566"},           {"RN", "200400402", "200410401"},
        {"RO", "00000000625214", "00000001625213"}, {"RR", "240066282", "240076281"},
        {"RS", "2243658793", "2243668792"},       {"SC", "251040853", "251050852"},
        {"SE", "271234564", "271244563"},         {"SP", "110042490115", "110042590114"},
        {"TO", "29010227837", "29010327836"},
    };
    for (const auto &alterado : alterados) {
        QTest::addRow("%s check digit changed", alterado.uf)
            << alterado.uf << alterado.digitoVerificador << digitoNaoConfere(alterado.uf);
        QTest::addRow("%s digit changed", alterado.uf) << alterado.uf << alterado.corpo << digitoNaoConfere(alterado.uf);
    }
    // These rows cover the second forms of states that the table above tests in one form only.
    QTest::newRow("BA 9 changed") << "BA" << "162345652" << digitoNaoConfere("BA");
    QTest::newRow("PE CACEPE changed") << "PE" << "18100101000049" << digitoNaoConfere("PE");
    QTest::newRow("RN 10 changed") << "RN" << "2004014010" << digitoNaoConfere("RN");
    QTest::newRow("RO before 2000 changed") << "RO" << "101635213" << digitoNaoConfere("RO");
    QTest::newRow("TO 9 changed") << "TO" << "290237836" << digitoNaoConfere("TO");
    QTest::newRow("SP rural changed") << "SP" << "P011005243002" << digitoNaoConfere("SP");
    // In AP's second range a remainder of 0 gives 1, not 0.
    QTest::newRow("AP second range, remainder 0, digit 0") << "AP" << "030170070" << digitoNaoConfere("AP");
    // Outside GO's old range a remainder of 1 gives 0 only.
    QTest::newRow("GO remainder 1 outside the range") << "GO" << "201234671" << digitoNaoConfere("GO");

    // A number valid for one state is refused for another.
    QTest::newRow("MG number under SP")
        << "SP" << "062.307.904/0081"
        << QStringLiteral("A inscrição estadual de SP deve ter 12 dígitos (produtor rural: \"P\" e 12 dígitos).");
    // Twelve digits are one short for MG. Filled up with a zero they would fail the check digit as
    // well (digit sum 26 calls for 4, not 1), yet the message expected is the one about length.
    QTest::newRow("SP number under MG") << "MG" << "110.042.490.114" << tamanho("MG", "13");
    QTest::newRow("SC number under RJ") << "RJ" << "251.040.852" << tamanho("RJ", "8");
    QTest::newRow("SC number under PR") << "PR" << "251040852" << tamanho("PR", "10");
    // The letter "P" is accepted for SP only; elsewhere it counts as a character that is not a
    // number.
    QTest::newRow("SP rural form under MG") << "MG" << "P-01100424.3/002"
                                            << QStringLiteral("A inscrição estadual deve ter somente números "
                                                              "(\".\", \"/\" e \"-\" são aceitos como separadores).");

    // Lengths.
    QTest::newRow("SP 13 digits")
        << "SP" << "1100424901145"
        << QStringLiteral("A inscrição estadual de SP deve ter 12 dígitos (produtor rural: \"P\" e 12 dígitos).");
    QTest::newRow("BA 10 digits") << "BA" << "1234567480" << tamanho("BA", "8 ou 9");
    QTest::newRow("PE 15 digits") << "PE" << "181001000000490" << tamanho("PE", "9 ou 14");
    // RJ gets no zeros filled in: a short number is refused for its length.
    QTest::newRow("RJ 3 digits") << "RJ" << "123" << tamanho("RJ", "8");
    QTest::newRow("TO 10 digits") << "TO" << "2901022783" << tamanho("TO", "9 ou 11");
    QTest::newRow("SP rural 13 digits") << "SP" << "P0110042430020"
                                        << QStringLiteral("A inscrição estadual de SP deve ter 12 dígitos "
                                                          "(produtor rural: \"P\" e 12 dígitos).");

    // Fixed starts.
    QTest::newRow("AC not 01") << "AC" << "0200482300112" << inicio("AC", "começar com 01");
    // 25000004 sums to 66 and would need the digit 0, so the 8 is wrong too. The message about the
    // start must win, which means that it is checked before the digit.
    QTest::newRow("AL not 24") << "AL" << "250000048" << inicio("AL", "começar com 24");
    QTest::newRow("AP not 03") << "AP" << "040123459" << inicio("AP", "começar com 03");
    QTest::newRow("DF not 07-09") << "DF" << "0630000100109" << inicio("DF", "começar com 07, 08 ou 09");
    QTest::newRow("GO 12") << "GO" << "121234564" << inicio("GO", "começar com 10, 11, 15 ou 20 a 29");
    QTest::newRow("MA not 12") << "MA" << "133456789" << inicio("MA", "começar com 12");
    QTest::newRow("MS not 28") << "MS" << "291234566" << inicio("MS", "começar com 28");
    QTest::newRow("PA not 15 or 75") << "PA" << "169999995" << inicio("PA", "começar com 15 ou 75");
    QTest::newRow("RN not 20") << "RN" << "210400401" << inicio("RN", "começar com 20");
    QTest::newRow("RR not 24") << "RR" << "250066281" << inicio("RR", "começar com 24");
    // The check digit 6 is right, since the category isn't part of the sum; only the 04 makes this
    // number fail.
    QTest::newRow("TO 11 category 04")
        << "TO" << "29040227836" << inicio("TO", "ter 01, 02, 03 ou 99 na 3ª e 4ª posições, quando tem 11 dígitos");

    // Empty, not digits, no number.
    const QString informe = QStringLiteral("Informe a inscrição estadual ou \"ISENTO\".");
    QTest::newRow("empty") << "SP" << "" << informe;
    QTest::newRow("blanks") << "SP" << "   " << informe;
    // Nothing is left once the separators are taken out, so this counts as empty.
    QTest::newRow("separators only") << "MG" << "./-" << informe;
    const QString somenteNumeros = QStringLiteral(
        "A inscrição estadual deve ter somente números (\".\", \"/\" e \"-\" são aceitos como separadores).");
    QTest::newRow("letter") << "SP" << "11004249011A" << somenteNumeros;
    // Blanks are dropped at both ends only; inside the number they are refused.
    QTest::newRow("inner blanks") << "RJ" << "81 234 56 6" << somenteNumeros;
    QTest::newRow("comma") << "RJ" << "81,234,56-6" << somenteNumeros;
    QTest::newRow("P alone") << "SP" << "P" << somenteNumeros;
    QTest::newRow("P inside") << "SP" << "0P11004243002" << somenteNumeros;
    // QChar::isDigit() is true for these characters, so the validator has to accept 0 to 9 alone.
    QTest::newRow("other script digits") << "RJ" << QString::fromUtf8("٨١٢٣٤٥٦٦") << somenteNumeros;
    QTest::newRow("ISENTA") << "SP" << "ISENTA" << somenteNumeros;
    // Zeros sum to 0 and so satisfy their own check digit, which is why they need a rule of their
    // own.
    QTest::newRow("only zeros") << "SC" << "000.000.000"
                                << QStringLiteral("Inscrição estadual inválida para SC: o número não pode ser só zeros.");
    QTest::newRow("a single zero") << "MG" << "0"
                                   << QStringLiteral("Inscrição estadual inválida para MG: o número não pode ser só zeros.");

    // Unknown state.
    QTest::newRow("unknown state")
        << "XX" << "110042490114"
        << QStringLiteral("Estado \"XX\" desconhecido: a inscrição estadual não pode ser conferida.");
    // The state is checked before the exemption: even "ISENTO" is refused when the state is
    // unknown.
    QTest::newRow("unknown state, ISENTO")
        << "EX" << "ISENTO" << QStringLiteral("Estado \"EX\" desconhecido: a inscrição estadual não pode ser conferida.");
    QTest::newRow("no state") << "" << "110042490114"
                              << QStringLiteral("Informe o estado (UF) para conferir a inscrição estadual.");
}

void TestInscricaoEstadual::recusadas()
{
    QFETCH(QString, uf);
    QFETCH(QString, inscricao);
    QFETCH(QString, erro);

    const InscricaoEstadual::Resultado resultado = InscricaoEstadual::validar(inscricao, uf);
    // If a number is accepted by mistake, the failure prints the formatted text it was given.
    QVERIFY2(!resultado.valida, qPrintable(resultado.formatada));
    QCOMPARE(resultado.erro, erro);
    QVERIFY(resultado.formatada.isEmpty());
}

// The same number is tried under two states, which shows that the data module passes the state on
// and doesn't judge by the number alone.
void TestInscricaoEstadual::peloModuloDeDados()
{
    // The customer form reaches the validator through the data module.
    const InscricaoEstadual::Resultado mg = TDados::ValidarInscricaoEstadual("0623079040081", "MG");
    QVERIFY(mg.valida);
    QCOMPARE(mg.formatada, QStringLiteral("062.307.904/0081"));
    QVERIFY(!TDados::ValidarInscricaoEstadual("0623079040081", "SP").valida);
}

QTEST_GUILESS_MAIN(TestInscricaoEstadual)
#include "tst_inscricaoestadual.moc"
