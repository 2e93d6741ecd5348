#include "sales/GravacaoVenda.h"

#include "data/GravacaoDocumento.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "sales/SessaoVenda.h"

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

} // namespace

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

GravacaoVenda::GravacaoVenda(TDados &dados, SessaoVenda &sessao)
    : m_dados(dados)
    , m_sessao(sessao)
{
}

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
        venda.open();
        venda.append();
    }
    return venda;
}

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
    itens.setInEveryRow(QStringLiteral("ORCAMENTO"), QStringLiteral("N"));

    const bool gravada = !m_sessao.NovaVenda;
    const bool finalizada = fechamento.cabecalho.status == QLatin1String("FINALIZADO");
    data::GravacaoDocumento gravacao(m_dados, venda);
    gravacao.itens(itens, {kNumero}, data::ModoItens::ExcluirEReinserir, QStringLiteral("ID_PRODUTO"));
    gravacao.depois([&](ds::UnitOfWork &unidade) {
        fb::Transaction &tx = unidade.transaction();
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
        fb::Statement ultimaCompra(tx, QStringLiteral("UPDATE CLIENTE SET ULTCOMP_CLI = ? WHERE CODIGO_CLI = ? "
                                                      "AND ULTCOMP_CLI IS DISTINCT FROM ?"),
                                   fb::Preparation::Kept);
        ultimaCompra.setParam(0, hoje);
        ultimaCompra.setParam(1, fechamento.cabecalho.codigoCliente);
        ultimaCompra.setParam(2, hoje);
        ultimaCompra.execute(tx);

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
            case PagamentoFechamento::Destino::Parcelas:
                movimento.gravarParcelas(tx, p.plano);
                break;
            }
        }
        return true;
    });
    return salvar(gravacao);
}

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
    const qint64 numero = venda.fieldByName(kNumero).value().toLongLong();
    data::GravacaoDocumento exclusao(m_dados, venda);
    exclusao.itens(m_sessao.ClienteItens(), {kNumero}, data::ModoItens::ExcluirEReinserir,
                   QStringLiteral("ID_PRODUTO"));
    exclusao.depois([numero](ds::UnitOfWork &unidade) {
        MovimentoFinanceiro(MovimentoFinanceiro::Origem::Venda, numero).excluir(unidade.transaction());
        return true;
    });
    const data::Gravacao resultado = exclusao.excluir();
    m_tentativas = exclusao.tentativasFeitas();
    return resultado;
}

int GravacaoVenda::parcelasRecebidas() const
{
    if (m_sessao.NovaVenda || m_sessao.Cabecalho.NumeroVenda == 0)
        return 0;
    fb::Transaction transacao(m_dados.Conexao, leitura());
    const int recebidas =
        MovimentoFinanceiro(MovimentoFinanceiro::Origem::Venda, m_sessao.Cabecalho.NumeroVenda).quitados(transacao);
    transacao.commit();
    return recebidas;
}

} // namespace vendas
