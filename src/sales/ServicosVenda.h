#pragma once
// What the counter and the closing of a sale ask of forms that come later:
// the receipt, the delivery receipt (F12, or after a closing), the item
// tickets and the payment booklet. vendas::registrarVendas sets them; until
// then (and in tests that do not set them) an entry says "Função ainda não
// disponível.".
//
//   vendas::servicos().imprimirRecibo = [](QWidget *pai, const QString &numero) { ... };

#include <QString>

#include <functional>

class QWidget;

namespace vendas {

inline constexpr char kMsgNaoDisponivel[] = "Função ainda não disponível.";

struct ServicosVenda {
    using PorVenda = std::function<void(QWidget *pai, const QString &numeroVenda)>;

    PorVenda imprimirRecibo;    // the sale's receipt
    PorVenda emitirComprovante; // delivery receipt; an empty number lets the user choose
    PorVenda imprimirFichas;    // item tickets
    PorVenda imprimirCarne;     // payment booklet
};

ServicosVenda &servicos();
// Every entry back to the notice (for tests).
void restaurarServicos();

} // namespace vendas
