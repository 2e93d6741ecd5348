/*
 * Carries titles between the Titulo struct and the tables of receivables and payables, through
 * client datasets as well as direct Firebird statements. The side given to the constructor selects
 * the table, column and cash-book names used by the methods. Those that take a transaction work
 * inside it and leave the commit to the caller, so a title and its cash-book rows are stored or
 * dropped together. Reading by either route ends in deValores, and the new balances of a joint
 * settlement come from TituloRules.
 */
#include "finance/Titulos.h"

#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/Latin1.h"

namespace financeiro {

namespace {

// The columns both tables share, OBSERVACAO aside.
const QStringList kColunas = {
    QStringLiteral("NR_DUPLICATA"),    QStringLiteral("DESCRICAO"),     QStringLiteral("DOCUMENTO"),
    QStringLiteral("PARCELA"),         QStringLiteral("DATA_LANCAMENTO"), QStringLiteral("DATA_VENCIMENTO"),
    QStringLiteral("DATA_PAG"),        QStringLiteral("DATA_ULTIMO_PAG"), QStringLiteral("VALOR"),
    QStringLiteral("VALOR_RESTANTE"),  QStringLiteral("VALOR_PAGO"),    QStringLiteral("TOTAL_PAGO"),
    QStringLiteral("JUROS"),           QStringLiteral("MULTA"),         QStringLiteral("DESCONTO"),
    QStringLiteral("VALOR_JUROS"),     QStringLiteral("TOTAL_JUROS"),   QStringLiteral("ATRAZO"),
    QStringLiteral("STATUS"),          QStringLiteral("SIT"),           QStringLiteral("NUMERO_PEDIDO"),
    QStringLiteral("COD_PAGAMENTO"),   QStringLiteral("DIAS"),          QStringLiteral("JUROS_PARCELA"),
};

QVariant dinheiro(Money m)
{
    return ds::moneyValue(m);
}

// An invalid QDate stands for "no date" in Titulo and has to reach the column as NULL.
QVariant dataOuNulo(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant inteiroOuNulo(const std::optional<int> &n)
{
    return n ? QVariant(*n) : QVariant();
}

// Empty text is stored as NULL. cancelarBaixa relies on this too, as an empty status must match a
// NULL column.
QVariant textoOuNulo(const QString &t)
{
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// The null test comes first because toInt() would turn a null into 0, and a missing instalment or
// party code could no longer be told from the number 0.
std::optional<int> inteiro(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toInt();
}

Money money(const QVariant &v)
{
    return ds::moneyOf(v);
}

// A title's row but the party's code, the instalment (kept when the title
// has none) and the fine (the payable's alone).
const ds::ColumnMap<Titulo> &mapaTitulo()
{
    // Built once, on first use, and shared by both sides, so a column that only one table has does
    // not belong here.
    static const auto mapa = ds::ColumnMap<Titulo>()
        .column(QStringLiteral("DESCRICAO"), &Titulo::descricao)
        .column(QStringLiteral("DOCUMENTO"), &Titulo::documento)
        .column(QStringLiteral("DATA_LANCAMENTO"), &Titulo::dataLancamento)
        .column(QStringLiteral("DATA_VENCIMENTO"), &Titulo::dataVencimento)
        .column(QStringLiteral("DATA_PAG"), &Titulo::dataPag)
        .column(QStringLiteral("DATA_ULTIMO_PAG"), &Titulo::dataUltimoPag)
        .column(QStringLiteral("VALOR"), &Titulo::valor)
        .column(QStringLiteral("VALOR_RESTANTE"), &Titulo::valorRestante)
        .column(QStringLiteral("VALOR_PAGO"), &Titulo::valorPago)
        .column(QStringLiteral("TOTAL_PAGO"), &Titulo::totalPago)
        .column(QStringLiteral("JUROS"), &Titulo::juros)
        .column(QStringLiteral("DESCONTO"), &Titulo::desconto)
        .column(QStringLiteral("VALOR_JUROS"), &Titulo::valorJuros)
        .column(QStringLiteral("TOTAL_JUROS"), &Titulo::totalJuros)
        .column(QStringLiteral("ATRAZO"), &Titulo::atrazo)
        .column(QStringLiteral("STATUS"), &Titulo::status)
        .column(QStringLiteral("OBSERVACAO"), &Titulo::observacao);
    return mapa;
}

} // namespace

Titulos::Titulos(Lado lado)
    : m_lado(lado)
{
}

// Names of tables and columns cannot be bound as SQL parameters, so they are put into the text
// with arg(). They come from the fixed literals in these functions; values go through parameters.
QString Titulos::tabela() const
{
    return m_lado == Lado::Receber ? QStringLiteral("CONTA_RECEBER") : QStringLiteral("CONTA_PAGAR");
}

// The title table and the party's table use the same column name for the code. nomeParte depends
// on that when it searches the party's table by this name.
QString Titulos::colunaParte() const
{
    return m_lado == Lado::Receber ? QStringLiteral("CODIGO_CLI") : QStringLiteral("CODIGO_FOR");
}

QString Titulos::tabelaParte() const
{
    return m_lado == Lado::Receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR");
}

QString Titulos::colunaNome() const
{
    return m_lado == Lado::Receber ? QStringLiteral("NOME_CLI") : QStringLiteral("NOME_FOR");
}

// The two tables number their titles separately, so a title number identifies cash-book rows only
// together with this type.
data::LancamentosCaixa::Titulo Titulos::tipoCaixa() const
{
    return m_lado == Lado::Receber ? data::LancamentosCaixa::Titulo::Receber : data::LancamentosCaixa::Titulo::Pagar;
}

QString Titulos::sqlTitulo() const
{
    return QStringLiteral("select * from %1 where NR_DUPLICATA = :NR_DUPLICATA").arg(tabela());
}

// NR_DUPLICATA is the title's key and is not null in a stored row, so this yields the table's
// columns without rows, which serves to start a new title.
QString Titulos::sqlVazio() const
{
    return QStringLiteral("select * from %1 where NR_DUPLICATA is null").arg(tabela());
}

// Conditions are joined as they stand: one containing "or" needs its own parentheses, and a name
// found in both joined tables needs its T. or F. prefix. `ordem` is appended unchanged, so it must
// begin with a space and bring its own "order by". OBSERVACAO is not selected, so a title taken
// from such a list has an empty note.
QString Titulos::sqlLista(const QStringList &condicoes, const QString &ordem) const
{
    QStringList colunas;
    for (const QString &c : kColunas)
        colunas << QStringLiteral("T.") + c;
    colunas << QStringLiteral("T.") + colunaParte();
    QString sql;
    if (m_lado == Lado::Receber) {
        colunas << QStringLiteral("T.NUM_OS");
        sql = QStringLiteral("select %1 from CONTA_RECEBER T").arg(colunas.join(QStringLiteral(", ")));
    } else {
        // The left join keeps payables whose supplier is missing; their NOME_FOR is null.
        colunas << QStringLiteral("F.NOME_FOR");
        sql = QStringLiteral("select %1 from CONTA_PAGAR T left join FORNECEDOR F on F.CODIGO_FOR = T.CODIGO_FOR")
                  .arg(colunas.join(QStringLiteral(", ")));
    }
    // Without conditions the whole table is listed.
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    return sql + ordem;
}

// A column the dataset lacks reads as empty instead of failing, which lets the same mapping serve
// both the full row and the shorter list row.
Titulo Titulos::deLinha(const ds::ClientDataSet &linha) const
{
    return deValores([&](const char *coluna) -> QVariant {
        const ds::Field *f = linha.findField(QString::fromLatin1(coluna));
        return f ? f->value() : QVariant();
    });
}

// The source is a function from column name to value, so datasets and query results share one
// mapping. It must answer with an empty QVariant for a column it does not have; that becomes
// nullopt, a null date, zero or empty text.
Titulo Titulos::deValores(const std::function<QVariant(const char *)> &valor) const
{
    Titulo t;
    t.numero = inteiro(valor("NR_DUPLICATA"));
    // Only the column of this side is asked for; the other table's code column does not exist in
    // the row.
    t.codigo = inteiro(m_lado == Lado::Receber ? valor("CODIGO_CLI") : valor("CODIGO_FOR"));
    t.descricao = valor("DESCRICAO").toString();
    t.documento = valor("DOCUMENTO").toString();
    t.parcela = inteiro(valor("PARCELA"));
    t.dataLancamento = valor("DATA_LANCAMENTO").toDate();
    t.dataVencimento = valor("DATA_VENCIMENTO").toDate();
    t.dataPag = valor("DATA_PAG").toDate();
    t.dataUltimoPag = valor("DATA_ULTIMO_PAG").toDate();
    t.valor = money(valor("VALOR"));
    t.valorRestante = money(valor("VALOR_RESTANTE"));
    t.valorPago = money(valor("VALOR_PAGO"));
    t.totalPago = money(valor("TOTAL_PAGO"));
    t.juros = money(valor("JUROS"));
    t.multa = money(valor("MULTA"));
    t.desconto = money(valor("DESCONTO"));
    t.valorJuros = money(valor("VALOR_JUROS"));
    t.totalJuros = money(valor("TOTAL_JUROS"));
    t.atrazo = inteiro(valor("ATRAZO"));
    // The status is compared with "N", "P" and "S" exactly, so padding blanks would make a title
    // match none of them. A null status becomes empty text, which is none of the three either.
    t.status = valor("STATUS").toString().trimmed();
    const QVariant obs = valor("OBSERVACAO");
    // The note may arrive as raw bytes or as text. Bytes are Latin-1, the form in which inserir
    // writes a payable's note; a plain toString() would read them as UTF-8 and spoil accented
    // letters.
    t.observacao = obs.metaType().id() == QMetaType::QByteArray ? qel::latin1::decode(obs.toByteArray())
                                                                 : obs.toString();
    return t;
}

// Writes the mapped columns whether or not they changed, so `t` must be a complete title, normally
// the one read and then passed through TituloRules; a half-filled one would blank the rest.
// NR_DUPLICATA is left alone, as the number is the database's.
void Titulos::paraLinha(const Titulo &t, ds::ClientDataSet &linha) const
{
    mapaTitulo().write(t, linha);
    linha.fieldByName(colunaParte()).setValue(inteiroOuNulo(t.codigo));
    // An empty instalment leaves the column as it is, rather than setting it to null.
    if (t.parcela)
        linha.fieldByName(QStringLiteral("PARCELA")).setValue(*t.parcela);
    if (m_lado == Lado::Pagar)
        linha.fieldByName(QStringLiteral("MULTA")).setValue(t.multa);
}

// Gives nullopt when no title has this number. Because it reads inside the caller's transaction,
// it also sees changes made earlier in that transaction.
std::optional<Titulo> Titulos::ler(fb::Transaction &transacao, int numero) const
{
    fb::Statement consulta(transacao, QStringLiteral("SELECT * FROM %1 WHERE NR_DUPLICATA = ?").arg(tabela()),
                           fb::Preparation::Kept);
    consulta.setParam(0, numero);
    fb::ResultSet linha = consulta.open(transacao);
    if (!linha.next())
        return std::nullopt;
    return deValores([&](const char *coluna) -> QVariant {
        // The same rule as in deLinha: a column missing from the result counts as empty.
        const QString nome = QString::fromLatin1(coluna);
        return linha.indexOf(nome) < 0 ? QVariant() : linha.value(nome);
    });
}

// Stores only what a new title has; the payment columns are not named and take the table's
// defaults. Balance and status are written as given, so the title should have gone through
// TituloRules::novo or an equivalent before.
int Titulos::inserir(fb::Transaction &transacao, const Titulo &t) const
{
    const QString parte = colunaParte();
    fb::Statement inserir(
        transacao,
        QStringLiteral("INSERT INTO %1 (%2, DESCRICAO, DOCUMENTO, PARCELA, DATA_LANCAMENTO, DATA_VENCIMENTO, VALOR, "
                       "VALOR_RESTANTE, STATUS, OBSERVACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING NR_DUPLICATA")
            .arg(tabela(), parte),
        fb::Preparation::Kept);
    // The parameters are positional and follow the column list above; adding a column means
    // renumbering those behind it.
    inserir.setParam(0, inteiroOuNulo(t.codigo));
    inserir.setParam(1, textoOuNulo(t.descricao));
    inserir.setParam(2, textoOuNulo(t.documento));
    inserir.setParam(3, inteiroOuNulo(t.parcela));
    inserir.setParam(4, dataOuNulo(t.dataLancamento));
    inserir.setParam(5, dataOuNulo(t.dataVencimento));
    inserir.setParam(6, dinheiro(t.valor));
    inserir.setParam(7, dinheiro(t.valorRestante));
    inserir.setParam(8, t.status);
    // An empty note is stored as NULL. The payable's goes in as Latin-1 bytes and the receivable's
    // as text; deValores reads both forms back.
    if (t.observacao.isEmpty())
        inserir.setParam(9, QVariant());
    else if (m_lado == Lado::Pagar)
        inserir.setParam(9, qel::latin1::encode(t.observacao));
    else
        inserir.setParam(9, t.observacao);
    inserir.execute(transacao);
    // RETURNING hands back the number the database assigned to the new row.
    return inserir.value(0).toInt();
}

// nullopt means that no party has this code; a party whose name is null gives empty text instead,
// so callers can tell the two apart.
std::optional<QString> Titulos::nomeParte(fb::Transaction &transacao, int codigo) const
{
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(colunaNome(), tabelaParte(), colunaParte()),
                           fb::Preparation::Kept);
    consulta.setParam(0, codigo);
    fb::ResultSet linha = consulta.open(transacao);
    if (!linha.next())
        return std::nullopt;
    return linha.value(0).toString();
}

// Returns true once the title is reopened and false when it has no number or no longer exists; it
// throws when the stored row differs from the listed one. The guarded update runs before any cash
// row is deleted, so a refusal leaves the cash book untouched.
bool Titulos::cancelarBaixa(fb::Transaction &transacao, const Titulo &listado) const
{
    if (!listado.numero)
        return false;
    const int numero = *listado.numero;
    // Balances as the list read them: a settlement stored meanwhile by
    // another workstation is not undone unseen.
    fb::Statement reabrir(
        transacao,
        QStringLiteral("UPDATE %1 SET JUROS = 0, MULTA = 0, DESCONTO = 0, VALOR_JUROS = 0, TOTAL_JUROS = 0, ATRAZO = 0, "
                       "VALOR_PAGO = 0, TOTAL_PAGO = 0, DATA_ULTIMO_PAG = NULL, DATA_PAG = NULL, "
                       "VALOR_RESTANTE = VALOR, STATUS = 'N' WHERE NR_DUPLICATA = ? AND STATUS IS NOT DISTINCT FROM ? "
                       "AND ABS(COALESCE(VALOR_RESTANTE, 0) - ?) < 0.00005 AND ABS(COALESCE(TOTAL_PAGO, 0) - ?) < 0.00005")
            .arg(tabela()),
        fb::Preparation::Kept);
    reabrir.setParam(0, numero);
    // IS NOT DISTINCT FROM treats two nulls as equal, so a title listed with an empty status still
    // matches its NULL column.
    reabrir.setParam(1, textoOuNulo(listado.status));
    // Money has four decimals, so half of its smallest step serves as tolerance: a stored 150.0000
    // matches a listed 150.0000 despite floating-point noise, while 150.0001 does not. COALESCE
    // mirrors the reading side, where a null amount is zero.
    reabrir.setParam(2, dinheiro(listado.valorRestante));
    reabrir.setParam(3, dinheiro(listado.totalPago));
    // No row updated can mean that the title is gone or that it was changed. The count separates
    // the two: 0 returns false, otherwise the refusal is thrown.
    if (reabrir.execute(transacao) == 0) {
        fb::Statement existe(transacao,
                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NR_DUPLICATA = ?").arg(tabela()),
                             fb::Preparation::Kept);
        existe.setParam(0, numero);
        fb::ResultSet linha = existe.open(transacao);
        if (linha.next() && linha.value(0).toInt() == 0)
            return false;
        throw data::RecusaGravacao(QString::fromUtf8(data::kMsgAlteradoPorOutro));
    }
    // Type and number together pick the cash rows posted for this title's settlements.
    data::LancamentosCaixa::excluirBaixas(transacao, tipoCaixa(), numero);
    if (m_lado == Lado::Receber) {
        // A title the instalment plan stored as received at once has the
        // plan's credit of its instalment, which names the sale or order,
        // not the title.
        fb::Statement origem(transacao,
                             QStringLiteral("SELECT NUMERO_PEDIDO, NUM_OS, PARCELA FROM CONTA_RECEBER WHERE NR_DUPLICATA = ?"),
                             fb::Preparation::Kept);
        origem.setParam(0, numero);
        fb::ResultSet linha = origem.open(transacao);
        // The credit is found by sale or order plus instalment, so without PARCELA there is
        // nothing to look for. A sale number takes precedence over an order number; a title with
        // neither has no such credit to remove.
        if (linha.next() && !linha.value(2).isNull()) {
            const int parcela = linha.value(2).toInt();
            if (!linha.value(0).isNull())
                data::MovimentoFinanceiro(data::MovimentoFinanceiro::Origem::Venda, linha.value(0).toLongLong())
                    .excluirCreditoParcela(transacao, parcela);
            else if (!linha.value(1).isNull())
                data::MovimentoFinanceiro(data::MovimentoFinanceiro::Origem::OrdemServico, linha.value(1).toLongLong())
                    .excluirCreditoParcela(transacao, parcela);
        }
    }
    return true;
}

// Numbers in `baixados` were settled in full or in part, and those in `ignorados` were not found
// or already settled. Items without a positive amount appear in neither list.
ResultadoBaixa Titulos::baixarVarias(fb::Transaction &transacao, const std::vector<ItemBaixa> &itens,
                                     const QDate &data, int idConta, int codPagamento) const
{
    QString codConta;
    {
        // The account's code is needed for each cash row. It is fetched before the loop so that an
        // unknown account is refused before any title has been changed.
        fb::Statement conta(transacao, QStringLiteral("SELECT COD_CONTA FROM PLANO_CONTA WHERE ID_PLANO_CONTA = ?"));
        conta.setParam(0, idConta);
        fb::ResultSet linha = conta.open(transacao);
        if (!linha.next())
            throw data::RecusaGravacao(QString::fromUtf8(data::kMsgContaNaoEncontrada));
        codConta = linha.value(0).toString();
    }
    // Prepared once and run for each item with new parameters. The zeros written in the text
    // repeat those TituloRules::baixarVarias sets in the struct; a change to one needs the other.
    fb::Statement gravar(transacao,
                         QStringLiteral("UPDATE %1 SET JUROS = 0, DESCONTO = 0, VALOR_JUROS = 0, ATRAZO = 0, "
                                        "DATA_ULTIMO_PAG = ?, DATA_PAG = ?, VALOR_PAGO = ?, TOTAL_PAGO = ?, "
                                        "VALOR_RESTANTE = ?, STATUS = ? WHERE NR_DUPLICATA = ?")
                             .arg(tabela()),
                         fb::Preparation::Kept);
    ResultadoBaixa resultado;
    for (const ItemBaixa &item : itens) {
        if (!(item.valor > Money()))
            continue;
        // The title is read again here, so the new balance builds on the stored one and not on
        // what a list showed. It also makes a repeated number work: with 300.00 owed, items of
        // 200.00 and 150.00 leave 100.00 as "P" and then settle it, with 350.00 added to
        // TOTAL_PAGO.
        const std::optional<Titulo> lido = ler(transacao, item.numero);
        if (!lido || TituloRules::pago(*lido)) {
            resultado.ignorados.push_back(item.numero);
            continue;
        }
        const Titulo b = TituloRules::baixarVarias(*lido, item.valor, data);
        gravar.setParam(0, data);
        gravar.setParam(1, data);
        gravar.setParam(2, dinheiro(b.valorPago));
        gravar.setParam(3, dinheiro(b.totalPago));
        gravar.setParam(4, dinheiro(b.valorRestante));
        gravar.setParam(5, b.status);
        gravar.setParam(6, item.numero);
        gravar.execute(transacao);
        // The cash row takes the amount as entered, even where it exceeds the balance, and so
        // agrees with what VALOR_PAGO records. Sharing the transaction, it cannot remain without
        // the title's update.
        data::LancamentosCaixa::lancar(transacao, {data, item.descricao, codConta, codPagamento, item.valor,
                                                   tipoCaixa(), item.numero});
        resultado.baixados.push_back(item.numero);
    }
    return resultado;
}

// Deletes the title whatever its status and issues no delete for its cash-book rows; a caller that
// wants conditions must check them first. False means there was no such title.
bool Titulos::excluir(fb::Transaction &transacao, int numero) const
{
    fb::Statement apagar(transacao, QStringLiteral("DELETE FROM %1 WHERE NR_DUPLICATA = ?").arg(tabela()));
    apagar.setParam(0, numero);
    return apagar.execute(transacao) > 0;
}

} // namespace financeiro
