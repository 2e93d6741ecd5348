/*
 * Spells an amount of money in Portuguese words by cutting it into groups of three digits. The
 * double overload converts to Money and hands over to the Money overload, which rounds to cents,
 * splits them off and pads the integer part to twelve digits. CentenaExtenso words the four groups
 * and then the cents; an empty result means the group is skipped.
 */
#include "util/Extenso.h"

namespace {

const char *const kCentenas[] = {"", "Cem", "Duzentos", "Trezentos", "Quatrocentos", "Quinhentos",
                                 "Seiscentos", "Setecentos", "Oitocentos", "Novecentos"};
const char *const kDezenas[] = {"", "", "Vinte", "Trinta", "Quarenta", "Cinquenta",
                                "Sessenta", "Setenta", "Oitenta", "Noventa"};
const char *const kDezADezenove[] = {"Dez", "Onze", "Doze", "Treze", "Quatorze", "Quinze",
                                     "Dezesseis", "Dezessete", "Dezoito", "Dezenove"};
const char *const kUnidades[] = {"", "Um", "Dois", "Tres", "Quatro", "Cinco",
                                 "Seis", "Sete", "Oito", "Nove"};

} // namespace

QString CentenaExtenso(const QString &Grupo)
{
    if (Grupo.size() != 3)
        return QString();
    // Only ASCII digits pass, which keeps the table indexes below within 0 to 9.
    for (QChar c : Grupo)
        if (c < u'0' || c > u'9')
            return QString();
    const int c = Grupo[0].unicode() - u'0';
    const int d = Grupo[1].unicode() - u'0';
    const int u = Grupo[2].unicode() - u'0';

    QString palavras = QLatin1String(kCentenas[c]);
    // Exactly 100 stays "Cem"; 101 to 199 take "Cento".
    if (c == 1 && Grupo.toInt() > 100)
        palavras = QStringLiteral("Cento");
    // 10 to 19 are one word that already covers the units digit, hence the early return: "115"
    // gives "Cento e Quinze".
    if (d == 1) {
        if (!palavras.isEmpty())
            palavras += QLatin1String(" e ");
        return palavras + QLatin1String(kDezADezenove[u]);
    }
    if (d >= 2) {
        if (!palavras.isEmpty())
            palavras += QLatin1String(" e ");
        palavras += QLatin1String(kDezenas[d]);
    }
    if (u > 0) {
        if (!palavras.isEmpty())
            palavras += QLatin1String(" e ");
        palavras += QLatin1String(kUnidades[u]);
    }
    return palavras;
}

QString ValorExtenso(double Valor)
{
    return ValorExtenso(qel::Money::fromDouble(Valor));
}

QString ValorExtenso(qel::Money Valor)
{
    // Everything below looks at the amount in cents, so 1.999 reads as the
    // Dois Reais it prints as.
    qint64 centavosTotais = Valor.roundedTo(2).units() / 100;
    if (centavosTotais < 0)
        centavosTotais = -centavosTotais;
    if (centavosTotais == 0)
        return QStringLiteral("Zero");
    const qint64 inteiro = centavosTotais / 100;
    const int centavos = int(centavosTotais % 100);

    // Twelve integer digits: larger amounts lose their leading digits.
    const QString digitos = QString::number(inteiro % Q_INT64_C(1000000000000)).rightJustified(12, u'0');
    // 1234567 arrives here as "000001234567" and is cut into "000", "001", "234" and "567"; the
    // first group gives no words.
    const QString bilhoes = CentenaExtenso(digitos.mid(0, 3));
    const QString milhoes = CentenaExtenso(digitos.mid(3, 3));
    const QString milhares = CentenaExtenso(digitos.mid(6, 3));
    const QString unidades = CentenaExtenso(digitos.mid(9, 3));

    QString resultado;
    if (!bilhoes.isEmpty())
        resultado = bilhoes + (digitos.mid(0, 3).toInt() == 1 ? QLatin1String(" Bilhao") : QLatin1String(" Bilhoes"));
    if (!milhoes.isEmpty()) {
        if (!resultado.isEmpty())
            resultado += QLatin1String(", ");
        resultado += milhoes + (digitos.mid(3, 3).toInt() == 1 ? QLatin1String(" Milhao") : QLatin1String(" Milhoes"));
    }
    if (!milhares.isEmpty()) {
        if (!resultado.isEmpty())
            resultado += QLatin1String(", ");
        resultado += milhares + QLatin1String(" Mil");
    }
    if (!unidades.isEmpty()) {
        // The last joint is " e " unless cents follow and take it: 1001.00 reads "Um Mil e Um
        // Reais".
        if (!resultado.isEmpty())
            resultado += centavos == 0 ? QLatin1String(" e ") : QLatin1String(", ");
        resultado += unidades;
    }
    // Whole millions take "de": 2000000 reads "Dois Milhoes de Reais", while 2000 reads "Dois Mil
    // Reais".
    if (digitos.mid(6) == QLatin1String("000000"))
        resultado += QLatin1String(" de Reais");
    else
        resultado += inteiro == 1 ? QLatin1String(" Real") : QLatin1String(" Reais");
    // With no integer part only the currency word was appended above; clearing it lets 0.50 read
    // "Cinquenta Centavos".
    if (inteiro == 0)
        resultado.clear();

    // The leading 0 makes the cents a three-digit group, so 5 becomes "005".
    const QString palavrasCentavos = CentenaExtenso(QStringLiteral("0%1").arg(centavos, 2, 10, QLatin1Char('0')));
    if (!palavrasCentavos.isEmpty()) {
        if (!resultado.isEmpty())
            resultado += QLatin1String(" e ");
        // The words are "Um" for exactly 1 cent; 21 gives "Vinte e Um" and so the plural.
        resultado += palavrasCentavos + u' '
                     + (palavrasCentavos == QLatin1String("Um") ? QLatin1String("Centavo") : QLatin1String("Centavos"));
    }
    return resultado;
}
