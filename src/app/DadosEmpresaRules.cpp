#include "app/DadosEmpresaRules.h"

#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"

namespace app {

namespace {

void reabrir(ds::ClientDataSet &empresa)
{
    empresa.close();
    empresa.setSql(sqlDadosEmpresa());
    empresa.open();
}

} // namespace

const QStringList &colunasDadosEmpresa()
{
    static const QStringList colunas{
        QStringLiteral("FANTASIA"), QStringLiteral("RAZAO"),     QStringLiteral("ENDERECO"),
        QStringLiteral("BAIRRO"),   QStringLiteral("CIDADE"),    QStringLiteral("ESTADO"),
        QStringLiteral("CEP"),      QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE2"),
        QStringLiteral("FAX"),      QStringLiteral("CNPJ"),      QStringLiteral("INSC_EST"),
        QStringLiteral("REGISTRO_IMA"), QStringLiteral("EMAIL"), QStringLiteral("SITE"),
    };
    return colunas;
}

QString sqlDadosEmpresa()
{
    return QStringLiteral("Select %1 from DADOSEMPRESA").arg(colunasDadosEmpresa().join(QStringLiteral(", ")));
}

DadosEmpresa lerDadosEmpresa(const ds::ClientDataSet &empresa)
{
    DadosEmpresa dados;
    const bool temLinha = empresa.isActive() && !empresa.isEmpty();
    for (const QString &coluna : colunasDadosEmpresa())
        dados.insert(coluna, temLinha ? empresa.fieldByName(coluna).asString() : QString());
    return dados;
}

bool fantasiaInformada(const DadosEmpresa &dados)
{
    return !AllTrim(dados.value(QStringLiteral("FANTASIA"))).isEmpty();
}

data::Gravacao gravarDadosEmpresa(ds::ClientDataSet &empresa, const DadosEmpresa &dados)
{
    if (!empresa.isActive() || empresa.isEmpty())
        reabrir(empresa);
    if (empresa.isEmpty())
        empresa.append();
    else
        empresa.edit();
    for (const QString &coluna : colunasDadosEmpresa())
        empresa.fieldByName(coluna).setValue(AllTrim(dados.value(coluna)));
    if (!empresa.post()) {
        empresa.cancel();
        return data::Gravacao::Corrigir;
    }
    const data::Gravacao gravacao = Dados->Gravar(empresa);
    if (gravacao != data::Gravacao::Gravado) {
        // Fresh original values, so the next try is not refused for the same
        // reason; the typed values are still in the form.
        empresa.cancelUpdates();
        reabrir(empresa);
    }
    return gravacao;
}

} // namespace app
