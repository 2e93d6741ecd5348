/*
 * Keeps the last dates and status of a search in one section of the layout ini file, as text under
 * three keys. Reading parses each key on its own, so one bad value does not cost the others.
 */
#include "kit/search/PeriodoPesquisa.h"

#include "kit/search/SearchLayout.h"
#include "platform/format/DisplayFormat.h"
#include "platform/widgets/Messages.h"
#include "util/IniFile.h"
#include "util/untBiblioteca.h"

#include <QDir>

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
    // toInt gives 0 for a missing or broken value too; ok is what tells that from a real status=0.
    bool ok = false;
    const int status = ini.value(secao, QStringLiteral("status")).toInt(&ok);
    if (ok)
        lido.status = status;
    return lido;
}

bool gravarPeriodoPesquisa(const QString &secao, const QString &dataInicial, const QString &dataFinal, int status,
                           QString *erro)
{
    // The three keys are set on one object before the single save, so dates and status reach the
    // file together.
    IniFile ini(arquivo());
    ini.setValue(secao, QStringLiteral("data_ini"), dataInicial);
    ini.setValue(secao, QStringLiteral("data_fim"), dataFinal);
    ini.setValue(secao, QStringLiteral("status"), QString::number(status));
    return ini.save(erro);
}

void gravarPeriodoPesquisaAvisando(const QString &secao, const QString &dataInicial, const QString &dataFinal,
                                   int status, QWidget *parent)
{
    QString erro;
    // The two-argument arg fills both places in one pass, so a "%2" inside the path is not taken
    // for a place.
    if (!gravarPeriodoPesquisa(secao, dataInicial, dataFinal, status, &erro))
        qel::msg::warning(QStringLiteral("Não foi possível gravar a última pesquisa em %1: %2.")
                              .arg(QDir::toNativeSeparators(arquivo()), erro),
                          parent);
}

} // namespace search
