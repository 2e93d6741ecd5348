#include "common/search/PeriodoPesquisa.h"

#include "common/IniFile.h"
#include "common/search/SearchLayout.h"
#include "common/untBiblioteca.h"
#include "platform/format/DisplayFormat.h"

namespace search {

namespace {

QString arquivo()
{
    return ArquivoPrograma(QLatin1String(kBrowserLayoutFile));
}

} // namespace

PeriodoLido lerPeriodoPesquisa(const QString &secao)
{
    const IniFile ini(arquivo());
    PeriodoLido lido;
    lido.inicial = qel::fmt::parseDate(ini.value(secao, QStringLiteral("data_ini")));
    lido.final_ = qel::fmt::parseDate(ini.value(secao, QStringLiteral("data_fim")));
    bool ok = false;
    const int status = ini.value(secao, QStringLiteral("status")).toInt(&ok);
    if (ok)
        lido.status = status;
    return lido;
}

bool gravarPeriodoPesquisa(const QString &secao, const QString &dataInicial, const QString &dataFinal, int status,
                           QString *erro)
{
    IniFile ini(arquivo());
    ini.setValue(secao, QStringLiteral("data_ini"), dataInicial);
    ini.setValue(secao, QStringLiteral("data_fim"), dataFinal);
    ini.setValue(secao, QStringLiteral("status"), QString::number(status));
    return ini.save(erro);
}

} // namespace search
