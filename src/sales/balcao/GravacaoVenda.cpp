/*
 * Writes a counter sale to the database as one document: its closing, its quote or its deletion.
 * The session supplies the header dataset and the item lines; a write fills the header, marks the
 * lines, registers what must happen around the save and then runs it through GravacaoDocumento.
 * The registered checks and money rows use the save's own transaction, so a refusal thrown there
 * stops the whole document. After a successful closing or quote the stored number goes back into
 * the session, where later calls read it.
 */
#include "sales/balcao/GravacaoVenda.h"

#include "data/GravacaoDocumento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "sales/balcao/SessaoVenda.h"

#include <QMap>

namespace vendas {

using data::MovimentoFinanceiro;

namespace {

const QString kNumero = QStringLiteral("ID_CONTROLE");

fb::TransactionOptions leitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

// The header's codes and dates must name rows and fit the columns: the
// engine would take a code that names nothing and refuse a date it cannot
// hold only with its own words.
void conferirCabecalho(fb::Transaction &tx, const CabecalhoFechamento &c)
{
    // A sale with one payment form has codPagamento2 at 0, which names no form. Passing the first
    // code again keeps the lookup valid: forms 3 and 0 are checked as 3 and 3.
    const MovimentoFinanceiro::Cadastros cadastros = MovimentoFinanceiro::cadastrosExistem(
        tx, c.codigoCliente, c.codPagamento1, c.codPagamento2 != 0 ? c.codPagamento2 : c.codPagamento1);
    if (!cadastros.cliente)
        throw data::RecusaGravacao(QStringLiteral("Cliente não encontrado! Informe corretamente."));
    if (!cadastros.formasPagamento)
        throw data::RecusaGravacao(QStringLiteral("Forma de pagamento não encontrada! Informe corretamente."));
    if (!MovimentoFinanceiro::dataAceita(c.data)
        || (c.dataFinalizado.isValid() && !MovimentoFinanceiro::dataAceita(c.dataFinalizado.date())))
        throw data::RecusaGravacao(QStringLiteral("A data da venda é inválida! Informe corretamente."));
}

} // namespace

// MIN gives one row even when no customer has the name, and its value is then null. The null test
// is therefore what leaves the result empty; without it toInt() would turn the null into code 0.
std::optional<int> codigoClienteBalcao(fb::Connection &conexao)
{
    fb::Transaction transacao(conexao, leitura());
    fb::Statement consulta(transacao,
                           QStringLiteral("SELECT MIN(CODIGO_CLI) FROM CLIENTE WHERE NOME_CLI = 'CLIENTE BALCAO'"));
    fb::ResultSet linha = consulta.open(transacao);
    std::optional<int> codigo;
    if (linha.next() && !linha.isNull(0))
        codigo = linha.value(0).toInt();
    linha.close();
    transacao.commit();
    return codigo;
}

// Both references are kept, so the data module and the session must outlive this object.
GravacaoVenda::GravacaoVenda(TDados &dados, SessaoVenda &sessao)
    : m_dados(dados)
    , m_sessao(sessao)
{
}

// For a stored sale this throws when the header row is not open, because building a new row
// instead would store the sale a second time.
ds::ClientDataSet &GravacaoVenda::cabecalho()
{
    ds::ClientDataSet &venda = m_sessao.CabecalhoGravado();
    m_dados.ligarTratadores(venda);
    if (!m_sessao.NovaVenda) {
        if (!venda.isActive() || venda.isEmpty())
            throw ds::DataSetError(QStringLiteral("A venda gravada não está aberta."));
        return venda;
    }
    // A new sale: the row a failed attempt left pending is used again.
    if (!venda.isActive() || venda.isEmpty() || venda.rowState() != ds::RowState::Inserted) {
        venda.close();
        venda.setSql(SessaoVenda::sqlCabecalho());
        venda.setParam(kNumero, QVariant());
        // No sale has a null number: the header's fields without the query.
        venda.openEmpty();
        venda.append();
    }
    return venda;
}

// The attempts are copied before the result is looked at, so tentativas() also holds after a save
// that returned without success. The session's number changes only on Gravado; otherwise it keeps
// the one it had.
data::Gravacao GravacaoVenda::salvar(data::GravacaoDocumento &gravacao)
{
    const data::Gravacao resultado = gravacao.gravar();
    m_tentativas = gravacao.tentativasFeitas();
    if (resultado == data::Gravacao::Gravado)
        m_sessao.Cabecalho.NumeroVenda = m_sessao.CabecalhoGravado().fieldByName(kNumero).value().toLongLong();
    return resultado;
}

data::Gravacao GravacaoVenda::gravarFechamento(const Fechamento &fechamento)
{
    ds::ClientDataSet &venda = cabecalho();
    preencherCabecalho(venda, fechamento.cabecalho);
    ds::ClientDataSet &itens = m_sessao.ClienteItens();
    m_dados.ligarTratadores(itens);
    // Lines marked "S" are left out of the stock sums, here and in SessaoVenda::AbrirItens. A
    // quote that is now being closed has "S" in its lines, so every one is set again.
    itens.setInEveryRow(QStringLiteral("ORCAMENTO"), QStringLiteral("N"));

    const bool gravada = !m_sessao.NovaVenda;
    const bool finalizada = fechamento.cabecalho.status == QLatin1String("FINALIZADO");
    data::GravacaoDocumento gravacao(m_dados, venda);
    gravacao.itens(itens, {kNumero}, data::ModoItens::ExcluirEReinserir, QStringLiteral("ID_PRODUTO"));
    // The lambdas hold references to locals and to fechamento; they stay valid because salvar()
    // runs before this method returns.
    gravacao.antes([&](ds::UnitOfWork &unidade) {
        conferirCabecalho(unidade.transaction(), fechamento.cabecalho);
        conferirEstoque(unidade.transaction());
        return true;
    });
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        fb::Transaction &tx = unidade.transaction();
        // Read inside the hook, because a new sale has its stored number only once the header has
        // been inserted.
        const qint64 numero = venda.fieldByName(kNumero).value().toLongLong();
        const MovimentoFinanceiro movimento(MovimentoFinanceiro::Origem::Venda, numero);
        // Finishing again, or not finishing, replaces the money rows once.
        if (gravada)
            movimento.excluir(tx);
        if (!finalizada)
            return true;
        // The customer's row is shared by every sale of the day (the counter
        // customer above all): written only by the day's first.
        const QDate hoje = QDate::currentDate();
        // IS DISTINCT FROM also matches a null date, so a customer's first purchase is written;
        // with <> the comparison would be null and the row skipped.
        fb::Statement ultimaCompra(tx, QStringLiteral("UPDATE CLIENTE SET ULTCOMP_CLI = ? WHERE CODIGO_CLI = ? "
                                                      "AND ULTCOMP_CLI IS DISTINCT FROM ?"),
                                   fb::Preparation::Kept);
        ultimaCompra.setParam(0, hoje);
        ultimaCompra.setParam(1, fechamento.cabecalho.codigoCliente);
        ultimaCompra.setParam(2, hoje);
        ultimaCompra.execute(tx);

        // The outer optional tells whether the account was looked up, the inner one whether there
        // is one. Two cash payments thus cost one query, even when no account is found.
        std::optional<std::optional<int>> contaCaixa;
        for (const PagamentoFechamento &p : fechamento.pagamentos) {
            switch (p.destino) {
            case PagamentoFechamento::Destino::Nada:
                break;
            case PagamentoFechamento::Destino::Caixa:
                if (!contaCaixa)
                    contaCaixa = MovimentoFinanceiro::contaCaixaVenda(tx);
                if (*contaCaixa)
                    movimento.lancarCaixa(tx, {fechamento.cabecalho.data, p.codPagamento, **contaCaixa, p.valor, 0});
                break;
            case PagamentoFechamento::Destino::Parcelas: {
                // The plan finances exactly this payment's amount.
                data::MovimentoFinanceiro::Plano plano = p.plano;
                // Set on a copy, so the caller's plan is unchanged if the save runs again.
                plano.valor = p.valor;
                movimento.gravarParcelas(tx, plano);
                break;
            }
            }
        }
        return true;
    });
    return salvar(gravacao);
}

