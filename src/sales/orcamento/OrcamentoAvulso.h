#pragma once
// A stand-alone quote or order (ORCAMENTO and its ITEM_ORCAMENTO rows) as
// its form keeps it: a customer typed freely, items of free text with
// optional measures, a discount and a closing message. Such documents never
// become a sale, move no stock and create no receivable.
//
//   vendas::OrcamentoAvulso orcamento(*Dados);
//   orcamento.novo();
//   orcamento.itens().adicionar(*vendas::OrcamentoAvulso::montarItem(entrada));
//   orcamento.gravar(cabecalho);          // header and items, one transaction

#include "data/untDados.h"
#include "kit/documento/GravacaoComItens.h"
#include "kit/documento/ListaItens.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>

namespace vendas {

inline constexpr int kTamanhoDescMedida = 30; // ITEM_ORCAMENTO.DESC_MEDIDA

struct ItemOrcamento {
    QString descricao;  // DESCRICAO_PROD: the free description, or "code - description"
    qel::Money quantidade;
    qel::Money medida1; // 0 when not used
    qel::Money medida2;
    QString descMedida; // "1,500 X 2,000"
    qel::Money valorUnitario;
    qel::Money valorTotal; // TOTAL_UNITARIO

    qel::Money total() const { return valorTotal; }
};

using ItensOrcamento = documento::ListaItens<ItemOrcamento>;

// What the item entry holds when "Adicionar" is pressed.
struct EntradaItemOrcamento {
    QString codigo;          // "Código"
    QString busca;           // the text of "Busca de Produto"
    QString descricaoLivre;  // "Descrição do Produto Manual"
    qel::Money preco;
    qel::Money quantidade;
    qel::Money medida1;
    qel::Money medida2;
};

struct CabecalhoOrcamento {
    QDate data;
    bool pedido = false; // TIPO_ORCAMENTO "P"; otherwise "O"
    QString nome, endereco, telefone, celular, identidade, cpf;
    QString mensagem;
    qel::Money desconto;
};

struct ProdutoOrcamento {
    QString codigo;
    QString descricao;
    qel::Money preco; // PRECO_VENDA
};

class OrcamentoAvulso : private documento::DocumentoGravado {
public:
    explicit OrcamentoAvulso(TDados &dados);

    // ---- the rules of an item, without the database
    // Price x quantity x both measures; 0 while either measure is 0.
    static qel::Money totalPrevisto(qel::Money preco, qel::Money quantidade, qel::Money medida1, qel::Money medida2);
    // Both measures "#,0.000", joined by " X ": "1,500 X 2,000", "0,000 X 0,000".
    static QString descricaoMedida(qel::Money medida1, qel::Money medida2);
    // The item "Adicionar" appends; nullopt when price or quantity is not
    // above 0, or the measures' text would not fit DESC_MEDIDA.
    static std::optional<ItemOrcamento> montarItem(const EntradaItemOrcamento &entrada);

    // ---- the document
    void novo();
    // Reads the document and its items; false when it is not there.
    bool carregar(int id, CabecalhoOrcamento *cabecalho);
    void fechar();

    ItensOrcamento &itens() { return m_lista; }
    const ItensOrcamento &itens() const { return m_lista; }
    std::optional<int> idOrcamento() const { return m_id; }

    qel::Money totalProdutos() const { return m_lista.valorTotal(); }
    // "Valor Total :": the products less the discount (below zero when the
    // discount is larger).
    qel::Money totalLiquido(qel::Money desconto) const { return totalProdutos() - desconto; }

    // The header, the stored items deleted and the list inserted in its
    // order, in one transaction; the new number comes back with the insert.
    // Refused: nothing stored, everything kept, `itensRecusados` says
    // whether an item row was refused.
    data::Gravacao gravar(const CabecalhoOrcamento &cabecalho, bool *itensRecusados = nullptr);
    // Deletes the loaded document; its items go with it (the database's cascade).
    data::Gravacao excluir();

    // ---- look-ups (typed text bound as a parameter)
    // The company's closing message for new documents.
    static QString mensagemPadrao(TDados &dados);
    // An active product (ATIVO "S") by code, or by its exact description.
    static std::optional<ProdutoOrcamento> produtoPorCodigo(TDados &dados, const QString &codigo);
    static std::optional<ProdutoOrcamento> produtoPorDescricao(TDados &dados, const QString &descricao);

private:
    ItensOrcamento m_lista;
};

} // namespace vendas
