#include "data/GravacaoDocumento.h"

#include "platform/firebird/Statement.h"
#include "platform/widgets/Messages.h"

#include <algorithm>
#include <array>

namespace data {

namespace {

QString entreAspas(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

constexpr int kMaximoTravasPorBloco = 32;

// EXECUTE BLOCK locking the PRODUTO rows of its parameters one after the
// other (each row is locked as the singleton select fetches it).
QString montarBlocoDeTravas(int tamanho)
{
    QString parametros, corpo;
    for (int i = 1; i <= tamanho; ++i) {
        if (i > 1)
            parametros += QStringLiteral(", ");
        parametros += QStringLiteral("C%1 VARCHAR(27) = ?").arg(i);
        corpo += QStringLiteral(" SELECT ID_PRODUTO FROM PRODUTO WHERE ID_PRODUTO = :C%1 WITH LOCK INTO :X;").arg(i);
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS DECLARE VARIABLE X VARCHAR(27); BEGIN%2 END").arg(parametros, corpo);
}

} // namespace

// Built once per size (4, 8, 16, 32).
QString SqlTravaProdutos(int tamanho)
{
    static const std::array<QString, 4> blocos = [] {
        std::array<QString, 4> b;
        for (int i = 0; i < 4; ++i)
            b[size_t(i)] = montarBlocoDeTravas(4 << i);
        return b;
    }();
    for (int i = 0; i < 4; ++i) {
        if ((4 << i) == tamanho)
            return blocos[size_t(i)];
    }
    return montarBlocoDeTravas(tamanho);
}

int TamanhoTravaProdutos(qsizetype codigos)
{
    // Small documents get a small block, which prepares faster.
    int tamanho = 4;
    while (tamanho < kMaximoTravasPorBloco && tamanho < codigos)
        tamanho *= 2;
    return tamanho;
}

namespace {

bool confirmarEdicao(ds::ClientDataSet &dados)
{
    return !dados.isActive() || dados.state() == ds::DataSetState::Browse || dados.post();
}

void vincular(fb::Statement &comando, const QVariantList &valores)
{
    for (int i = 0; i < valores.size(); ++i)
        comando.setParam(i, valores.at(i));
}

} // namespace

GravacaoDocumento::GravacaoDocumento(TDados &dados, ds::ClientDataSet &cabecalho)
    : m_dados(dados)
    , m_cabecalho(&cabecalho)
{
}

GravacaoDocumento::GravacaoDocumento(TDados &dados)
    : m_dados(dados)
{
}

GravacaoDocumento &GravacaoDocumento::itens(ds::ClientDataSet &itens, const QList<Vinculo> &vinculos,
                                            ModoItens modo, const QString &campoProduto)
{
    if (!m_cabecalho)
        throw ds::DataSetError(QStringLiteral("Itens sem documento: não há a que vinculá-los."));
    m_itens.push_back({&itens, vinculos, modo, campoProduto});
    return *this;
}

GravacaoDocumento &GravacaoDocumento::depois(Passo passo)
{
    m_passos.push_back(std::move(passo));
    return *this;
}

GravacaoDocumento &GravacaoDocumento::antes(Passo passo)
{
    m_antes.push_back(std::move(passo));
    return *this;
}

GravacaoDocumento &GravacaoDocumento::opcoes(const fb::TransactionOptions &opcoes, int tentativas)
{
    m_opcoes = opcoes;
    m_tentativas = std::max(tentativas, 1);
    return *this;
}

Gravacao GravacaoDocumento::gravar()
{
    return executar(Operacao::Gravar);
}

Gravacao GravacaoDocumento::excluir()
{
    return executar(Operacao::Excluir);
}

Gravacao GravacaoDocumento::executar(Operacao operacao)
{
    // A row still in edit is part of what the user means to save; a post the
    // handler refused ("Campos obrigatórios ...") leaves the form to correct it.
    if (operacao == Operacao::Gravar) {
        if (m_cabecalho && !confirmarEdicao(*m_cabecalho))
            return Gravacao::Corrigir;
        for (const Itens &itens : m_itens) {
            if (!confirmarEdicao(*itens.dados))
                return Gravacao::Corrigir;
        }
    } else if (!m_cabecalho || !m_cabecalho->isActive() || m_cabecalho->isEmpty()) {
        throw ds::DataSetError(QStringLiteral("Não há documento gravado para excluir."));
    }
    const UmaGravacao umaGravacao(m_dados);
    m_dados.ErroGravacao = false;
    m_tentativasFeitas = 0;
    try {
        const bool feito = ds::UnitOfWork::run(
            m_dados.Conexao,
            [this, operacao](ds::UnitOfWork &unidade) {
                ++m_tentativasFeitas;
                return operacao == Operacao::Gravar ? tentativa(unidade) : tentativaExclusao(unidade);
            },
            m_opcoes, m_tentativas);
        if (feito)
            return Gravacao::Gravado;
    } catch (const RecusaGravacao &recusa) {
        // Rolled back, every dataset put back; the rule's own text.
        if (m_dados.SemMensagem.isEmpty())
            qel::msg::information(recusa.texto());
        return Gravacao::Corrigir;
    } catch (const fb::Error &erro) {
        // Rolled back and every dataset put back by the unit; the error is
        // reported as a refused row would be.
        m_dados.ReportarErroGravacao(ds::ApplyError::fromServer(erro),
                                     operacao == Operacao::Gravar ? ds::UpdateKind::Insert : ds::UpdateKind::Delete);
    }
    return m_dados.ErroGravacao ? Gravacao::Fechar : Gravacao::Corrigir;
}

bool GravacaoDocumento::tentativa(ds::UnitOfWork &unidade)
{
    if (!m_cabecalho)
        return passos(unidade);
    ds::ClientDataSet &cabecalho = *m_cabecalho;
    // Everything the attempt changes in memory (keys, link fields) is undone
    // with it.
    unidade.keep(cabecalho);
    for (const Itens &itens : m_itens)
        unidade.keep(*itens.dados);

    const bool cabecalhoNovo = cabecalho.rowState() == ds::RowState::Inserted;
    travarProdutos(unidade.transaction(), cabecalhoNovo, false);
    for (const Passo &passo : m_antes) {
        if (!passo(unidade))
            return false;
    }
    if (unidade.apply(cabecalho) > 0)
        return false;

    for (const Itens &itens : m_itens) {
        for (const Vinculo &vinculo : itens.vinculos)
            itens.dados->setInEveryRow(vinculo.item, cabecalho.fieldByName(vinculo.cabecalho).value());
        if (itens.dados->changeCount() == 0)
            continue;
        if (itens.modo == ModoItens::LinhaALinha) {
            if (unidade.apply(*itens.dados) > 0)
                return false;
            continue;
        }
        if (!cabecalhoNovo)
            excluirGravados(unidade.transaction(), itens);
        if (unidade.apply(*itens.dados, ds::WriteMode::AllRowsAsNew) > 0)
            return false;
    }
    return passos(unidade);
}

bool GravacaoDocumento::tentativaExclusao(ds::UnitOfWork &unidade)
{
    ds::ClientDataSet &cabecalho = *m_cabecalho;
    unidade.keep(cabecalho);
    travarProdutos(unidade.transaction(), false, true);
    // Items first, while the header row still says which they are.
    for (const Itens &itens : m_itens)
        excluirGravados(unidade.transaction(), itens);
    cabecalho.remove();
    if (unidade.apply(cabecalho) > 0)
        return false;
    return passos(unidade);
}

bool GravacaoDocumento::passos(ds::UnitOfWork &unidade)
{
    for (const Passo &passo : m_passos) {
        if (!passo(unidade))
            return false;
    }
    return true;
}

void GravacaoDocumento::excluirGravados(fb::Transaction &transacao, const Itens &itens) const
{
    QVariantList valores;
    fb::Statement excluir(transacao, QStringLiteral("DELETE FROM %1 WHERE %2")
                                         .arg(entreAspas(itens.dados->updateTable()), condicaoVinculo(itens, valores)),
                          fb::Preparation::Kept);
    vincular(excluir, valores);
    excluir.execute(transacao);
}

QString GravacaoDocumento::condicaoVinculo(const Itens &itens, QVariantList &valores) const
{
    QString condicao;
    for (const Vinculo &vinculo : itens.vinculos) {
        if (!condicao.isEmpty())
            condicao += QStringLiteral(" AND ");
        condicao += entreAspas(itens.dados->fieldByName(vinculo.item).column().field) + QStringLiteral(" = ?");
        valores << m_cabecalho->fieldByName(vinculo.cabecalho).value();
    }
    if (condicao.isEmpty())
        throw ds::DataSetError(QStringLiteral("Itens sem vínculo com o documento: não há o que excluir."));
    return condicao;
}

void GravacaoDocumento::travarProdutos(fb::Transaction &transacao, bool cabecalhoNovo, bool exclusao)
{
    QStringList codigos;
    for (const Itens &itens : m_itens) {
        if (itens.campoProduto.isEmpty())
            continue;
        const bool todas = itens.modo == ModoItens::ExcluirEReinserir;
        if (!exclusao) {
            for (const QVariant &codigo : itens.dados->valuesToWrite(itens.campoProduto, todas))
                codigos << codigo.toString();
        }
        // The stored items are deleted as well: their stock moves back.
        if (exclusao || (todas && !cabecalhoNovo && itens.dados->changeCount() > 0)) {
            QVariantList valores;
            const QString coluna = itens.dados->fieldByName(itens.campoProduto).column().field;
            fb::Statement gravados(transacao, QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3")
                                                  .arg(entreAspas(coluna), entreAspas(itens.dados->updateTable()),
                                                       condicaoVinculo(itens, valores)),
                                      fb::Preparation::Kept);
            vincular(gravados, valores);
            fb::ResultSet linhas = gravados.open(transacao);
            while (linhas.next()) {
                if (!linhas.isNull(0))
                    codigos << linhas.value(0).toString();
            }
        }
    }
    TravarProdutos(transacao, std::move(codigos));
}

void TravarProdutos(fb::Transaction &transacao, QStringList codigos)
{
    if (codigos.isEmpty())
        return;
    // One order for every workstation: whoever comes second waits at the
    // first code they share instead of holding one the other needs.
    std::sort(codigos.begin(), codigos.end());
    codigos.erase(std::unique(codigos.begin(), codigos.end()), codigos.end());
    // A block of locks per round trip (over a server each statement is one):
    // the codes go in as parameters, in that order, and a short last block
    // is filled with NULLs, which match no row.
    const int tamanho = TamanhoTravaProdutos(codigos.size());
    fb::Statement travar(transacao, SqlTravaProdutos(tamanho), fb::Preparation::Kept);
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += tamanho) {
        for (int i = 0; i < tamanho; ++i)
            travar.setParam(i, inicio + i < codigos.size() ? QVariant(codigos.at(inicio + i)) : QVariant());
        travar.execute(transacao);
    }
}

} // namespace data
