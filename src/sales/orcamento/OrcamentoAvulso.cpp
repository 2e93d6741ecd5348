/*
 * Keeps one quote or order in memory and stores it with its items. Callers open a document with
 * novo() or carregar(), change the list returned by itens() and hand the header to gravar(), which
 * writes through the same column maps that carregar() reads with. montarItem() turns typed entry
 * into an item or refuses it, without the database. The product and message look-ups are static,
 * independent of the open document, and share dados.ClienteApoio, so they close it before and
 * after use.
 */
#include "sales/orcamento/OrcamentoAvulso.h"

#include "kit/documento/ConsultasEstoque.h"
#include "kit/documento/GravacaoComItens.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

using qel::Money;

namespace vendas {

namespace {

const QString kIdOrcamento = QStringLiteral("ID_ORCAMENTO");
// Longer text is turned away by produtoPorDescricao() before it is bound.
constexpr int kTamanhoDescricaoProduto = 60; // PRODUTO.DESCRICAO_PRODUTO

// The header as the form keeps it; TOTAL_ORCAMENTO is the list's, written apart.
const ds::ColumnMap<CabecalhoOrcamento> &mapaCabecalho()
{
    // Built on first use and shared by carregar() and gravar(), so a column added here is both
    // read and written. The flag ties pedido true to "P" and false to "O".
    static const auto mapa = ds::ColumnMap<CabecalhoOrcamento>()
        .column(QStringLiteral("DATA_ORCAMENTO"), &CabecalhoOrcamento::data)
        .column(QStringLiteral("NOME_CLIENTE"), &CabecalhoOrcamento::nome)
        .column(QStringLiteral("ENDERECO_CLIENTE"), &CabecalhoOrcamento::endereco)
        .column(QStringLiteral("TELEFONE_CLIENTE"), &CabecalhoOrcamento::telefone)
        .column(QStringLiteral("CELULAR_CLIENTE"), &CabecalhoOrcamento::celular)
        .column(QStringLiteral("IDENTIDADE_CLIENTE"), &CabecalhoOrcamento::identidade)
        .column(QStringLiteral("CPF_CLIENTE"), &CabecalhoOrcamento::cpf)
        .column(QStringLiteral("DESCONTO_ORCAMENTO"), &CabecalhoOrcamento::desconto)
        .column(QStringLiteral("MENS_ORCAMENTO"), &CabecalhoOrcamento::mensagem)
        .column(QStringLiteral("TIPO_ORCAMENTO"), &CabecalhoOrcamento::pedido,
                ds::Flag{QStringLiteral("P"), QStringLiteral("O")});
    return mapa;
}

const ds::ColumnMap<ItemOrcamento> &mapaItem()
{
    // TOTAL_UNITARIO carries the total of the whole line: 3 units at 10 store 10 in VALOR_UNITARIO
    // and 30 in TOTAL_UNITARIO.
    static const auto mapa = ds::ColumnMap<ItemOrcamento>()
        .column(QStringLiteral("DESCRICAO_PROD"), &ItemOrcamento::descricao)
        .column(QStringLiteral("QUANTIDADE"), &ItemOrcamento::quantidade)
        .column(QStringLiteral("MEDIDA1"), &ItemOrcamento::medida1)
        .column(QStringLiteral("MEDIDA2"), &ItemOrcamento::medida2)
        .column(QStringLiteral("DESC_MEDIDA"), &ItemOrcamento::descMedida)
        .column(QStringLiteral("VALOR_UNITARIO"), &ItemOrcamento::valorUnitario)
        .column(QStringLiteral("TOTAL_UNITARIO"), &ItemOrcamento::valorTotal);
    return mapa;
}

// The first active product the query finds for its one parameter, in the
// support chain.
std::optional<ProdutoOrcamento> produtoAtivo(TDados &dados, const QString &condicao, const QString &valor)
{
    // condicao becomes part of the SQL, so it must be a constant that contains :VALOR; typed text
    // goes in through valor alone.
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(QStringLiteral("select ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA from PRODUTO where ")
                 + condicao + QStringLiteral(" and ATIVO = 'S' order by ID_PRODUTO"));
    apoio.setParam(QStringLiteral("VALOR"), valor);
    apoio.open();
    std::optional<ProdutoOrcamento> produto;
    if (!apoio.isEmpty())
        produto = ProdutoOrcamento{apoio.fieldByName(QStringLiteral("ID_PRODUTO")).asString(),
                                   apoio.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString(),
                                   apoio.fieldByName(QStringLiteral("PRECO_VENDA")).asMoney()};
    apoio.close();
    return produto;
}

} // namespace

Money OrcamentoAvulso::totalPrevisto(Money preco, Money quantidade, Money medida1, Money medida2)
{
    // Zero tells montarItem() that there are no measures. With both present, price 10, quantity 2
    // and measures 1.5 and 2 go 20, 30, 60.
    if (medida1.isZero() || medida2.isZero())
        return Money();
    return Money::product(Money::product(Money::product(preco, quantidade), medida1), medida2);
}

QString OrcamentoAvulso::descricaoMedida(Money medida1, Money medida2)
{
    const QString formato = QStringLiteral("#,0.000");
    return qel::fmt::formatMoney(medida1, formato) + QStringLiteral(" X ") + qel::fmt::formatMoney(medida2, formato);
}

std::optional<ItemOrcamento> OrcamentoAvulso::montarItem(const EntradaItemOrcamento &e)
{
    if (e.preco <= Money() || e.quantidade <= Money())
        return std::nullopt;
    ItemOrcamento item;
    // Built before the other fields because its length can refuse the item; "1,500 X 2,000" takes
    // 13 of the 30 characters.
    item.descMedida = descricaoMedida(e.medida1, e.medida2);
    // Measures in the millions would not fit the column: refused here, not at the save.
    if (item.descMedida.size() > kTamanhoDescMedida)
        return std::nullopt;
    item.quantidade = e.quantidade;
    item.medida1 = e.medida1;
    item.medida2 = e.medida2;
    item.valorUnitario = e.preco;
    // Free text wins over the chosen product and is kept as typed, though blanks alone do not
    // count. Otherwise code 12 and search text VIDRO give "12 - VIDRO".
    item.descricao = AllTrim(e.descricaoLivre).isEmpty() ? e.codigo + QStringLiteral(" - ") + e.busca : e.descricaoLivre;
    const Money previsto = totalPrevisto(e.preco, e.quantidade, e.medida1, e.medida2);
    // Without measures the line is quantity x price: 3 at 10 gives 30. With measures 1.5 and 2 the
    // same item gives 90.
    item.valorTotal = previsto > Money() ? previsto : Money::product(e.quantidade, e.preco);
    return item;
}

OrcamentoAvulso::OrcamentoAvulso(TDados &dados)
    : DocumentoGravado(dados, {QStringLiteral("ORCAMENTO"), kIdOrcamento, QStringLiteral("ITEM_ORCAMENTO"), {}})
{
}

void OrcamentoAvulso::novo()
{
    fechar();
    // carregar() passes a number here; the null QVariant stands for a document that has none yet.
    abrirCabecalho(QVariant());
}

void OrcamentoAvulso::fechar()
{
    fecharDocumento();
    // carregar() appends to this list, so items left in it would mix with those of the next
    // document.
    m_lista.limpar();
}

bool OrcamentoAvulso::carregar(int id, CabecalhoOrcamento *cabecalho)
{
    fechar();
    abrirCabecalho(id);
    if (m_cabecalho.isEmpty()) {
        m_cabecalho.close();
        return false;
    }
    // A null pointer skips only the header copy; the items are loaded either way.
    if (cabecalho)
        mapaCabecalho().load(m_cabecalho, *cabecalho);
    ds::ClientDataSet itens(m_dados.Conexao);
    // The description is a text blob, which Firebird orders by where it is
    // stored: the items come back in the order they were written.
    itens.setSql(QStringLiteral("select * from ITEM_ORCAMENTO where ID_ORCAMENTO = :ID order by DESCRICAO_PROD"));
    itens.setParam(QStringLiteral("ID"), id);
    itens.open();
    const ds::ColumnMap<ItemOrcamento> &mapa = mapaItem();
    for (itens.first(); !itens.eof(); itens.next())
        m_lista.adicionar(mapa.load(itens));
    // Set once header and items are read; a document not found has returned above, with the list
    // already emptied.
    m_id = id;
    return true;
}

data::Gravacao OrcamentoAvulso::gravar(const CabecalhoOrcamento &c, bool *itensRecusados)
{
    if (itensRecusados)
        *itensRecusados = false;
    editarCabecalho();
    mapaCabecalho().write(c, m_cabecalho);
    // Taken from the list as it stands, so the items must be complete before the save: products
    // 100 and discount 15 store 85.
    m_cabecalho.fieldByName(QStringLiteral("TOTAL_ORCAMENTO")).setValue(totalLiquido(c.desconto));
    if (!m_cabecalho.post())
        return data::Gravacao::Corrigir;
    if (!escreverItens(m_lista, mapaItem()))
        return data::Gravacao::Corrigir;
    // Quotes move no stock: no product is locked.
    return gravarDocumento(itensRecusados).gravacao;
}

data::Gravacao OrcamentoAvulso::excluir()
{
    return excluirDocumento();
}

QString OrcamentoAvulso::mensagemPadrao(TDados &dados)
{
    ds::ClientDataSet &apoio = *dados.ClienteApoio;
    apoio.close();
    apoio.setSql(QStringLiteral("select first 1 MENS_ORCAMENTO from DADOSEMPRESA"));
    apoio.open();
    const QString mensagem = apoio.isEmpty() ? QString() : apoio.fieldByName(QStringLiteral("MENS_ORCAMENTO")).asString();
    apoio.close();
    return mensagem;
}

std::optional<ProdutoOrcamento> OrcamentoAvulso::produtoPorCodigo(TDados &dados, const QString &codigo)
{
    const QString texto = AllTrim(codigo);
    // A text longer than the column cannot match it (and would not bind).
    if (texto.isEmpty() || texto.size() > documento::kTamanhoCodigoProduto)
        return std::nullopt;
    return produtoAtivo(dados, QStringLiteral("ID_PRODUTO = :VALOR"), texto);
}

std::optional<ProdutoOrcamento> OrcamentoAvulso::produtoPorDescricao(TDados &dados, const QString &descricao)
{
    // Only the test for emptiness trims. The length is measured on the untrimmed text because that
    // is what gets bound.
    if (AllTrim(descricao).isEmpty() || descricao.size() > kTamanhoDescricaoProduto)
        return std::nullopt;
    return produtoAtivo(dados, QStringLiteral("DESCRICAO_PRODUTO = :VALOR"), descricao);
}

} // namespace vendas
