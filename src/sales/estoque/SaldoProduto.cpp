/*
 * Computes new balances from those read at the look-up and writes the product rows back in one
 * transaction. The free functions return a changed copy of the Saldos they are given. consultar
 * leaves the dataset open on the product's row, definir puts the new balances into that row, and
 * gravarSaldos applies the rows of all the products together. SaldoProduto only refers to its
 * dataset, so two products handled at once need two different datasets.
 */
#include "sales/estoque/SaldoProduto.h"

#include "kit/documento/ConsultasEstoque.h"
#include "platform/dataset/UnitOfWork.h"

#include <algorithm>
#include <vector>

namespace vendas {

ModoTransferencia alternar(ModoTransferencia modo)
{
    return modo == ModoTransferencia::Ambos ? ModoTransferencia::SomenteFisico : ModoTransferencia::Ambos;
}

qel::Money saldoMostrado(const Saldos &saldos, ModoTransferencia modo)
{
    return modo == ModoTransferencia::SomenteFisico ? saldos.fisico : saldos.contabil;
}

// Nothing stops at zero here: 3 less 5 gives -2.
Saldos retirar(const Saldos &saldos, qel::Money quantidade, ModoTransferencia modo)
{
    return acrescentar(saldos, -quantidade, modo);
}

// The physical balance changes in both modes. From physical 10 and accounting 8, adding 12 gives
// 22 and 20 with Ambos, 22 and 8 with SomenteFisico.
Saldos acrescentar(const Saldos &saldos, qel::Money quantidade, ModoTransferencia modo)
{
    Saldos novos = saldos;
    novos.fisico += quantidade;
    if (modo == ModoTransferencia::Ambos)
        novos.contabil += quantidade;
    return novos;
}

QColor corDoModo(ModoAcerto modo)
{
    switch (modo) {
    case ModoAcerto::Fisico: return QColor(Qt::yellow);
    case ModoAcerto::Ambos: return QColor(Qt::red);
    case ModoAcerto::Contabil: break;
    }
    return QColor(Qt::white);
}

// Each test excludes the one mode that spares that balance, so Ambos passes both. From physical 10
// and accounting 8, a correction of -3 gives 10 and 5 (Contabil), 7 and 8 (Fisico) or 7 and 5
// (Ambos).
Saldos acertar(const Saldos &saldos, qel::Money correcao, ModoAcerto modo)
{
    Saldos novos = saldos;
    if (modo != ModoAcerto::Contabil)
        novos.fisico += correcao;
    if (modo != ModoAcerto::Fisico)
        novos.contabil += correcao;
    return novos;
}

SaldoProduto::SaldoProduto(ds::ClientDataSet &cadeia)
    : m_cadeia(cadeia)
{
}

// Closing first means that a failed look-up leaves no earlier product behind. An empty or overlong
// code is refused without a query.
bool SaldoProduto::consultar(const QString &codigo)
{
    fechar();
    const QString texto = codigo.trimmed();
    if (texto.isEmpty() || texto.size() > documento::kTamanhoCodigoProduto)
        return false;
    m_cadeia.setSql(QStringLiteral("select ID_PRODUTO, DESCRICAO_PRODUTO, ESTOQUE_CONTABIL, ESTOQUE_FISICO "
                                   "from PRODUTO where ID_PRODUTO = :CODIGO"));
    m_cadeia.setParam(QStringLiteral("CODIGO"), texto);
    m_cadeia.open();
    if (m_cadeia.isEmpty()) {
        m_cadeia.close();
        return false;
    }
    m_encontrado = true;
    m_codigo = m_cadeia.fieldByName(QStringLiteral("ID_PRODUTO")).asString();
    m_descricao = m_cadeia.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString();
    // The physical balance goes first, as Saldos declares its members, although the query lists
    // the accounting one first.
    m_lidos = {m_cadeia.fieldByName(QStringLiteral("ESTOQUE_FISICO")).asMoney(),
               m_cadeia.fieldByName(QStringLiteral("ESTOQUE_CONTABIL")).asMoney()};
    return true;
}

// Needs a successful consultar before it, since it edits the row left open there. m_lidos keeps
// the values read, so a repeated call replaces the new balances and does not add to them.
void SaldoProduto::definir(const Saldos &novos)
{
    m_cadeia.edit();
    m_cadeia.fieldByName(QStringLiteral("ESTOQUE_FISICO")).setValue(novos.fisico);
    m_cadeia.fieldByName(QStringLiteral("ESTOQUE_CONTABIL")).setValue(novos.contabil);
    m_cadeia.post();
}

void SaldoProduto::fechar()
{
    m_cadeia.close();
    m_encontrado = false;
    m_codigo.clear();
    m_descricao.clear();
    m_lidos = {};
}

data::Gravacao gravarSaldos(TDados &dados, std::initializer_list<SaldoProduto *> produtos, int *tentativas)
{
    std::vector<SaldoProduto *> ordem(produtos);
    if (ordem.empty())
        return data::Gravacao::Gravado;
    // With one fixed order, a transfer from A to B and another from B to A both start at A, so
    // neither holds the row the other needs first.
    std::sort(ordem.begin(), ordem.end(), [](SaldoProduto *a, SaldoProduto *b) { return a->codigo() < b->codigo(); });
    int feitas = 0;
    // Cleared because the last return reads it: a flag left by an earlier save would turn Corrigir
    // into Fechar.
    dados.ErroGravacao = false;
    bool gravado = false;
    try {
        gravado = ds::UnitOfWork::run(dados.Conexao, [&](ds::UnitOfWork &unidade) {
            // Counted inside the callback, which runs again when an update conflict is retried.
            ++feitas;
            for (SaldoProduto *produto : ordem) {
                if (unidade.apply(produto->cadeia()) > 0)
                    return false;
            }
            return true;
        });
    } catch (const fb::Error &erro) {
        // Rolled back; told as a refused row.
        dados.ClientePrincipalReconcileError(ordem.front()->cadeia(), ds::ApplyError::fromServer(erro),
                                             ds::UpdateKind::Modify);
    }
    if (tentativas)
        *tentativas = feitas;
    if (gravado)
        return data::Gravacao::Gravado;
    return dados.ErroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
}

} // namespace vendas
