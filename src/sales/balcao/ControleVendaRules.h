#pragma once
// The arithmetic of the sales counter, free of widgets and of the database:
// the settings that shape it, the product found by the lookup, the entry
// group as numbers, the unit price and item total, the quantity, measure,
// total and discount rules, and the description a line gets.
//
// Amounts are qel::Money (ten-thousandths). The entry keeps the base price
// (the product's, or typed under edita_preco) apart from what the price field
// shows, so a discount is always taken from the base: 10 % of 50 stays 45
// however often the item is recomputed.

#include "platform/format/Money.h"
#include "util/Configuracao.h"

#include <QString>

namespace vendas {

using qel::Money;

// What Config.ini says about the counter, read at every show.
struct ConfiguracaoVenda {
    bool descontoEmValor = false;      // [ORCAMENTO] descontoporcentagem "N"
    bool acrescimoEmValor = false;     // [ORCAMENTO] acrescimoporcentagem "N"
    bool vendaRapida = false;          // [VENDA] venda_rapida "S"
    bool vendaRapidaLeitor = false;    // [VENDA] venda_rapida_leitor "S" (with vendaRapida)
    bool editaPreco = false;           // [VENDA] edita_preco "S"
    bool mostraAcrescimo = true;       // [VENDA] acrescimo not "N"
    bool mostraDesconto = true;        // [VENDA] desconto not "N"
    bool usaMedida = true;             // [VENDA] usar_medida not "N"
    bool ordemPorDescricao = false;    // [VENDA] ordem_itens "0"
    bool bloqueiaEstoque = false;      // [VENDA] bloqueia_estoque "S"
    bool avisaEstoqueNegativo = false; // [VENDA] avisa_estoque_negativo "S"
    CorLegada corGrade;                // [VENDA] cor_tela_venda; unreadable: light yellow

    // The settings as they are in Config.ini now.
    static ConfiguracaoVenda ler();
};

// The product the lookup found: a value of its own, so nothing another form
// does with a shared chain changes the line about to be added.
struct ProdutoVenda {
    QString id;
    QString descricao;         // DESCRICAO_PRODUTO
    QString descricaoResumida; // DESCRICAO_RESUMIDA
    QString observacao;        // OBS_PRODUTO
    QString codigoBarras;      // CODIGO_EXTERNO
    QString referencia;
    Money preco1;              // PRECO_VENDA
    Money preco2;              // PRECO_VENDA1
    Money estoqueFisico;
    Money estoqueContabil;     // the quantity available
    Money descontoMaximo;      // percent; empty counts as 0
};

// The entry group ("Informe o Produto") as numbers.
struct EntradaItem {
    QString produto;      // edtProduto
    QString referencia;   // edtReferencia
    QString codigoBarras; // kept beside the reference, written into CODIGO_EXTERNO
    QString descricao;    // description memo
    QString complemento;  // complementary-information memo
    Money precoBase1;     // the price the first field started from
    Money precoBase2;
    Money preco1;         // what the price fields show: the selected one the
    Money preco2;         // net unit after a discount, the other its base
    bool usaPreco2 = false;
    Money medida1;
    Money medida2;
    Money disponivel;     // "Quant. Disponível"
    Money quantidade = Money::fromWhole(1);
    Money totalItem;
    Money acrescimo;      // percent or value, as the settings say
    Money desconto;

    Money precoBase() const { return usaPreco2 ? precoBase2 : precoBase1; }
    Money precoSelecionado() const { return usaPreco2 ? preco2 : preco1; }
};

// Which of the two fields the user just left: the one typed last wins when
// both hold a value.
enum class UltimoAjuste { Nenhum, Acrescimo, Desconto };

// value × percent ÷ 100, rounded once to the ten-thousandth (ties to even).
Money percentual(Money valor, Money porcento);

// The unit price after the surcharge or the discount, from the base price.
Money unitarioLiquido(const EntradaItem &entrada, const ConfiguracaoVenda &config);

// Recomputes the unit price and the item total from the selected base price:
// a surcharge clears the discount and the other way round (the one just typed
// wins), the item total is quantity × net unit, the selected price field
// shows the net unit after a discount and its base otherwise.
void CalcularItem(EntradaItem &entrada, const ConfiguracaoVenda &config,
                  UltimoAjuste ultimo = UltimoAjuste::Nenhum);

// The stock rule on leaving the quantity.
enum class RegraEstoque { Aceita, Recusada, Perguntar };
// `necessaria` is what the sale would then hold of the product (the entry
// plus its lines, less what a stored sale's lines already took out).
RegraEstoque regraEstoque(Money entrada, Money necessaria, Money disponivel, const ConfiguracaoVenda &config);
// A refused quantity: back to 1, no item total.
void recusarQuantidade(EntradaItem &entrada);

// Both measures above zero: quantity := Medida 1 × Medida 2 (three decimals).
bool aplicarMedidas(EntradaItem &entrada);
// Leaving the item total: quantity := total ÷ net unit (three decimals), so a
// surcharge or discount never changes the quantity. False when nothing changed.
bool aplicarTotal(EntradaItem &entrada, const ConfiguracaoVenda &config);

// The discount as a percentage of the base price (a value discount is
// converted); above the product's maximum, above 100 % or on a price of zero
// it is refused.
bool descontoPermitido(const EntradaItem &entrada, Money descontoMaximo, const ConfiguracaoVenda &config);

// What the entry must hold before a line is added: a product, a selected
// price above zero, a quantity above zero, no negative surcharge or discount,
// and a net unit above zero.
bool entradaValida(const EntradaItem &entrada, const ConfiguracaoVenda &config);

// DESCRICAO_PROD of a line (60 characters at most): with both measures the
// short description, a blank and "1,50 X 2,00"; otherwise the short
// description, else the first 29 characters of the description (merged
// lines: the whole description). A product without a short description uses
// those 29 characters before its measures too.
QString descricaoLinha(const ProdutoVenda &produto, Money medida1, Money medida2, bool mesclada);

// What a line of `quantidade` and `total` keeps when `removida` is taken
// back: total × (quantidade − removida) ÷ quantidade, rounded once.
Money totalRestante(Money total, Money quantidade, Money removida);

} // namespace vendas
