/*
 * Computes the break-even statement from six sums copied at construction. variaveis and fixos
 * group the costs, ponto derives the break-even revenue from them, and rotulo puts that result
 * into words.
 */
#include "reports/PontoEquilibrio.h"

#include "platform/format/DisplayFormat.h"
#include "reports/EstatisticaRules.h"

namespace relatorios {

using qel::Money;

PontoEquilibrio::PontoEquilibrio(const SomasCaixa &somas)
    : m_somas(somas)
{
}

Money PontoEquilibrio::variaveis() const
{
    return m_somas.impostos + m_somas.compras + m_somas.variaveis;
}

Money PontoEquilibrio::fixos() const
{
    return m_somas.fixas + m_somas.pessoal;
}

QList<LinhaEquilibrio> PontoEquilibrio::linhas() const
{
    const Money r = m_somas.receita;
    return {
        {QStringLiteral("RECEITA BRUTA"), r, Money::fromWhole(100)},
        {QStringLiteral("IMPOSTOS"), m_somas.impostos, parcela(m_somas.impostos, r)},
        {QStringLiteral("CUSTO DE COMPRAS"), m_somas.compras, parcela(m_somas.compras, r)},
        {QStringLiteral("DESPESAS FIXAS"), m_somas.fixas, parcela(m_somas.fixas, r)},
        {QStringLiteral("DESPESAS VARIAVEIS"), m_somas.variaveis, parcela(m_somas.variaveis, r)},
        {QStringLiteral("DESPESA PESSOAL"), m_somas.pessoal, parcela(m_somas.pessoal, r)},
    };
}

std::optional<Money> PontoEquilibrio::ponto() const
{
    // A zero margin would divide by zero and a negative one would give a meaningless negative
    // revenue; both end here.
    const Money margem = m_somas.receita - variaveis();
    if (margem <= Money())
        return std::nullopt;
    // F × R / (R − V): the same quotient, one division fewer.
    const long double f = static_cast<long double>(fixos().units());
    const long double r = static_cast<long double>(m_somas.receita.units());
    // With revenue 1000, variable costs 500 and fixed costs 300 this is 300 × 1000 / 500 = 600.
    // The quotient is still in Money units, so kScale brings it back to whole currency.
    return arredondarQuatro(f * r / static_cast<long double>(margem.units()) / Money::kScale);
}

QString PontoEquilibrio::rotulo() const
{
    const std::optional<Money> pe = ponto();
    if (!pe)
        return QStringLiteral("Ponto de Equilíbrio : não atingido no período");
    return QStringLiteral("Ponto de Equilíbrio : ") + qel::fmt::formatFloat(QStringLiteral("R$ #,0.00"), pe->toDouble());
}

} // namespace relatorios
