#include "util/InscricaoEstadual.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>

// Each state's rule is the one its tax office publishes for the Sintegra
// roster ("roteiro de crítica da inscrição estadual"); where a state has since
// issued numbers the roster does not describe (new first digits in DF, GO and
// PA, AL's dropped company type), the rule follows the state's later word.

namespace InscricaoEstadual {

namespace {

int digito(const QString &s, qsizetype i)
{
    return s.at(i).unicode() - u'0';
}

bool somenteDigitos(const QString &s)
{
    return std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The digits from `inicio` on, each times its weight.
int somaPonderada(const QString &s, std::initializer_list<int> pesos, qsizetype inicio = 0)
{
    int soma = 0;
    qsizetype i = inicio;
    for (const int peso : pesos)
        soma += digito(s, i++) * peso;
    return soma;
}

// Module 11 as most states use it: remainders 0 and 1 give 0.
int modulo11(int soma)
{
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The digit right after the weighted ones is their module-11 check digit.
bool confereModulo11(const QString &s, std::initializer_list<int> pesos)
{
    return digito(s, qsizetype(pesos.size())) == modulo11(somaPonderada(s, pesos));
}

bool confereNoveDigitos(const QString &s)
{
    return confereModulo11(s, {9, 8, 7, 6, 5, 4, 3, 2});
}

// Each '9' of the layout takes the next digit.
QString aplicarMascara(const QString &digitos, const char *mascara)
{
    QString texto;
    qsizetype i = 0;
    for (const char *c = mascara; *c; ++c)
        texto += *c == '9' ? digitos.at(i++) : QChar::fromLatin1(*c);
    return texto;
}

enum class Falha { Nenhuma, Inicio, Digito };

struct Conferencia {
    Falha falha = Falha::Nenhuma;
    QString formatada;
};

Conferencia aceita(const QString &digitos, const char *mascara)
{
    return {Falha::Nenhuma, aplicarMascara(digitos, mascara)};
}

Conferencia recusa(Falha falha)
{
    return {falha, {}};
}

bool comecaCom(const QString &s, std::initializer_list<const char *> inicios)
{
    return std::any_of(inicios.begin(), inicios.end(),
                       [&](const char *inicio) { return s.startsWith(QLatin1String(inicio)); });
}

// Nine digits with the usual module 11 and no fixed start (AM, CE, ES, PB, PI, SC, SE).
Conferencia noveDigitos(const QString &d, const char *mascara)
{
    return confereNoveDigitos(d) ? aceita(d, mascara) : recusa(Falha::Digito);
}

// ---- The states, in the order of their abbreviations ------------------------

// AC and DF: 13 digits, two check digits.
Conferencia trezeDigitos(const QString &d)
{
    if (!confereModulo11(d, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})
        || !confereModulo11(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}))
        return recusa(Falha::Digito);
    return aceita(d, "99.999.999/999-99");
}

Conferencia acre(const QString &d)
{
    return d.startsWith(u"01") ? trezeDigitos(d) : recusa(Falha::Inicio);
}

// AL, RN: the weighted sum times ten, module 11; a remainder of 10 gives 0.
bool confereVezesDez(const QString &d, std::initializer_list<int> pesos)
{
    const int resto = somaPonderada(d, pesos) * 10 % 11;
    return digito(d, qsizetype(pesos.size())) == (resto == 10 ? 0 : resto);
}

// SEFAZ-AL no longer checks the third digit (the company type the roster
// still lists): registrations of other types exist.
Conferencia alagoas(const QString &d)
{
    if (!d.startsWith(u"24"))
        return recusa(Falha::Inicio);
    return confereVezesDez(d, {9, 8, 7, 6, 5, 4, 3, 2}) ? aceita(d, "99999999-9") : recusa(Falha::Digito);
}

// AP: a constant added to the sum and the digit for remainder 0 depend on
// the range the number falls in.
Conferencia amapa(const QString &d)
{
    if (!d.startsWith(u"03"))
        return recusa(Falha::Inicio);
    const int numero = d.left(8).toInt();
    int p = 0;
    int digitoResto0 = 0;
    if (numero <= 3017000) {
        p = 5;
    } else if (numero <= 3019022) {
        p = 9;
        digitoResto0 = 1;
    }
    const int resto = (p + somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    const int esperado = resto == 0 ? digitoResto0 : resto == 1 ? 0 : 11 - resto;
    return digito(d, 8) == esperado ? aceita(d, "99.999.999-9") : recusa(Falha::Digito);
}

Conferencia amazonas(const QString &d)
{
    return noveDigitos(d, "99.999.999-9");
}

// BA: 8 or 9 digits ending in two check digits, the last one worked out
// first; the first digit (8 digits) or the second (9 digits) chooses module
// 10 or 11.
Conferencia bahia(const QString &d)
{
    const qsizetype base = d.size() - 2;
    const QChar seletor = d.at(d.size() == 8 ? 0 : 1);
    const bool modulo10 = QStringLiteral("0123458").contains(seletor);
    auto calcular = [&](const QString &s, qsizetype tamanho) {
        int soma = 0;
        for (qsizetype i = 0; i < tamanho; ++i)
            soma += digito(s, i) * int(tamanho + 1 - i);
        if (modulo10)
            return soma % 10 == 0 ? 0 : 10 - soma % 10;
        return modulo11(soma);
    };
    const int segundo = calcular(d, base);
    const QString comSegundo = d.left(base) + QChar(char16_t(u'0' + segundo));
    const int primeiro = calcular(comSegundo, base + 1);
    if (digito(d, base) != primeiro || digito(d, base + 1) != segundo)
        return recusa(Falha::Digito);
    return aceita(d, d.size() == 8 ? "999999-99" : "9999999-99");
}

Conferencia ceara(const QString &d)
{
    return noveDigitos(d, "99999999-9");
}

// DF: "07" until that series ran out, then "08"; SEFAZ-DF names "09" as the next.
Conferencia distritoFederal(const QString &d)
{
    return comecaCom(d, {"07", "08", "09"}) ? trezeDigitos(d) : recusa(Falha::Inicio);
}

Conferencia espiritoSanto(const QString &d)
{
    return noveDigitos(d, "999.999.99-9");
}

// GO: "10", "11" and "15" of the old roster, "20" to "29" since 2023. A
// remainder of 1 gave the digit 1 in the range 10103105-10119997 under the
// old rule and 0 under the new, and 11094402 was issued with either digit:
// both stay valid.
Conferencia goias(const QString &d)
{
    if (!comecaCom(d, {"10", "11", "15", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"}))
        return recusa(Falha::Inicio);
    const int numero = d.left(8).toInt();
    const int resto = somaPonderada(d, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int informado = digito(d, 8);
    bool confere = informado == modulo11(resto);
    if (resto == 1 && numero >= 10103105 && numero <= 10119997 && informado == 1)
        confere = true;
    if (numero == 11094402 && (informado == 0 || informado == 1))
        confere = true;
    return confere ? aceita(d, "99.999.999-9") : recusa(Falha::Digito);
}

Conferencia maranhao(const QString &d)
{
    if (!d.startsWith(u"12"))
        return recusa(Falha::Inicio);
    return noveDigitos(d, "99999999-9");
}

Conferencia matoGrosso(const QString &d)
{
    return confereModulo11(d, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) ? aceita(d, "9999999999-9") : recusa(Falha::Digito);
}

Conferencia matoGrossoDoSul(const QString &d)
{
    if (!d.startsWith(u"28"))
        return recusa(Falha::Inicio);
    return noveDigitos(d, "99999999-9");
}

// MG: the first check digit over the number with a 0 put after the town
// code, weights 1 and 2 in turn and the digits of the products added up; the
// second over the 12 digits, module 11.
Conferencia minasGerais(const QString &d)
{
    const QString igualado = d.left(3) + u'0' + d.mid(3, 8);
    int soma = 0;
    for (qsizetype i = 0; i < igualado.size(); ++i) {
        const int produto = digito(igualado, i) * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    const int primeiro = (10 - soma % 10) % 10;
    if (digito(d, 11) != primeiro || !confereModulo11(d, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}))
        return recusa(Falha::Digito);
    return aceita(d, "999.999.999/9999");
}

// PA: "15", and "75" for the series SEFA-PA opened when "15" ran short.
Conferencia para(const QString &d)
{
    if (!comecaCom(d, {"15", "75"}))
        return recusa(Falha::Inicio);
    return noveDigitos(d, "99-999999-9");
}

Conferencia paraiba(const QString &d)
{
    return noveDigitos(d, "99999999-9");
}

Conferencia parana(const QString &d)
{
    if (!confereModulo11(d, {3, 2, 7, 6, 5, 4, 3, 2}) || !confereModulo11(d, {4, 3, 2, 7, 6, 5, 4, 3, 2}))
        return recusa(Falha::Digito);
    return aceita(d, "99999999-99");
}

// The digit 11 - remainder, less 10 when it is 10 or 11 (old PE, RO).
int onzeMenosRestoMenosDez(int soma)
{
    const int valor = 11 - soma % 11;
    return valor >= 10 ? valor - 10 : valor;
}

// PE: eFisco's 9 digits (two check digits), or CACEPE's older 14.
Conferencia pernambuco(const QString &d)
{
    if (d.size() == 9) {
        if (!confereModulo11(d, {8, 7, 6, 5, 4, 3, 2}) || !confereNoveDigitos(d))
            return recusa(Falha::Digito);
        return aceita(d, "9999999-99");
    }
    if (digito(d, 13) != onzeMenosRestoMenosDez(somaPonderada(d, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2})))
        return recusa(Falha::Digito);
    return aceita(d, "99.9.999.9999999-9");
}

Conferencia piaui(const QString &d)
{
    return noveDigitos(d, "99999999-9");
}

Conferencia rioDeJaneiro(const QString &d)
{
    return confereModulo11(d, {2, 7, 6, 5, 4, 3, 2}) ? aceita(d, "99.999.99-9") : recusa(Falha::Digito);
}

Conferencia rioGrandeDoNorte(const QString &d)
{
    if (!d.startsWith(u"20"))
        return recusa(Falha::Inicio);
    if (d.size() == 9)
        return confereVezesDez(d, {9, 8, 7, 6, 5, 4, 3, 2}) ? aceita(d, "99.999.999-9") : recusa(Falha::Digito);
    return confereVezesDez(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}) ? aceita(d, "99.9.999.999-9") : recusa(Falha::Digito);
}

// RS: no check on the town code: the roster's 001-467 is long outgrown.
Conferencia rioGrandeDoSul(const QString &d)
{
    return confereModulo11(d, {2, 9, 8, 7, 6, 5, 4, 3, 2}) ? aceita(d, "999/9999999") : recusa(Falha::Digito);
}

// RO since August 2000: 13 digits and one check digit. The 9 digits before
// that (town code, 5 digits of the firm, check digit) are still accepted, and
// so is a new number typed without its zeros.
Conferencia rondonia(const QString &d)
{
    auto novo = [](const QString &s) {
        return digito(s, 13) == onzeMenosRestoMenosDez(somaPonderada(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    };
    if (d.size() == 14)
        return novo(d) ? aceita(d, "9999999999999-9") : recusa(Falha::Digito);
    if (digito(d, 8) == onzeMenosRestoMenosDez(somaPonderada(d, {6, 5, 4, 3, 2}, 3)))
        return aceita(d, "999.99999-9");
    const QString completo = QString(5, u'0') + d;
    return novo(completo) ? aceita(completo, "9999999999999-9") : recusa(Falha::Digito);
}

// RR: weights 1 to 8, module 9.
Conferencia roraima(const QString &d)
{
    if (!d.startsWith(u"24"))
        return recusa(Falha::Inicio);
    const bool confere = digito(d, 8) == somaPonderada(d, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
    return confere ? aceita(d, "99999999-9") : recusa(Falha::Digito);
}

Conferencia santaCatarina(const QString &d)
{
    return noveDigitos(d, "999.999.999");
}

// SP: module 11 keeping the remainder's last digit, the first check digit
// ninth, the second last.
int digitoSaoPaulo(const QString &d, std::initializer_list<int> pesos)
{
    return somaPonderada(d, pesos) % 11 % 10;
}

Conferencia saoPaulo(const QString &d)
{
    if (digito(d, 8) != digitoSaoPaulo(d, {1, 3, 4, 5, 6, 7, 8, 10})
        || digito(d, 11) != digitoSaoPaulo(d, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}))
        return recusa(Falha::Digito);
    return aceita(d, "999.999.999.999");
}

// SP's rural producers: "P", then 12 digits with one check digit, the ninth.
Conferencia saoPauloRural(const QString &d)
{
    if (digito(d, 8) != digitoSaoPaulo(d, {1, 3, 4, 5, 6, 7, 8, 10}))
        return recusa(Falha::Digito);
    return aceita(d, "P-99999999.9/999");
}

Conferencia sergipe(const QString &d)
{
    return noveDigitos(d, "99999999-9");
}

// TO: 9 digits since 2002; the older 11 carry a category in the third and
// fourth digits, which the check digit leaves out.
Conferencia tocantins(const QString &d)
{
    if (d.size() == 9)
        return noveDigitos(d, "99.999.999-9");
    const QString categoria = d.mid(2, 2);
    if (!QStringList{"01", "02", "03", "99"}.contains(categoria))
        return recusa(Falha::Inicio);
    const QString semCategoria = d.left(2) + d.mid(4);
    return confereNoveDigitos(semCategoria) ? aceita(d, "99.99.999999-9") : recusa(Falha::Digito);
}

struct Regra {
    const char *uf;
    std::array<int, 2> tamanhos; // accepted numbers of digits, ascending; 0 for none
    const char *inicio;          // how a valid number starts, for the message
    Conferencia (*conferir)(const QString &digitos);
    int completarAte = 0; // zeros complete a short number up to this; 0: the next accepted length
};

const char *const kInicio24 = "começar com 24";

const Regra kRegras[] = {
    {"AC", {13, 0}, "começar com 01", acre},
    {"AL", {9, 0}, kInicio24, alagoas},
    {"AM", {9, 0}, nullptr, amazonas},
    {"AP", {9, 0}, "começar com 03", amapa},
    {"BA", {8, 9}, nullptr, bahia},
    {"CE", {9, 0}, nullptr, ceara},
    {"DF", {13, 0}, "começar com 07, 08 ou 09", distritoFederal},
    {"ES", {9, 0}, nullptr, espiritoSanto},
    {"GO", {9, 0}, "começar com 10, 11, 15 ou 20 a 29", goias},
    {"MA", {9, 0}, "começar com 12", maranhao},
    {"MG", {13, 0}, nullptr, minasGerais},
    {"MS", {9, 0}, "começar com 28", matoGrossoDoSul},
    {"MT", {11, 0}, nullptr, matoGrosso},
    {"PA", {9, 0}, "começar com 15 ou 75", para},
    {"PB", {9, 0}, nullptr, paraiba},
    {"PE", {9, 14}, nullptr, pernambuco},
    {"PI", {9, 0}, nullptr, piaui},
    {"PR", {10, 0}, nullptr, parana},
    {"RJ", {8, 0}, nullptr, rioDeJaneiro},
    {"RN", {9, 10}, "começar com 20", rioGrandeDoNorte},
    {"RO", {9, 14}, nullptr, rondonia, 14},
    {"RR", {9, 0}, kInicio24, roraima},
    {"RS", {10, 0}, nullptr, rioGrandeDoSul},
    {"SC", {9, 0}, nullptr, santaCatarina},
    {"SE", {9, 0}, nullptr, sergipe},
    {"SP", {12, 0}, nullptr, saoPaulo},
    {"TO", {9, 11}, "ter 01, 02, 03 ou 99 na 3ª e 4ª posições, quando tem 11 dígitos", tocantins},
};

const Regra kProdutorRuralSP = {"SP", {12, 0}, nullptr, saoPauloRural};

const Regra *regraDe(const QString &uf)
{
    for (const Regra &regra : kRegras) {
        if (uf == QLatin1String(regra.uf))
            return &regra;
    }
    return nullptr;
}

bool aceitaTamanho(const Regra &regra, qsizetype tamanho)
{
    return tamanho == regra.tamanhos[0] || tamanho == regra.tamanhos[1];
}

int maiorTamanho(const Regra &regra)
{
    return std::max(regra.tamanhos[0], regra.tamanhos[1]);
}

int tamanhoCompleto(const Regra &regra, qsizetype tamanho)
{
    if (regra.completarAte > 0)
        return regra.completarAte;
    return tamanho < regra.tamanhos[0] ? regra.tamanhos[0] : regra.tamanhos[1];
}

Resultado recusada(const QString &erro)
{
    return {false, {}, erro};
}

QString textoTamanhos(const Regra &regra)
{
    QString texto = QString::number(regra.tamanhos[0]);
    if (regra.tamanhos[1] > 0)
        texto += QStringLiteral(" ou ") + QString::number(regra.tamanhos[1]);
    return texto;
}

QString erroTamanho(const QString &uf)
{
    const Regra &regra = *regraDe(uf);
    QString texto = QStringLiteral("A inscrição estadual de %1 deve ter %2 dígitos").arg(uf, textoTamanhos(regra));
    if (uf == u"SP")
        texto += QStringLiteral(" (produtor rural: \"P\" e 12 dígitos)");
    return texto + u'.';
}

QString erroFalha(Falha falha, const Regra &regra)
{
    const QString uf = QLatin1String(regra.uf);
    if (falha == Falha::Inicio)
        return QStringLiteral("A inscrição estadual de %1 deve %2.").arg(uf, QString::fromUtf8(regra.inicio));
    return QStringLiteral("Inscrição estadual inválida para %1: o dígito verificador não confere.").arg(uf);
}

} // namespace

Resultado validar(const QString &inscricao, const QString &uf)
{
    const QString estado = uf.trimmed().toUpper();
    const Regra *regra = regraDe(estado);
    if (!regra) {
        if (estado.isEmpty())
            return recusada(QStringLiteral("Informe o estado (UF) para conferir a inscrição estadual."));
        return recusada(QStringLiteral("Estado \"%1\" desconhecido: a inscrição estadual não pode ser conferida.")
                            .arg(estado));
    }

    QString texto = inscricao.trimmed();
    texto.remove(u'.').remove(u'/').remove(u'-');
    if (texto.isEmpty())
        return recusada(QStringLiteral("Informe a inscrição estadual ou \"ISENTO\"."));
    if (texto.compare(u"ISENTO", Qt::CaseInsensitive) == 0)
        return {true, QStringLiteral("ISENTO"), {}};

    if (estado == u"SP" && texto.at(0).toUpper() == u'P') {
        texto.remove(0, 1);
        regra = &kProdutorRuralSP;
    }
    if (texto.isEmpty() || !somenteDigitos(texto))
        return recusada(QStringLiteral(
            "A inscrição estadual deve ter somente números (\".\", \"/\" e \"-\" são aceitos como separadores)."));
    if (texto.size() > maiorTamanho(*regra))
        return recusada(erroTamanho(estado));
    // Only zeros is no number, though every check digit of zeros is 0.
    if (std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c == u'0'; }))
        return recusada(QStringLiteral("Inscrição estadual inválida para %1: o número não pode ser só zeros.")
                            .arg(estado));

    if (aceitaTamanho(*regra, texto.size())) {
        const Conferencia conferencia = regra->conferir(texto);
        if (conferencia.falha != Falha::Nenhuma)
            return recusada(erroFalha(conferencia.falha, *regra));
        return {true, conferencia.formatada, {}};
    }
    // Shorter than the state's number: its leading zeros may have been left out.
    const qsizetype completo = tamanhoCompleto(*regra, texto.size());
    const Conferencia conferencia = regra->conferir(QString(completo - texto.size(), u'0') + texto);
    if (conferencia.falha != Falha::Nenhuma)
        return recusada(erroTamanho(estado));
    return {true, conferencia.formatada, {}};
}

} // namespace InscricaoEstadual
