/*
 * Finds out whether a master row is still used by other tables and saves a delete or change only
 * when it is not. Two static tables declare the uses and the reserved rows; an object picks out
 * those of one master table. The save runs lookup, extra step and apply in one unit of work, then
 * turns the result into what the form should do next.
 */
#include "kit/cadastro/ReferenciasCadastro.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/UnitOfWork.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/widgets/Messages.h"

namespace cadastro {

// Built on the first call and kept for the whole run. The order matters: an employee held by both
// CLIENTE and VENDA is reported as used by CLIENTE, which comes first.
const QList<Referencia> &referencias()
{
    // Master table and column, then the table and column that hold it.
    static const QList<Referencia> tabela = {
        {"UNIDADE", "COD_UNIDADE", "PRODUTO", "COD_UNIDADE"},
        {"GRUPO", "COD_GRUPO", "PRODUTO", "COD_GRUPO"},
        {"CLASSIFICACAO_FISCAL", "CODIGO_CLA", "ESTOQUE_PRODUTO", "CODIGO_CLA"},
        {"BANCO", "ID_BANCO", "OPERADORA", "ID_BANCO"},
        {"FUNCIONARIO", "ID_FUNCIONARIO", "CLIENTE", "ID_FUNCIONARIO"},
        {"FUNCIONARIO", "ID_FUNCIONARIO", "VENDA", "ID_FUNCIONARIO"},
        {"FUNCIONARIO", "ID_FUNCIONARIO", "ORDESERV", "FUNCIONARIO_LOC"},
        {"FUNCIONARIO", "ID_FUNCIONARIO", "ITENSERV", "FUNCIONARIO"},
        {"OPERADORA", "ID_OPERADORA", "LANCAMENTO_CARTAO", "ID_OPERADORA"},
        {"SERVICO", "CODIGO", "CLIENTE_SERVICO", "COD_SERVICO"},
        {"SERVICO", "CODIGO", "ITENSERV", "ID_SERVICO"},
        {"VEICULO_EMPRESA", "CHAVE", "ORDESERV", "ID_VEICULO_EMPRESA"},
        {"VEICULO", "CHAVE", "ORDESERV", "ID_VEICULO"},
        {"FORNECEDOR", "CODIGO_FOR", "PRODUTO", "CODIGO_FOR"},
        {"FORNECEDOR", "CODIGO_FOR", "ESTOQUE_PRODUTO", "CODIGO_FOR"},
        {"FORNECEDOR", "CODIGO_FOR", "CONTA_PAGAR", "CODIGO_FOR"},
        {"FORNECEDOR", "CODIGO_FOR", "ITENSERV", "FORNECEDOR"},
        {"FORNECEDOR", "CODIGO_FOR", "ITEM_PEDIDO", "ID_FORNECEDOR"},
        {"PRODUTO", "ID_PRODUTO", "ITEM_VENDA", "ID_PRODUTO"},
        {"PRODUTO", "ID_PRODUTO", "ITENSERV", "PRODUTO", "TIPO = 'P'"}, // service lines hold "1" or "0"
        {"PRODUTO", "ID_PRODUTO", "ITEM_ESTOQUE_PRODUTO", "ID_PRODUTO"},
        {"PRODUTO", "ID_PRODUTO", "ITEM_PEDIDO", "ID_PRODUTO"},
        {"CLIENTE", "CODIGO_CLI", "VENDA", "CODIGO_CLI"},
        {"CLIENTE", "CODIGO_CLI", "ORDESERV", "CLIENTE"},
        {"CLIENTE", "CODIGO_CLI", "CONTA_RECEBER", "CODIGO_CLI"},
        {"CLIENTE", "CODIGO_CLI", "FATURA", "CODIGO_CLI"},
        {"CLIENTE", "CODIGO_CLI", "VEICULO", "CLIENTE"},
        {"CLIENTE", "CODIGO_CLI", "CLIENTE_SERVICO", "CODIGO_CLI"},
        // A payment form's own terms go with it.
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "VENDA", "COD_PAGAMENTO"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "VENDA", "COD_PAGAMENTO2"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "ORDESERV", "PAGAMENTO"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "CAIXA", "COD_PAGAMENTO"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "CONTA_RECEBER", "COD_PAGAMENTO"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "CONTA_PAGAR", "COD_PAGAMENTO"},
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", "ESTOQUE_PRODUTO", "COD_PAGAMENTO"},
        {"PLANO_CONTA", "ID_PLANO_CONTA", "CAIXA", "ID_PLANO_CONTA"},
        // Sub-accounts name their master by its code.
        {"PLANO_CONTA", "COD_CONTA", "PLANO_CONTA", "COD_CONTA_MASTER"},
    };
    return tabela;
}

// These rows count as used whatever the tables hold, so no query is made for them.
const QList<Reservado> &reservados()
{
    static const QList<Reservado> tabela = {
        {"FORMA_PAGAMENTO", "COD_PAGAMENTO", 1, "VENDA"},
    };
    return tabela;
}

