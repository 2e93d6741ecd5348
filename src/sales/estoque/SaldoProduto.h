#pragma once
// The two balances of a product changed directly, without a stock document:
// the stock transfer (a quantity out of one product, a quantity into
// another) and the stock adjustment (a signed correction). The new balances
// are computed at four decimals from the values read at the look-up, and
// the row is written back only while it still holds them, so a sale or
// another workstation that moved the product meanwhile makes the write
// refused ("alterado ou excluído por outro usuário") instead of lost.
//
//   vendas::SaldoProduto saida(*Dados->ClientePrincipal), entrada(*Dados->ClienteAuxiliar);
//   saida.consultar("CX"); entrada.consultar("UN");
//   saida.definir(vendas::retirar(saida.lidos(), 1, modo));
//   entrada.definir(vendas::acrescentar(entrada.lidos(), 12, modo));
//   vendas::gravarSaldos(*Dados, {&saida, &entrada});   // both or neither

#include "data/untDados.h"
#include "platform/format/Money.h"

#include <QColor>
#include <QString>

#include <initializer_list>

namespace vendas {

struct Saldos {
    qel::Money fisico;   // ESTOQUE_FISICO
    qel::Money contabil; // ESTOQUE_CONTABIL
    friend bool operator==(const Saldos &, const Saldos &) = default;
};

// Transfer: "N" moves both balances (the preset), "S" the physical one only.
enum class ModoTransferencia { Ambos, SomenteFisico };
// Ctrl+E: "N" becomes "S", anything else "N".
ModoTransferencia alternar(ModoTransferencia modo);
// "Estoque Atual" of the preview: the accounting balance in "N", the physical in "S".
qel::Money saldoMostrado(const Saldos &saldos, ModoTransferencia modo);
Saldos retirar(const Saldos &saldos, qel::Money quantidade, ModoTransferencia modo);
Saldos acrescentar(const Saldos &saldos, qel::Money quantidade, ModoTransferencia modo);

// Adjustment: mode "1" the accounting balance (preset), "2" the physical, "3" both.
enum class ModoAcerto { Contabil = 1, Fisico = 2, Ambos = 3 };
// The bar that shows the mode: white, yellow, red.
QColor corDoModo(ModoAcerto modo);
// Adds the correction (it does not set the balance to the figure).
Saldos acertar(const Saldos &saldos, qel::Money correcao, ModoAcerto modo);

// One product row in a chain of the data module, read by its ID_PRODUTO only
// (no reference; inactive products too) and written back from there.
class SaldoProduto {
public:
    explicit SaldoProduto(ds::ClientDataSet &cadeia);

    // False when no product has that code.
    bool consultar(const QString &codigo);
    bool encontrado() const { return m_encontrado; }
    QString codigo() const { return m_codigo; }
    QString descricao() const { return m_descricao; }
    // As read at the look-up.
    const Saldos &lidos() const { return m_lidos; }
    // The balances to write (the row is still only changed in memory).
    void definir(const Saldos &novos);
    void fechar();

    ds::ClientDataSet &cadeia() { return m_cadeia; }

private:
    ds::ClientDataSet &m_cadeia;
    bool m_encontrado = false;
    QString m_codigo;
    QString m_descricao;
    Saldos m_lidos;
};

// Writes the rows in one transaction, in ascending code (the order every
// document save locks products in), update conflicts retried; refused: none
// is stored and the data module has told why. `tentativas` receives the
// attempts made.
data::Gravacao gravarSaldos(TDados &dados, std::initializer_list<SaldoProduto *> produtos, int *tentativas = nullptr);

} // namespace vendas
