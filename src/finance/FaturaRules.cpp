#include "finance/FaturaRules.h"

#include "util/Extenso.h"
#include "util/untBiblioteca.h"

namespace financeiro {

using qel::Money;

QString FaturaRules::numero(const QString &digitado)
{
    return ZerosEsquerda(digitado.trimmed(), kTamanhoNumeroFatura);
}

std::optional<QString> FaturaRules::ordem(const QString &digitado)
{
    bool inteiro = false;
    const int valor = digitado.trimmed().toInt(&inteiro);
    if (!inteiro || valor < 1 || valor > 99)
        return std::nullopt;
    return ZerosEsquerda(QString::number(valor), kTamanhoOrdemFatura);
}

bool FaturaRules::ordemRepetida(const QStringList &ordens, const QString &ordemPadded)
{
    return ordens.contains(ordemPadded);
}

Money FaturaRules::valorComDesconto(Money valor, Money percentual)
{
    if (percentual == Money())
        return Money();
    return valor - Money::quotient(Money::product(valor, percentual), Money::fromWhole(100));
}

std::optional<QString> FaturaRules::extenso(Money valor, Money valorComDesconto)
{
    const QString palavras = ValorExtenso(valorComDesconto > Money() ? valorComDesconto : valor);
    if (palavras.size() > kTamanhoValorExtenso)
        return std::nullopt;
    return palavras;
}

Money FaturaRules::total(const QList<Duplicata> &duplicatas)
{
    Money soma;
    for (const Duplicata &duplicata : duplicatas)
        soma += duplicata.valor;
    return soma;
}

Money FaturaRules::devido(Money valor, Money valorComDesconto)
{
    return valorComDesconto > Money() ? valorComDesconto : valor;
}

bool FaturaRules::pagamentoInconsistente(Money pago, Money valor, Money valorComDesconto)
{
    return pago < devido(valor, valorComDesconto);
}

FaturaRules::Controles FaturaRules::controles(Estado estado)
{
    switch (estado) {
    case Estado::Ocioso:
        return {false, true, false, true, false, false, true, true};
    case Estado::Novo:
        return {true, false, true, false, false, false, true, false};
    case Estado::Encontrado:
        break;
    }
    return {true, false, true, false, true, true, true, false};
}

} // namespace financeiro
