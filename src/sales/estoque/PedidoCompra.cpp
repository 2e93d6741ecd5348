#include "sales/estoque/PedidoCompra.h"

#include "kit/documento/GravacaoComItens.h"
#include "platform/dataset/ColumnMap.h"

namespace vendas {

namespace {

const QString kIdPedido = QStringLiteral("ID_PEDIDO");

// Descriptions and supplier names are cut to their columns when written.
const ds::ColumnMap<ItemPedido> &mapaItem()
{
    static const auto mapa = ds::ColumnMap<ItemPedido>()
        .column(QStringLiteral("ID_PRODUTO"), &ItemPedido::idProduto)
        .column(QStringLiteral("CODIGO_EXTERNO"), &ItemPedido::codigoExterno)
        .column(QStringLiteral("DESCRICAO_PRODUTO"), &ItemPedido::descricao, {.width = kTamanhoDescricaoPedido})
        .column(QStringLiteral("QUANTIDADE"), &ItemPedido::quantidade)
        .column(QStringLiteral("PRECO_UNITARIO"), &ItemPedido::precoUnitario)
        .column(QStringLiteral("ID_FORNECEDOR"), &ItemPedido::idFornecedor)
        .column(QStringLiteral("NOME_FORNECEDOR"), &ItemPedido::nomeFornecedor, {.width = kTamanhoNomeFornecedorPedido});
    return mapa;
}

} // namespace

PedidoCompra::PedidoCompra(TDados &dados)
    : m_dados(dados)
    , m_cabecalho(dados.Conexao)
    , m_itensGravar(dados.Conexao)
{
    dados.ligarTratadores(m_cabecalho);
    dados.ligarTratadores(m_itensGravar);
}

PedidoCompra::~PedidoCompra() = default;

void PedidoCompra::abrirCabecalho(const QVariant &id)
{
    m_cabecalho.close();
    m_cabecalho.setSql(QStringLiteral("select * from PEDIDO where ID_PEDIDO = :ID"));
    m_cabecalho.setParam(QStringLiteral("ID"), id);
    m_cabecalho.open();
}

void PedidoCompra::novo()
{
    fechar();
    abrirCabecalho(QVariant());
}

void PedidoCompra::fechar()
{
    m_cabecalho.close();
    m_itensGravar.close();
    m_lista.limpar();
    m_id.reset();
}

bool PedidoCompra::carregar(int idPedido, QDate *emissao)
{
    fechar();
    abrirCabecalho(idPedido);
    if (m_cabecalho.isEmpty()) {
        m_cabecalho.close();
        return false;
    }
    if (emissao)
        *emissao = m_cabecalho.fieldByName(QStringLiteral("DATA_EMISSAO")).asDate();
    ds::ClientDataSet itens(m_dados.Conexao);
    itens.setSql(QStringLiteral("select * from ITEM_PEDIDO where ID_PEDIDO = :ID "
                                "order by NOME_FORNECEDOR, DESCRICAO_PRODUTO"));
    itens.setParam(QStringLiteral("ID"), idPedido);
    itens.open();
    const ds::ColumnMap<ItemPedido> &mapa = mapaItem();
    for (itens.first(); !itens.eof(); itens.next())
        m_lista.adicionar(mapa.load(itens));
    m_id = idPedido;
    return true;
}

data::Gravacao PedidoCompra::gravar(const QDate &emissao, bool *itensRecusados)
{
    if (itensRecusados)
        *itensRecusados = false;
    if (!m_cabecalho.isActive())
        abrirCabecalho(m_id ? QVariant(*m_id) : QVariant());
    if (!m_id && m_cabecalho.isEmpty())
        m_cabecalho.append();
    else
        m_cabecalho.edit();
    m_cabecalho.fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(emissao.isValid() ? QVariant(emissao) : QVariant());
    if (!m_cabecalho.post())
        return data::Gravacao::Corrigir;

    m_itensGravar.close();
    // The row shape without reading the table (a false condition still scans it).
    m_itensGravar.setSql(QStringLiteral("select first 0 * from ITEM_PEDIDO"));
    m_itensGravar.openEmpty();
    for (int i = 0; i < m_lista.tamanho(); ++i) {
        const ItemPedido &item = m_lista.at(i);
        m_itensGravar.append();
        mapaItem().write(item, m_itensGravar);
        if (!m_itensGravar.post())
            return data::Gravacao::Corrigir;
    }

    // Orders move no stock: no product is locked.
    const documento::ResultadoGravacao resultado = documento::gravarComItens(m_dados, m_cabecalho, m_itensGravar, kIdPedido, m_id, {});
    if (itensRecusados)
        *itensRecusados = resultado.itensRecusados;
    if (resultado.gravacao == data::Gravacao::Gravado)
        m_id = m_cabecalho.fieldByName(kIdPedido).asInteger();
    return resultado.gravacao;
}

data::Gravacao PedidoCompra::excluir()
{
    if (!m_id)
        return data::Gravacao::Corrigir;
    return documento::excluirCabecalho(m_dados, m_cabecalho);
}

} // namespace vendas
