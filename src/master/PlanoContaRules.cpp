#include "master/PlanoContaRules.h"

namespace planoconta {

TipoConta ajustarPar(TipoConta atual, bool naReceita)
{
    const bool marcada = naReceita ? atual.receita : atual.despesa;
    if (naReceita)
        atual.despesa = !marcada;
    else
        atual.receita = !marcada;
    return atual;
}

QString tipoContaDe(TipoConta tipo)
{
    if (tipo.receita)
        return QStringLiteral("R");
    if (tipo.despesa)
        return QStringLiteral("D");
    return {};
}

TipoConta tipoContaDe(const QString &coluna)
{
    const bool receita = coluna.trimmed() == QLatin1String("R");
    return {receita, !receita};
}

const QList<TipoLancamento> &tiposLancamento()
{
    static const QList<TipoLancamento> tipos = {
        {QStringLiteral("I"), QStringLiteral("IMPOSTOS")},
        {QStringLiteral("C"), QStringLiteral("COMPRAS")},
        {QStringLiteral("F"), QStringLiteral("DESPESA FIXA")},
        {QStringLiteral("V"), QStringLiteral("DESPESA VARIÁVEL")},
        {QStringLiteral("P"), QStringLiteral("DESPESA PESSOAL")},
        {QStringLiteral("R"), QStringLiteral("RECEITA")},
    };
    return tipos;
}

bool tipoLancamentoAceito(const QString &texto)
{
    if (texto.isEmpty())
        return true;
    for (const TipoLancamento &t : tiposLancamento())
        if (texto == t.letra)
            return true;
    return false;
}

bool codigoEmBranco(const QString &texto)
{
    const QString aparado = texto.trimmed();
    return aparado.isEmpty() || aparado == QLatin1String(".");
}

} // namespace planoconta
