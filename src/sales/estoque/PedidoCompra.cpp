/*
 * Loads, saves and deletes one purchase order, with the header dataset and key supplied by the
 * DocumentoGravado base and the items held in a list in memory. The issue date is the only header
 * value that passes in or out. gravar posts the header and writes the item rows before
 * gravarDocumento stores both.
 */
#include "sales/estoque/PedidoCompra.h"

#include "kit/documento/GravacaoComItens.h"
#include "platform/dataset/ColumnMap.h"

namespace vendas {

namespace {

const QString kIdPedido = QStringLiteral("ID_PEDIDO");

// Descriptions and supplier names are cut to their columns when written.
const ds::ColumnMap<ItemPedido> &mapaItem()
{
    // carregar reads rows through this map and gravar writes them through it, so each name must be
    // a column of ITEM_PEDIDO, which the select * there supplies.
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
    : DocumentoGravado(dados, {QStringLiteral("PEDIDO"), kIdPedido, QStringLiteral("ITEM_PEDIDO"), {}})
{
}

void PedidoCompra::novo()
{
    fechar();
    abrirCabecalho(QVariant());
}

void PedidoCompra::fechar()
{
    fecharDocumento();
    m_lista.limpar();
}

// fechar runs before the look-up, so an order that is not found leaves an empty list. emissao may
// be null, and is left untouched when the result is false.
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
    // Product and supplier texts come from the item row itself, with no join, so a later renaming
    // does not change a stored order. The list takes the query's order: for one supplier, items
    // entered as "B", "A" come back as "A", "B".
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
    editarCabecalho();
    // An invalid date is handed over as an empty QVariant, so the field receives NULL and not an
    // unusable date.
    m_cabecalho.fieldByName(QStringLiteral("DATA_EMISSAO")).setValue(emissao.isValid() ? QVariant(emissao) : QVariant());
    if (!m_cabecalho.post())
        return data::Gravacao::Corrigir;
    if (!escreverItens(m_lista, mapaItem()))
        return data::Gravacao::Corrigir;
    // Orders move no stock: no product is locked.
    return gravarDocumento(itensRecusados).gravacao;
}

data::Gravacao PedidoCompra::excluir()
{
    return excluirDocumento();
}

} // namespace vendas
