#include "app/DadosEmpresaRules.h"

#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "util/untBiblioteca.h"

namespace app {

namespace {

void reabrir(ds::ClientDataSet &empresa, const QString &sql)
{
    empresa.close();
    empresa.setSql(sql);
    empresa.open();
}

// The stored row is still the one `linha` read (or, for a new row, there is
// still none).
bool comoLida(const ds::ClientDataSet &linha, fb::Transaction &transacao)
{
    ds::ClientDataSet armazenada(linha.connection());
    armazenada.setSql(linha.sql());
    armazenada.open(transacao);
    if (linha.rowState() == ds::RowState::Inserted)
        return armazenada.isEmpty();
    if (armazenada.isEmpty())
        return false;
    for (int i = 0; i < linha.fieldCount(); ++i) {
        const ds::Field &campo = linha.field(i);
        const ds::Field *atual = armazenada.findField(campo.name());
        if (!atual || atual->value() != campo.oldValue())
            return false;
    }
    return true;
}

} // namespace

QString MensagemAlteradoPorOutro()
{
    return QString::fromUtf8(data::kMsgAlteradoPorOutro)
           + QStringLiteral(".\n\nA tela mostra agora o que está gravado: confira e salve de novo.");
}

GravacaoLinhaUnica gravarLinhaUnica(ds::ClientDataSet &linha)
{
    GravacaoLinhaUnica resultado = GravacaoLinhaUnica::Gravado;
    fb::TransactionOptions opcoes;
    opcoes.reservedForWrite = {QStringLiteral("DADOSEMPRESA")};
    const data::UmaGravacao gravacao(*Dados);
    const ds::UpdateKind tipo = linha.rowState() == ds::RowState::Inserted ? ds::UpdateKind::Insert
                                                                           : ds::UpdateKind::Modify;
    try {
        ds::UnitOfWork::run(
            linha.connection(),
            [&](ds::UnitOfWork &trabalho) {
                if (!comoLida(linha, trabalho.transaction())) {
                    resultado = GravacaoLinhaUnica::AlteradoPorOutro;
                    return false;
                }
                resultado = trabalho.apply(linha) > 0 ? GravacaoLinhaUnica::Recusado : GravacaoLinhaUnica::Gravado;
                return resultado == GravacaoLinhaUnica::Gravado;
            },
            opcoes);
    } catch (const fb::Error &erro) {
        // The reservation waited out the lock timeout, or the server failed
        // outside a row: rolled back, told by the data module.
        Dados->ReportarErroGravacao(ds::ApplyError::fromServer(erro), tipo);
        resultado = GravacaoLinhaUnica::Recusado;
    }
    if (resultado != GravacaoLinhaUnica::Gravado) {
        // Fresh original values for the next try; the form keeps or reloads
        // what it shows.
        linha.cancelUpdates();
        reabrir(linha, linha.sql());
    }
    return resultado;
}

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

GravacaoLinhaUnica gravarDadosEmpresa(ds::ClientDataSet &empresa, const DadosEmpresa &dados)
{
    if (!empresa.isActive())
        reabrir(empresa, sqlDadosEmpresa());
    if (empresa.isEmpty())
        empresa.append();
    else
        empresa.edit();
    for (const QString &coluna : colunasDadosEmpresa())
        empresa.fieldByName(coluna).setValue(AllTrim(dados.value(coluna)));
    if (!empresa.post()) {
        empresa.cancel();
        return GravacaoLinhaUnica::Recusado;
    }
    return gravarLinhaUnica(empresa);
}

} // namespace app
