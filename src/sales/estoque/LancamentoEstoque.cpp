/*
 * Loads, saves and deletes one stock document through the DocumentoGravado base, which supplies
 * the header dataset and the key, while the item list is kept here in memory. novo and carregar
 * both start with fechar, so no item of the previous document carries over. gravar posts the
 * header, turns the list into item rows and then has gravarDocumento store them. m_novo follows
 * the document through these calls and decides the NOVO mark on the item rows.
 */
#include "sales/estoque/LancamentoEstoque.h"

#include "kit/documento/GravacaoComItens.h"
#include "platform/dataset/ColumnMap.h"

namespace vendas {

namespace {

const QString kIdEstoque = QStringLiteral("ID_ESTOQUE");

// One map serves both directions: carregar fills the struct from the row and gravar writes it
// back. TIPO_LANC has no member in the struct; each save writes it as "N".
const ds::ColumnMap<CabecalhoEstoque> &mapaCabecalho()
{
    static const auto mapa = ds::ColumnMap<CabecalhoEstoque>()
        .column(QStringLiteral("NUM_NOTA"), &CabecalhoEstoque::numNota)
        .column(QStringLiteral("DATA"), &CabecalhoEstoque::data)
        .column(QStringLiteral("CODIGO_FOR"), &CabecalhoEstoque::codigoFor)
        .column(QStringLiteral("TIPO_ESTOQUE"), &CabecalhoEstoque::tipoEstoque)
        .written(QStringLiteral("TIPO_LANC"), [](const CabecalhoEstoque &) { return QStringLiteral("N"); })
        .column(QStringLiteral("CODIGO_CLA"), &CabecalhoEstoque::codigoCla)
        .column(QStringLiteral("COD_PAGAMENTO"), &CabecalhoEstoque::codPagamento)
        .column(QStringLiteral("OBSERVACAO"), &CabecalhoEstoque::observacao);
    return mapa;
}

// The product's reference, description and group come from the product
// when loaded; an item row keeps only the product's code.
const ds::ColumnMap<ItemEstoque> &mapaItem()
{
    // These names must match the columns that carregar selects, where DESCRICAO is the group's
    // text and DESCRICAO_PRODUTO the product's.
    static const auto mapa = ds::ColumnMap<ItemEstoque>()
        .column(QStringLiteral("ID_PRODUTO"), &ItemEstoque::idProduto)
        .loaded(QStringLiteral("REFERENCIA"), &ItemEstoque::referencia)
        .loaded(QStringLiteral("DESCRICAO_PRODUTO"), &ItemEstoque::descricao)
        .loaded(QStringLiteral("DESCRICAO"), &ItemEstoque::grupo)
        .column(QStringLiteral("QUANTIDADE"), &ItemEstoque::quantidade)
        .column(QStringLiteral("PRECO_UNITARIO"), &ItemEstoque::precoUnitario)
        .column(QStringLiteral("TIPO"), &ItemEstoque::tipo)
        .column(QStringLiteral("ENT_SAI"), &ItemEstoque::entSai);
    return mapa;
}

} // namespace

// A quantity equal to the balance passes: with 5 in stock, an exit of 5 gives false and one of
// 5.0001 gives true.
bool estoqueInsuficiente(bool saida, qel::Money estoqueContabil, qel::Money quantidade)
{
    return saida && estoqueContabil < quantidade;
}

LancamentoEstoque::LancamentoEstoque(TDados &dados)
    : DocumentoGravado(dados, {QStringLiteral("ESTOQUE_PRODUTO"), kIdEstoque, QStringLiteral("ITEM_ESTOQUE_PRODUTO"),
                               QStringLiteral("ID_PRODUTO")})
{
}

void LancamentoEstoque::novo()
{
    fechar();
    abrirCabecalho(QVariant());
}

// m_novo returns to true here, so novo need not set it, and a carregar that finds nothing leaves
// the object as if nothing had been loaded.
void LancamentoEstoque::fechar()
{
    fecharDocumento();
    m_lista.limpar();
    m_novo = true;
}

// The current document is dropped before the new key is looked up, so a false result means an
// empty list, not the former items. cabecalho may be null when the caller does not need the header
// values.
bool LancamentoEstoque::carregar(int idEstoque, CabecalhoEstoque *cabecalho)
{
    fechar();
    abrirCabecalho(idEstoque);
    if (m_cabecalho.isEmpty()) {
        m_cabecalho.close();
        return false;
    }
    if (cabecalho)
        mapaCabecalho().load(m_cabecalho, *cabecalho);
    // Left joins: an item whose product or group is gone stays in the list,
    // so saving again never drops it (and its stock) unseen.
    ds::ClientDataSet itens(m_dados.Conexao);
    itens.setSql(QStringLiteral(
        "select I.ID_PRODUTO, P.REFERENCIA, P.DESCRICAO_PRODUTO, G.DESCRICAO, I.QUANTIDADE, I.PRECO_UNITARIO, "
        "I.TIPO, I.ENT_SAI from ITEM_ESTOQUE_PRODUTO I "
        "left join PRODUTO P on P.ID_PRODUTO = I.ID_PRODUTO left join GRUPO G on G.COD_GRUPO = P.COD_GRUPO "
        "where I.ID_ESTOQUE = :ID"));
    itens.setParam(QStringLiteral("ID"), idEstoque);
    itens.open();
    const ds::ColumnMap<ItemEstoque> &mapa = mapaItem();
    for (itens.first(); !itens.eof(); itens.next())
        m_lista.adicionar(mapa.load(itens));
    // Reached only once all the items are in the list; from here on gravar marks the rows with
    // NOVO "N".
    m_novo = false;
    m_id = idEstoque;
    return true;
}

// The order matters: a header refused by post returns before any item row is written, and
// m_tentativas then stays 0. The flag behind itensRecusados is cleared first so that it cannot
// keep a value from an earlier call.
data::Gravacao LancamentoEstoque::gravar(const CabecalhoEstoque &cabecalho, bool *itensRecusados)
{
    m_tentativas = 0;
    if (itensRecusados)
        *itensRecusados = false;
    editarCabecalho();
    mapaCabecalho().write(cabecalho, m_cabecalho);
    if (!m_cabecalho.post())
        return data::Gravacao::Corrigir; // the data module said which field

    // A new document whose save is refused is still new, so the next try writes "S" again; "N"
    // starts only after a save that was stored.
    const QString novo = m_novo ? QStringLiteral("S") : QStringLiteral("N");
    if (!escreverItens(m_lista, mapaItem(),
                       [&novo](ds::ClientDataSet &linha) { linha.fieldByName(QStringLiteral("NOVO")).setValue(novo); }))
        return data::Gravacao::Corrigir;

    const documento::ResultadoGravacao resultado = gravarDocumento(itensRecusados);
    m_tentativas = resultado.tentativas;
    if (resultado.gravacao == data::Gravacao::Gravado)
        m_novo = false;
    return resultado.gravacao;
}

// The list and m_novo are left as they are; fechar, which novo and carregar also call, is what
// resets them.
data::Gravacao LancamentoEstoque::excluir()
{
    return excluirDocumento();
}

} // namespace vendas