// The name is trimmed and upper-cased because the declared names are compared exactly. A master
// with no declared line gets empty lists, and its rows are then never found in use.
ReferenciasCadastro::ReferenciasCadastro(const QString &mestre)
    : m_mestre(mestre.trimmed().toUpper())
{
    for (const Referencia &r : referencias())
        if (r.mestre == m_mestre)
            m_linhas.append(r);
    for (const Reservado &r : reservados())
        if (r.mestre == m_mestre)
            m_reservados.append(r);
}

// Each column appears once, however many tables hold it: FORNECEDOR gives just CODIGO_FOR, while
// PLANO_CONTA gives ID_PLANO_CONTA and COD_CONTA.
QStringList ReferenciasCadastro::colunasReferidas() const
{
    QStringList colunas;
    for (const Referencia &r : m_linhas)
        if (!colunas.contains(r.colunaMestre))
            colunas << r.colunaMestre;
    for (const Reservado &r : m_reservados)
        if (!colunas.contains(r.colunaMestre))
            colunas << r.colunaMestre;
    return colunas;
}

QString ReferenciasCadastro::usadoPor(fb::Transaction &transacao, const QString &colunaMestre,
                                      const QVariant &valor) const
{
    // An SQL comparison with NULL matches no row, so there is nothing to look for.
    if (!valor.isValid() || valor.isNull())
        return {};
    // Compared as text, so that the declared number 1 also matches a value that arrives as "1".
    for (const Reservado &r : m_reservados)
        if (r.colunaMestre == colunaMestre && r.valor.toString() == valor.toString())
            return r.tabela;
    for (const Referencia &r : m_linhas) {
        if (r.colunaMestre != colunaMestre)
            continue;
        // Table, column and condition come from the table above, never from input.
        QString sql = QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(r.tabela, r.coluna);
        // The condition narrows which rows count. For a product in ITENSERV the query becomes
        // "select first 1 1 from ITENSERV where PRODUTO = ? and TIPO = 'P'", so a service line
        // holding "1" does not block product 1.
        if (!r.condicao.isEmpty())
            sql += QStringLiteral(" and ") + r.condicao;
        fb::Statement consulta(transacao, sql);
        consulta.setParam(0, valor);
        fb::ResultSet linhas = consulta.open(transacao);
        // One row is enough to answer, and the tables after it are not queried.
        if (linhas.next())
            return r.tabela;
    }
    return {};
}

// Three outcomes leave here: a reference found, rows refused by the apply, or a server error
// thrown along the way. The first drops the pending change itself; the others go by the error flag
// of the data module.
data::Gravacao ReferenciasCadastro::gravar(TDados &dados, ds::ClientDataSet &dataSet,
                                           const QHash<QString, QVariant> &valores, data::Integridade mudanca,
                                           const Passo &antes) const
{
    // Cleared first, so that a flag left by an earlier save does not decide this one.
    dados.ErroGravacao = false;
    QString usada;
    int recusadas = 0;
    try {
        ds::UnitOfWork::run(dados.Conexao, [&](ds::UnitOfWork &unidade) {
            // Both results live outside the lambda, which resets them so that a run never starts
            // with those of another.
            usada.clear();
            recusadas = 0;
            // Stops at the first value in use. QHash has no fixed order, so with several values in
            // use the table named may vary.
            for (auto it = valores.constBegin(); it != valores.constEnd() && usada.isEmpty(); ++it)
                usada = usadoPor(unidade.transaction(), it.key(), it.value());
            if (!usada.isEmpty())
                return false;
            // Runs after the lookup, so nothing is touched for a row in use, and before the apply,
            // so dependent rows are gone when their master is deleted.
            if (antes)
                antes(unidade.transaction());
            // The count of refused rows; anything above 0 makes the lambda return false.
            recusadas = unidade.apply(dataSet);
            return recusadas == 0;
        });
    } catch (const fb::Error &erro) {
        // Rolled back by the unit; reported as the refused row would be.
        usada.clear();
        // Any change other than Exclusao is reported as a modification.
        const ds::UpdateKind tipo =
            mudanca == data::Integridade::Exclusao ? ds::UpdateKind::Delete : ds::UpdateKind::Modify;
        dados.ClientePrincipalReconcileError(dataSet, ds::ApplyError::fromServer(erro), tipo);
        // The server error counts as one refused row.
        return dados.desfecho(1);
    }
    // The flag is raised only for a delete, matching the Fechar returned below; a refused change
    // leaves it down and answers Corrigir. SemMensagem silences the message but not the result.
    if (!usada.isEmpty()) {
        dataSet.cancelUpdates();
        const bool exclusao = mudanca == data::Integridade::Exclusao;
        dados.ErroGravacao = exclusao;
        if (dados.SemMensagem.isEmpty())
            qel::msg::error(data::mensagemIntegridade(mudanca, usada));
        return exclusao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
    }
    if (recusadas > 0)
        return dados.ErroGravacao ? data::Gravacao::Fechar : data::Gravacao::Corrigir;
    return data::Gravacao::Gravado;
}

} // namespace cadastro
