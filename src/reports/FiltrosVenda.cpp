#include "reports/FiltrosVenda.h"

namespace relatorios {

void filtrarTipoItem(ConsultaRelatorio &consulta, const QString &tipo, const QString &coluna)
{
    if (tipo == QLatin1String("2"))
        return;
    const QString valor = tipo == QLatin1String("0") ? QStringLiteral("N")
                          : tipo == QLatin1String("1") ? QStringLiteral("S")
                                                       : QStringLiteral("E");
    consulta.condicao(coluna + QStringLiteral(" = :TIPO"), QStringLiteral("TIPO"), valor);
}

QString valorLiquidoItem()
{
    return QStringLiteral("CASE WHEN COALESCE(V.DESCONTO, 0) + COALESCE(V.TOTAL_VENDA, 0) = 0 THEN I.TOTAL_UNITARIO "
                          "ELSE I.TOTAL_UNITARIO - (COALESCE(V.DESCONTO, 0) / (COALESCE(V.DESCONTO, 0) + "
                          "COALESCE(V.TOTAL_VENDA, 0))) * I.TOTAL_UNITARIO END");
}

} // namespace relatorios
