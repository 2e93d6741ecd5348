#include "data/untDados.h"

#include "platform/widgets/Messages.h"

#include <QRegularExpression>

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

// The most characters the column took, from the server's "expected length N".
QString larguraRecusada(const fb::Error &erro)
{
    static const QRegularExpression esperado(QStringLiteral("expected length (\\d+)"));
    return esperado.match(erro.message()).captured(1);
}

} // namespace

ErroAplicacao mensagemReconciliacao(const ds::ApplyError &erro, ds::UpdateKind tipo)
{
    if (emUsoPorOutraEstacao(erro))
        return {QStringLiteral("Este registro está em uso por outra estação. Tente novamente em instantes."), false};
    // Neither is the row's fault: what was typed can be saved again as it is.
    if (erro.kind() == ds::ApplyErrorKind::Server && erro.error().isDiskFull())
        return {QStringLiteral("Não há espaço livre no disco do banco de dados: nada foi gravado. Libere espaço "
                               "e grave de novo."),
                false};
    if (erro.kind() == ds::ApplyErrorKind::Server && erro.error().kind() == fb::ErrorKind::Truncation) {
        const QString largura = larguraRecusada(erro.error());
        return {QStringLiteral("Um texto informado é maior do que o campo aceita")
                    + (largura.isEmpty() ? QString() : QStringLiteral(" (no máximo %1 caracteres)").arg(largura))
                    + QStringLiteral(": nada foi gravado. Corrija e grave de novo."),
                false};
    }
    // The case comes from the error codes, never from the server's wording,
    // which differs between servers and versions.
    const fb::Error &servidor = erro.error();
    const bool recusado = erro.kind() == ds::ApplyErrorKind::Server;
    const bool duplicado = recusado && servidor.isDuplicateInIndex();
    const bool chave = recusado && servidor.kind() == fb::ErrorKind::UniqueKey && !duplicado;
    const bool estrangeira = recusado && servidor.kind() == fb::ErrorKind::ForeignKey;
    const bool alterado = erro.isChangedByAnotherUser();
    const QString textoAlterado = QString::fromUtf8(kMsgAlteradoPorOutro);
    const QString textoDuplicado = QStringLiteral("Este registro possui duplicidade no campo ") + nomeCampo(servidor);
    const ErroAplicacao naoEsperado{inesperado(erro.message(), "Erro inesperado "), true};

    ErroAplicacao resultado;
    switch (tipo) {
    case ds::UpdateKind::Modify:
        if (duplicado)
            resultado = {textoDuplicado, false};
        else if (chave) // a key changed to one another row has
            resultado = {QStringLiteral("Já existe um registro com esta identificação cadastrado"), false};
        else if (alterado)
            resultado = {textoAlterado, true};
        else
            resultado = naoEsperado;
        break;
    case ds::UpdateKind::Insert:
        if (duplicado)
            resultado = {textoDuplicado, false};
        else if (chave)
            resultado = {QStringLiteral("Já existe um registro com esta identificação cadastrado"), false};
        else if (estrangeira)
            resultado = {mensagemIntegridade(Integridade::Inclusao, servidor.tableName()), true};
        else
            resultado = naoEsperado;
        break;
    case ds::UpdateKind::Delete:
        if (estrangeira)
            resultado = {mensagemIntegridade(Integridade::Exclusao, servidor.tableName()), true};
        else if (alterado)
            resultado = {textoAlterado, true};
        else
            resultado = naoEsperado;
        break;
    }
    resultado.texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    return resultado;
}

QString mensagemIntegridade(Integridade mudanca, const QString &tabela)
{
    const char *verbo = mudanca == Integridade::Inclusao ? "incluído"
        : mudanca == Integridade::Exclusao            ? "excluído"
                                                      : "alterado";
    QString texto = QStringLiteral("Este registro não pode ser %1 pois violaria a integridade de ")
                        .arg(QString::fromUtf8(verbo))
        + tabela;
    return texto.replace(QLatin1Char('_'), QLatin1Char(' '));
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
    const data::UmaGravacao gravacao(*this);
    ErroGravacao = false;
    return desfecho(dataSet.applyUpdates());
}

data::Gravacao TDados::desfecho(int recusadas) const
{
    if (recusadas == 0)
        return data::Gravacao::Gravado;
    return ErroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
}

ds::PostAction TDados::ClientePrincipalPostError(ds::ClientDataSet &dataSet, const ds::DataSetError &erro)
{
    qel::msg::error(data::mensagemPostagem(erro));
    dataSet.cancel();
    return ds::PostAction::Abort;
}

void TDados::ReportarErroGravacao(const ds::ApplyError &erro, ds::UpdateKind tipo)
{
    const data::ErroAplicacao resultado = data::mensagemReconciliacao(erro, tipo);
    ErroGravacao = resultado.erroGravacao;
    if (!SemMensagem.isEmpty())
        return;
    // Within one save a text is told once: a full disk refuses every row alike.
    if (m_gravacoesEmCurso > 0) {
        if (m_textosDitos.contains(resultado.texto))
            return;
        m_textosDitos << resultado.texto;
    }
    qel::msg::error(resultado.texto);
}

data::UmaGravacao::UmaGravacao(TDados &dados)
    : m_dados(dados)
{
    ++m_dados.m_gravacoesEmCurso;
}

data::UmaGravacao::~UmaGravacao()
{
    if (--m_dados.m_gravacoesEmCurso == 0)
        m_dados.m_textosDitos.clear();
}

ds::ReconcileAction TDados::ClientePrincipalReconcileError(ds::ClientDataSet &, const ds::ApplyError &erro,
                                                           ds::UpdateKind tipo)
{
    ReportarErroGravacao(erro, tipo);
    // The refused change stays pending: dropping it would lose what the user
    // typed (an item would vanish while its document is pending again).
    return ds::ReconcileAction::Skip;
}
