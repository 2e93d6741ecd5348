/*
 * Reads card operators and open card entries, and writes single entries. The reading methods take
 * a connection and run their own transaction; the writing ones take the caller's transaction and
 * leave its commit to the caller, so several calls can succeed or fail together. The state in
 * BAIXADO ties them: inserir writes 'N', abertos lists only 'N', and baixar turns 'N' into 'S'
 * once.
 */
#include "finance/Cartoes.h"

#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace financeiro {

namespace {

// An empty amount is read as zero, so a row without one can still be summed.
Money money(const QVariant &v)
{
    return v.isValid() && !v.isNull() ? Money::fromDouble(v.toDouble()) : Money();
}

} // namespace

QStringList Cartoes::nomesOperadoras(fb::Connection &conexao)
{
    QStringList nomes;
    fb::runInTransaction(conexao, [&](fb::Transaction &transacao) {
        // The result lives outside the body, so it is emptied on entry: a body that ran a second
        // time would otherwise list the names twice.
        nomes.clear();
        fb::Statement consulta(transacao, QStringLiteral("SELECT NOME_OPERADORA FROM OPERADORA ORDER BY NOME_OPERADORA"));
        fb::ResultSet linha = consulta.open(transacao);
        while (linha.next())
            nomes << linha.value(0).toString();
    });
    return nomes;
}

std::optional<Operadora> Cartoes::operadoraPorNome(fb::Connection &conexao, const QString &nome)
{
    std::optional<Operadora> achada;
    fb::runInTransaction(conexao, [&](fb::Transaction &transacao) {
        // Forgets an operator found by an earlier run of the body, so the result comes from the
        // run that completes.
        achada.reset();
        fb::Statement consulta(transacao, QStringLiteral("SELECT ID_OPERADORA, NOME_OPERADORA, TAXA, PRAZO FROM "
                                                         "OPERADORA WHERE NOME_OPERADORA = ?"));
        consulta.setParam(0, nome);
        fb::ResultSet linha = consulta.open(transacao);
        // Only the first row is taken. No match leaves the result as nullopt, which the caller has
        // to check before using the fee or the term.
        if (linha.next())
            achada = Operadora{linha.value(0).toInt(), linha.value(1).toString(), money(linha.value(2)),
                               linha.value(3).toInt()};
    });
    return achada;
}

// Both ends of the period are included, and an entry without a due date is not listed, since
// comparing NULL with a date never holds. Entries due on the same day come in order of their key.
std::vector<LancamentoCartao> Cartoes::abertos(fb::Connection &conexao, const QString &nome, const QDate &ini,
                                               const QDate &fim)
{
    std::vector<LancamentoCartao> linhas;
    fb::runInTransaction(conexao, [&](fb::Transaction &transacao) {
        // Same reason as in nomesOperadoras: rows of an abandoned run must not stay in the list.
        linhas.clear();
        fb::Statement consulta(
            transacao,
            QStringLiteral("SELECT L.ID_LANCAMENTO, L.ID_OPERADORA, L.DATA_LANCAMENTO, L.DATA_VENCIMENTO, L.VALOR, "
                           "L.VALOR_LIQUIDO, L.PARCELA, L.PARCELAMENTO, L.BAIXADO, O.NOME_OPERADORA "
                           "FROM LANCAMENTO_CARTAO L JOIN OPERADORA O ON O.ID_OPERADORA = L.ID_OPERADORA "
                           "WHERE L.BAIXADO = 'N' AND O.NOME_OPERADORA = :pNome "
                           "AND L.DATA_VENCIMENTO >= :pDataIni AND L.DATA_VENCIMENTO <= :pDataFim "
                           "ORDER BY L.DATA_VENCIMENTO, L.ID_LANCAMENTO"));
        consulta.setParam(QStringLiteral("pNome"), nome);
        consulta.setParam(QStringLiteral("pDataIni"), ini);
        consulta.setParam(QStringLiteral("pDataFim"), fim);
        fb::ResultSet linha = consulta.open(transacao);
        while (linha.next()) {
            LancamentoCartao l;
            l.id = linha.value(0).toInt();
            l.idOperadora = linha.value(1).toInt();
            l.dataLancamento = linha.value(2).toDate();
            l.dataVencimento = linha.value(3).toDate();
            l.valor = money(linha.value(4));
            l.valorLiquido = money(linha.value(5));
            l.parcela = linha.value(6).toInt();
            l.parcelamento = linha.value(7).toString();
            // Trimmed because a fixed-width column pads its text with blanks, and CartaoRules
            // compares this mark exactly with its constants.
            l.baixado = linha.value(8).toString().trimmed();
            l.nomeOperadora = linha.value(9).toString();
            linhas.push_back(l);
        }
    });
    return linhas;
}

// The entry's own id and mark are not used: the key comes back from the database and the state is
// the fixed 'N' in the statement. For a sale in several instalments, call it once per row inside
// one transaction.
int Cartoes::inserir(fb::Transaction &transacao, const LancamentoCartao &l)
{
    fb::Statement inserir(transacao,
                          QStringLiteral("INSERT INTO LANCAMENTO_CARTAO (DATA_LANCAMENTO, DATA_VENCIMENTO, VALOR, "
                                         "VALOR_LIQUIDO, PARCELA, PARCELAMENTO, ID_OPERADORA, BAIXADO) VALUES (?, ?, ?, "
                                         "?, ?, ?, ?, 'N') RETURNING ID_LANCAMENTO"),
                          fb::Preparation::Kept);
    inserir.setParam(0, l.dataLancamento);
    inserir.setParam(1, l.dataVencimento);
    inserir.setParam(2, l.valor.toDouble());
    inserir.setParam(3, l.valorLiquido.toDouble());
    inserir.setParam(4, l.parcela);
    inserir.setParam(5, l.parcelamento);
    inserir.setParam(6, l.idOperadora);
    inserir.execute(transacao);
    // RETURNING hands back the key of the row just written, so it can be read only after execute.
    return inserir.value(0).toInt();
}

// Test and change are one statement, so no other session can settle the entry between a check and
// the write. The number of rows changed tells the outcome: 1 when it was still open, 0 when it is
// gone or already settled.
bool Cartoes::baixar(fb::Transaction &transacao, int id)
{
    fb::Statement baixa(transacao,
                        QStringLiteral("UPDATE LANCAMENTO_CARTAO SET BAIXADO = 'S' WHERE ID_LANCAMENTO = ? AND BAIXADO = 'N'"),
                        fb::Preparation::Kept);
    baixa.setParam(0, id);
    return baixa.execute(transacao) > 0;
}

// Deletes by key whatever the entry's state; a key that no longer exists deletes nothing and is
// not reported.
void Cartoes::excluir(fb::Transaction &transacao, int id)
{
    fb::Statement exclusao(transacao, QStringLiteral("DELETE FROM LANCAMENTO_CARTAO WHERE ID_LANCAMENTO = ?"));
    exclusao.setParam(0, id);
    exclusao.execute(transacao);
}

} // namespace financeiro