// Quantities are summed per product before the comparison: two lines of 3 would each fit a balance
// of 5, but together they need 6.
void GravacaoVenda::conferirEstoque(fb::Transaction &tx) const
{
    const ConfiguracaoVenda &config = m_sessao.Config;
    if (!config.bloqueiaEstoque || config.vendaRapida)
        return;
    // What each product's lines take, less what this sale's stored items
    // already took (deleted and inserted again, their stock comes back).
    const ds::ClientDataSet &itens = m_sessao.ClienteItens();
    const int campoProduto = itens.fieldByName(QStringLiteral("ID_PRODUTO")).index();
    const int campoQuantidade = itens.fieldByName(QStringLiteral("QUANTIDADE")).index();
    QMap<QString, Money> linhas;
    for (int row = 0; row < itens.recordCount(); ++row) {
        const QVariant produto = itens.valueAt(row, campoProduto);
        if (!produto.isNull())
            linhas[produto.toString()] += ds::moneyOf(itens.valueAt(row, campoQuantidade));
    }
    // A new sale has no stored items and its session number is only provisional, so 0 is used
    // instead of a number another sale may have taken.
    const qint64 numero = m_sessao.NovaVenda ? 0 : m_sessao.Cabecalho.NumeroVenda;
    // The product rows are locked by now: the balance read is the one every
    // other workstation's closing has left, and no other can change it first.
    fb::Statement saldo(tx,
                        QStringLiteral("SELECT P.ESTOQUE_CONTABIL, (SELECT SUM(I.QUANTIDADE) FROM ITEM_VENDA I WHERE "
                                       "I.ID_CONTROLE = ? AND I.ID_PRODUTO = P.ID_PRODUTO AND COALESCE(I.ORCAMENTO, "
                                       "'N') <> 'S') FROM PRODUTO P WHERE P.ID_PRODUTO = ?"),
                        fb::Preparation::Kept);
    for (auto it = linhas.cbegin(); it != linhas.cend(); ++it) {
        saldo.setParam(0, numero);
        saldo.setParam(1, it.key());
        fb::ResultSet linha = saldo.open(tx);
        if (!linha.next())
            continue;
        const Money disponivel = ds::moneyOf(linha.value(0));
        const Money gravada = ds::moneyOf(linha.value(1));
        linha.close();
        // With 3 stored and 5 on screen the sale needs 2 more, and a balance of 1 refuses it.
        // Cutting 3 down to 2 needs -1 and passes, even when the balance is below zero.
        const Money necessaria = it.value() - gravada;
        if (necessaria > Money() && necessaria > disponivel)
            throw data::RecusaGravacao(QString::fromUtf8(kMsgEstoqueBloqueado));
    }
}

