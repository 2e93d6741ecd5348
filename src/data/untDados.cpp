#include "data/untDados.h"

#include "platform/widgets/Messages.h"

TDados *Dados = nullptr;

namespace data {

namespace {

QString depoisDoPrimeiro(const QString &texto, const QString &marca)
{
    const qsizetype at = texto.indexOf(marca);
    return at < 0 ? QString() : texto.mid(at + marca.size());
}

// The column a unique index or constraint names: its name ends in "__" + column.
QString nomeCampo(const fb::Error &erro)
{
    QString nome = depoisDoPrimeiro(erro.constraintName(), QStringLiteral("__"));
    if (nome.isEmpty()) {
        // No quoted name: take it from the text, as the old handler did.
        nome = depoisDoPrimeiro(erro.message(), QStringLiteral("__"));
        nome = nome.section(QLatin1Char('"'), 0, 0);
    }
    return nome;
}

QString inesperado(const QString &mensagem, const char *separador)
{
    return QLatin1String(separador) + QStringLiteral("\n\n") + mensagem;
}

// Another workstation held the row for the whole lock timeout: nothing is
// wrong with the change, it can be saved again as typed.
bool emUsoPorOutraEstacao(const ds::ApplyError &erro)
{
    return erro.kind() == ds::ApplyErrorKind::Server && erro.error().kind() == fb::ErrorKind::LockConflict;
}

} // namespace

ErroAplicacao mensagemReconciliacao(const ds::ApplyError &erro, ds::UpdateKind tipo)
{
    if (emUsoPorOutraEstacao(erro))
        return {QStringLiteral("Este registro está em uso por outra estação. Tente novamente em instantes."), false};
    const QString mensagem = erro.message();
    const bool duplicado = mensagem.contains(QLatin1String("duplicate value"));
    const bool alterado = erro.isChangedByAnotherUser()
                          || mensagem.contains(QLatin1String("Record not found or changed by another user"));
    const bool chave = mensagem.contains(QLatin1String("violation of PRIMARY or UNIQUE KEY"));
    const bool estrangeira = mensagem.contains(QLatin1String("FOREIGN KEY"));
    const QString textoAlterado = QStringLiteral("Este registro foi alterado ou excluído por outro usuário");

    ErroAplicacao resultado;
    switch (tipo) {
    case ds::UpdateKind::Modify:
        if (duplicado)
            resultado = {QStringLiteral("Este registro possui duplicidade no campo ") + nomeCampo(erro.error()), false};
        else if (alterado)
            resultado = {textoAlterado, true};
        else
            resultado = {inesperado(mensagem, "Erro inesperado "), true};
        break;
    case ds::UpdateKind::Insert:
        if (duplicado)
            resultado = {QStringLiteral("Este registro possui duplicidade no campo ") + nomeCampo(erro.error()), false};
        else if (chave)
            resultado = {QStringLiteral("Já existe um registro com esta identificação cadastrado"), false};
        else if (estrangeira)
            resultado = {QStringLiteral("Este registro não pode ser incluído pois violaria a integridade de ")
                             + erro.error().tableName(),
                         true};
        else
            resultado = {inesperado(mensagem, "Erro inesperado "), true};
        break;
    case ds::UpdateKind::Delete:
        if (estrangeira)
            resultado = {QStringLiteral("Este registro não pode ser excluído pois violaria a integridade de ")
                             + erro.error().tableName(),
                         true};
        else if (alterado)
            resultado = {textoAlterado, true};
        else
            resultado = {inesperado(mensagem, "Erro inesperado "), true};
        break;
    }
    resultado.texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    return resultado;
}

QString mensagemPostagem(const ds::DataSetError &erro)
{
    const QString mensagem = erro.message();
    if (mensagem.contains(QLatin1String("must have a value")) || mensagem.contains(QLatin1String("Field value required")))
        return QStringLiteral("Campos obrigatórios não foram preenchidos");
    return QStringLiteral("Erro inesperado\n\n") + mensagem;
}

} // namespace data

TDados::TDados(QObject *parent)
    : QObject(parent)
{
    for (auto &cadeia : m_cadeias)
        cadeia = criarCadeia();
    ClientePrincipal = m_cadeias[0].get();
    ClienteSecundario = m_cadeias[1].get();
    ClienteTerciario = m_cadeias[2].get();
    ClienteQuaternario = m_cadeias[3].get();
    ClienteAuxiliar = m_cadeias[4].get();
    ClienteApoio = m_cadeias[5].get();
}

TDados::~TDados()
{
    fecharCadeias();
    if (Dados == this)
        Dados = nullptr;
}

std::unique_ptr<ds::ClientDataSet> TDados::criarCadeia()
{
    auto cadeia = std::make_unique<ds::ClientDataSet>(Conexao);
    ligarTratadores(*cadeia);
    return cadeia;
}

void TDados::ligarTratadores(ds::ClientDataSet &dataSet)
{
    dataSet.setPostErrorHandler([this](ds::ClientDataSet &d, const ds::DataSetError &e) {
        return ClientePrincipalPostError(d, e);
    });
    dataSet.setReconcileHandler([this](ds::ClientDataSet &d, const ds::ApplyError &e, ds::UpdateKind k) {
        return ClientePrincipalReconcileError(d, e, k);
    });
}

void TDados::fecharCadeias()
{
    for (auto &cadeia : m_cadeias)
        if (cadeia)
            cadeia->close();
}

data::Gravacao TDados::Gravar(ds::ClientDataSet &dataSet)
{
    ErroGravacao = false;
    if (dataSet.applyUpdates() == 0)
        return data::Gravacao::Gravado;
    return ErroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
}

ds::PostAction TDados::ClientePrincipalPostError(ds::ClientDataSet &dataSet, const ds::DataSetError &erro)
{
    qel::msg::error(data::mensagemPostagem(erro));
    dataSet.cancel();
    return ds::PostAction::Abort;
}

ds::ReconcileAction TDados::ClientePrincipalReconcileError(ds::ClientDataSet &, const ds::ApplyError &erro,
                                                           ds::UpdateKind tipo)
{
    const data::ErroAplicacao resultado = data::mensagemReconciliacao(erro, tipo);
    ErroGravacao = resultado.erroGravacao;
    if (SemMensagem.isEmpty())
        qel::msg::error(resultado.texto);
    return data::emUsoPorOutraEstacao(erro) ? ds::ReconcileAction::Skip : ds::ReconcileAction::Cancel;
}
