/*
 * Writes and deletes rows of the cash table CAIXA inside a transaction the caller owns; nothing
 * here commits. lancar() looks the account up through conta(), checks its type against the one
 * tipoDe() requires for the title, and inserts the row on the credit or debit side.
 * excluirBaixas() deletes the rows tied to a title.
 */
#include "data/LancamentosCaixa.h"

#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace data {

QString LancamentosCaixa::tipoDe(Titulo titulo)
{
    switch (titulo) {
    case Titulo::Receber:
        return QStringLiteral("R");
    case Titulo::Pagar:
        return QStringLiteral("D");
    case Titulo::Nenhum:
        break;
    }
    // Empty means no particular type is required, so lancar() accepts any account it finds.
    return {};
}

std::optional<int> LancamentosCaixa::codigoPagamento(const QString &textoForma)
{
    // "3 - Cartão" gives 3 and "12" gives 12. "-3" gives nothing, because the text before its dash
    // is empty.
    const qsizetype traco = textoForma.indexOf(QLatin1Char('-'));
    const QString codigo = (traco < 0 ? textoForma : textoForma.left(traco)).trimmed();
    bool ok = false;
    const int n = codigo.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<LancamentosCaixa::Conta> LancamentosCaixa::conta(fb::Transaction &transacao, const QString &codConta)
{
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT FIRST 1 ID_PLANO_CONTA, DESCRICAO_PLANO, TIPO_CONTA FROM PLANO_CONTA "
                                          "WHERE COD_CONTA = ? ORDER BY ID_PLANO_CONTA"),
                           fb::Preparation::Kept);
    // If several accounts share a code, the one with the lowest ID_PLANO_CONTA is used.
    consulta.setParam(0, codConta.trimmed());
    fb::ResultSet linha = consulta.open(transacao);
    if (!linha.next())
        return std::nullopt;
    Conta c;
    c.id = linha.value(0).toInt();
    c.descricao = linha.value(1).toString();
    // Trimmed because lancar() compares the type exactly, and padding blanks would make a valid
    // account fail.
    c.tipo = linha.value(2).toString().trimmed();
    return c;
}

int LancamentosCaixa::lancar(fb::Transaction &transacao, const Lancamento &lancamento)
{
    const std::optional<Conta> c = conta(transacao, lancamento.codConta);
    const QString exigido = tipoDe(lancamento.titulo);
    // Thrown before the insert. Within a step of GravacaoDocumento this rolls the whole document
    // back and shows the text.
    if (!c || (!exigido.isEmpty() && c->tipo != exigido))
        throw RecusaGravacao(QString::fromUtf8(kMsgContaNaoEncontrada));
    // The account's type, not the title, picks both the amount column and the title column, so the
    // two stay on the same side.
    const bool credito = LancamentosCaixa::credito(c->tipo);
    fb::Statement inserir(transacao,
                          QStringLiteral("INSERT INTO CAIXA (DESCRICAO, DATA, COD_PAGAMENTO, AUTOMATICO, ID_PLANO_CONTA, "
                                         "%1, %2) VALUES (?, ?, ?, 'N', ?, ?, ?) RETURNING ID")
                              .arg(credito ? QStringLiteral("CREDITO") : QStringLiteral("DEBITO"),
                                   credito ? QStringLiteral("ID_CONTA_RECEBER") : QStringLiteral("ID_CONTA_PAGAR")),
                          fb::Preparation::Kept);
    inserir.setParam(0, lancamento.descricao);
    inserir.setParam(1, lancamento.data);
    inserir.setParam(2, lancamento.codPagamento);
    inserir.setParam(3, c->id);
    inserir.setParam(4, ds::moneyValue(lancamento.valor));
    // An entry without a title stores NULL in the title column, so excluirBaixas() cannot match it
    // by number.
    if (lancamento.titulo == Titulo::Nenhum)
        inserir.setParam(5, QVariant());
    else
        inserir.setParam(5, lancamento.numero);
    inserir.execute(transacao);
    // The key comes from RETURNING ID and can be read once execute() has run.
    return inserir.value(0).toInt();
}

int LancamentosCaixa::excluirBaixas(fb::Transaction &transacao, Titulo titulo, int numero)
{
    if (titulo == Titulo::Nenhum)
        return 0;
    const bool receber = titulo == Titulo::Receber;
    // Removes every matching row of the title, so a title settled in several payments loses them
    // all. Rows whose amount is zero or NULL stay.
    fb::Statement excluir(transacao,
                          receber ? QStringLiteral("DELETE FROM CAIXA WHERE CREDITO > 0 AND ID_CONTA_RECEBER = ?")
                                  : QStringLiteral("DELETE FROM CAIXA WHERE DEBITO > 0 AND ID_CONTA_PAGAR = ?"),
                          fb::Preparation::Kept);
    excluir.setParam(0, numero);
    // The number of rows deleted; 0 when the title had none.
    return int(excluir.execute(transacao));
}

} // namespace data