// The header comes from the session alone, and no hook is registered: a quote takes no stock and
// creates no money rows.
data::Gravacao GravacaoVenda::gravarOrcamento()
{
    CabecalhoFechamento c;
    c.idUsuario = m_sessao.IdUsuarioVenda;
    c.idUsuarioAltera = m_sessao.IdUsuarioAltera;
    bool numero = false;
    c.codigoCliente = m_sessao.CodigoCliente.trimmed().toInt(&numero);
    if (!numero) {
        // A quote needs a customer; the counter's walk-in customer when none was chosen.
        c.codigoCliente = codigoClienteBalcao(m_dados.Conexao).value_or(0);
    }
    c.data = m_sessao.Cabecalho.Data;
    c.hora = m_sessao.Cabecalho.Hora;
    c.total = m_sessao.TotalVenda;
    c.codPagamento1 = 1;
    c.codPagamento2 = 0;
    c.status = QStringLiteral("ORÇAMENTO");
    ds::ClientDataSet &venda = cabecalho();
    preencherCabecalho(venda, c);
    if (c.codigoCliente == 0)
        venda.fieldByName(QStringLiteral("CODIGO_CLI")).clear(); // refused as a required field
    venda.fieldByName(QStringLiteral("COD_PAGAMENTO2")).clear();
    ds::ClientDataSet &itens = m_sessao.ClienteItens();
    m_dados.ligarTratadores(itens);
    itens.setInEveryRow(QStringLiteral("ORCAMENTO"), QStringLiteral("S"));

    data::GravacaoDocumento gravacao(m_dados, venda);
    gravacao.itens(itens, {kNumero}, data::ModoItens::ExcluirEReinserir, QStringLiteral("ID_PRODUTO"));
    return salvar(gravacao);
}

data::Gravacao GravacaoVenda::excluirVenda()
{
    ds::ClientDataSet &venda = m_sessao.CabecalhoGravado();
    // A header another workstation changed or deleted meanwhile is refused
    // and reported like any other save.
    m_dados.ligarTratadores(venda);
    // Taken before the delete and captured by value, so the hook does not depend on a header row
    // that is being removed.
    const qint64 numero = venda.fieldByName(kNumero).value().toLongLong();
    data::GravacaoDocumento exclusao(m_dados, venda);
    exclusao.itens(m_sessao.ClienteItens(), {kNumero}, data::ModoItens::ExcluirEReinserir,
                   QStringLiteral("ID_PRODUTO"));
    exclusao.depois([numero](ds::UnitOfWork &unidade) {
        MovimentoFinanceiro(MovimentoFinanceiro::Origem::Venda, numero).excluir(unidade.transaction());
        return true;
    });
    // salvar() is not used here, as it would copy the number of the deleted sale into the session.
    const data::Gravacao resultado = exclusao.excluir();
    m_tentativas = exclusao.tentativasFeitas();
    return resultado;
}

int GravacaoVenda::parcelasRecebidas() const
{
    // NovaVenda is tested as well as the number, because SessaoVenda::iniciar gives a sale a
    // number before it is stored.
    if (m_sessao.NovaVenda || m_sessao.Cabecalho.NumeroVenda == 0)
        return 0;
    fb::Transaction transacao(m_dados.Conexao, leitura());
    const int recebidas =
        MovimentoFinanceiro(MovimentoFinanceiro::Origem::Venda, m_sessao.Cabecalho.NumeroVenda).quitados(transacao);
    transacao.commit();
    return recebidas;
}

} // namespace vendas
