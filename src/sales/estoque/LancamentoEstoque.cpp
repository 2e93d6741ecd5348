#include "sales/estoque/LancamentoEstoque.h"

#include "sales/comum/GravacaoComItens.h"

namespace vendas {

namespace {

const QString kIdEstoque = QStringLiteral("ID_ESTOQUE");

QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

bool estoqueInsuficiente(bool saida, qel::Money estoqueContabil, qel::Money quantidade)
{
    return saida && estoqueContabil < quantidade;
}

LancamentoEstoque::LancamentoEstoque(TDados &dados)
    : m_dados(dados)
    , m_cabecalho(dados.Conexao)
    , m_itensGravar(dados.Conexao)
{
    dados.ligarTratadores(m_cabecalho);
    dados.ligarTratadores(m_itensGravar);
}

LancamentoEstoque::~LancamentoEstoque() = default;

void LancamentoEstoque::abrirCabecalho(const QVariant &id)
{
    m_cabecalho.close();
    m_cabecalho.setSql(QStringLiteral("select * from ESTOQUE_PRODUTO where ID_ESTOQUE = :ID"));
    m_cabecalho.setParam(QStringLiteral("ID"), id);
    m_cabecalho.open();
}

void LancamentoEstoque::novo()
{
    abrirCabecalho(QVariant());
    m_lista.limpar();
    m_novo = true;
    m_id.reset();
}

void LancamentoEstoque::fechar()
{
    m_cabecalho.close();
    m_itensGravar.close();
    m_lista.limpar();
    m_novo = true;
    m_id.reset();
}

bool LancamentoEstoque::carregar(int idEstoque, CabecalhoEstoque *cabecalho)
{
    fechar();
    abrirCabecalho(idEstoque);
    if (m_cabecalho.isEmpty()) {
        m_cabecalho.close();
        return false;
    }
    if (cabecalho) {
        cabecalho->numNota = m_cabecalho.fieldByName(QStringLiteral("NUM_NOTA")).asString();
        cabecalho->data = m_cabecalho.fieldByName(QStringLiteral("DATA")).asDate();
        cabecalho->codigoFor = m_cabecalho.fieldByName(QStringLiteral("CODIGO_FOR")).value();
        cabecalho->tipoEstoque = m_cabecalho.fieldByName(QStringLiteral("TIPO_ESTOQUE")).asString();
        cabecalho->codigoCla = m_cabecalho.fieldByName(QStringLiteral("CODIGO_CLA")).asString();
        cabecalho->codPagamento = m_cabecalho.fieldByName(QStringLiteral("COD_PAGAMENTO")).value();
        cabecalho->observacao = m_cabecalho.fieldByName(QStringLiteral("OBSERVACAO")).asString();
    }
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
    for (itens.first(); !itens.eof(); itens.next()) {
        ItemEstoque item;
        item.idProduto = itens.fieldByName(QStringLiteral("ID_PRODUTO")).asString();
        item.referencia = itens.fieldByName(QStringLiteral("REFERENCIA")).asString();
        item.descricao = itens.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString();
        item.grupo = itens.fieldByName(QStringLiteral("DESCRICAO")).asString();
        item.quantidade = itens.fieldByName(QStringLiteral("QUANTIDADE")).asMoney();
        item.precoUnitario = itens.fieldByName(QStringLiteral("PRECO_UNITARIO")).asMoney();
        item.tipo = itens.fieldByName(QStringLiteral("TIPO")).asString();
        item.entSai = itens.fieldByName(QStringLiteral("ENT_SAI")).asString();
        m_lista.adicionar(item);
    }
    m_novo = false;
    m_id = idEstoque;
    return true;
}

data::Gravacao LancamentoEstoque::gravar(const CabecalhoEstoque &cabecalho, bool *itensRecusados)
{
    m_tentativas = 0;
    if (itensRecusados)
        *itensRecusados = false;
    if (!m_cabecalho.isActive())
        abrirCabecalho(m_id ? QVariant(*m_id) : QVariant());

    // A new document's header row is appended once; after a refused save it
    // is still there, pending, and is written again.
    if (m_novo && m_cabecalho.isEmpty())
        m_cabecalho.append();
    else
        m_cabecalho.edit();
    m_cabecalho.fieldByName(QStringLiteral("NUM_NOTA")).setValue(textoOuNulo(cabecalho.numNota));
    m_cabecalho.fieldByName(QStringLiteral("DATA")).setValue(cabecalho.data.isValid() ? QVariant(cabecalho.data)
                                                                                       : QVariant());
    m_cabecalho.fieldByName(QStringLiteral("CODIGO_FOR")).setValue(cabecalho.codigoFor);
    m_cabecalho.fieldByName(QStringLiteral("TIPO_ESTOQUE")).setValue(textoOuNulo(cabecalho.tipoEstoque));
    m_cabecalho.fieldByName(QStringLiteral("TIPO_LANC")).setValue(QStringLiteral("N"));
    m_cabecalho.fieldByName(QStringLiteral("CODIGO_CLA")).setValue(textoOuNulo(cabecalho.codigoCla));
    m_cabecalho.fieldByName(QStringLiteral("COD_PAGAMENTO")).setValue(cabecalho.codPagamento);
    m_cabecalho.fieldByName(QStringLiteral("OBSERVACAO")).setValue(textoOuNulo(cabecalho.observacao));
    if (!m_cabecalho.post())
        return data::Gravacao::Corrigir; // the data module said which field

    // Every save writes the whole list again, in list order.
    m_itensGravar.close();
    // The row shape without reading the table (a false condition still scans it).
    m_itensGravar.setSql(QStringLiteral("select first 0 * from ITEM_ESTOQUE_PRODUTO"));
    m_itensGravar.openEmpty();
    const QString novo = m_novo ? QStringLiteral("S") : QStringLiteral("N");
    for (int i = 0; i < m_lista.tamanho(); ++i) {
        const ItemEstoque &item = m_lista.at(i);
        m_itensGravar.append();
        m_itensGravar.fieldByName(QStringLiteral("ID_PRODUTO")).setValue(item.idProduto);
        m_itensGravar.fieldByName(QStringLiteral("QUANTIDADE")).setValue(item.quantidade.toDouble());
        m_itensGravar.fieldByName(QStringLiteral("PRECO_UNITARIO")).setValue(item.precoUnitario.toDouble());
        m_itensGravar.fieldByName(QStringLiteral("TIPO")).setValue(item.tipo);
        m_itensGravar.fieldByName(QStringLiteral("ENT_SAI")).setValue(item.entSai);
        m_itensGravar.fieldByName(QStringLiteral("NOVO")).setValue(novo);
        if (!m_itensGravar.post())
            return data::Gravacao::Corrigir;
    }

    const ResultadoGravacao resultado = gravarComItens(m_dados, m_cabecalho, m_itensGravar, kIdEstoque,
                                                       m_novo ? std::nullopt : m_id, QStringLiteral("ID_PRODUTO"));
    m_tentativas = resultado.tentativas;
    if (itensRecusados)
        *itensRecusados = resultado.itensRecusados;
    if (resultado.gravacao == data::Gravacao::Gravado) {
        m_id = m_cabecalho.fieldByName(kIdEstoque).asInteger();
        m_novo = false;
    }
    return resultado.gravacao;
}

data::Gravacao LancamentoEstoque::excluir()
{
    if (m_novo)
        return data::Gravacao::Corrigir;
    return excluirCabecalho(m_dados, m_cabecalho);
}

} // namespace vendas
