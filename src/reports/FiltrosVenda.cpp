#include "reports/FiltrosVenda.h"

#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

namespace relatorios {

QStringList opcoesStatus()
{
    return {QStringLiteral("Todas"), QStringLiteral("Aberta"), QStringLiteral("Finalizada"), QStringLiteral("Orçamento")};
}

void filtrarStatus(ConsultaRelatorio &consulta, int status, const QDate &inicial, const QDate &final_)
{
    static const char *const kStatus[] = {nullptr, "ABERTO", "FINALIZADO", "ORÇAMENTO"};
    if (status > 0 && status < 4)
        consulta.condicao(QStringLiteral("V.STATUS = :STATUS"), QStringLiteral("STATUS"),
                          QString::fromUtf8(kStatus[status]));
    consulta.periodo(status == 2 ? QStringLiteral("CAST(V.DATA_FINALIZADO AS DATE)") : QStringLiteral("V.DATA"),
                     QStringLiteral("pDataIni"), QStringLiteral("pDataFim"), inicial, final_);
}

QString sufixoStatus(int status)
{
    if (status == 1)
        return QStringLiteral(" - Status : ABERTA");
    if (status == 2)
        return QStringLiteral(" - Status : FINALIZADA");
    return {};
}

JanelaHoras lerHoras(const QString &inicial, const QString &final_)
{
    JanelaHoras horas;
    if (qel::fmt::isBlankTime(inicial) || qel::fmt::isBlankTime(final_))
        return horas;
    for (const auto &[texto, hora] : {std::pair{&inicial, &horas.inicial}, std::pair{&final_, &horas.final_}}) {
        const auto lida = qel::fmt::parseTime(AllTrim(*texto));
        if (!lida) {
            horas.ok = false;
            horas.mensagem = QStringLiteral("'%1' não é uma hora válida.").arg(AllTrim(*texto));
            return horas;
        }
        *hora = *lida;
    }
    horas.aplicar = true;
    return horas;
}

void filtrarHoras(ConsultaRelatorio &consulta, const JanelaHoras &horas)
{
    if (horas.aplicar)
        consulta.entre(QStringLiteral("V.HORA"), QStringLiteral("pHoraIni"), QStringLiteral("pHoraFim"), horas.inicial,
                       horas.final_);
}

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
