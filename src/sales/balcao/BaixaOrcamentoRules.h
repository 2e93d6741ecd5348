#pragma once
// The rules of the day's sales totals (TfrmControleBaixaOrcamento) and of its
// printout, without widgets: the totals per payment form in two columns, and
// the three text blocks of the printout.
//
//   vendas::TotalPagamentos totais;
//   totais.adicionarLinha(57, 1, "DINHEIRO", Money::fromWhole(10), Money::fromWhole(60), "N");
//   totais.adicionarLinha(57, 1, "DINHEIRO", Money::fromWhole(10), Money::fromWhole(40), "S");
//   totais.totais();   // DINHEIRO: 54 / 36

#include "platform/format/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace vendas {

struct TotalPagamento {
    qint64 COD_PAGAMENTO = 0;
    QString DESCRICAO;
    qel::Money VALOR1; // lines of type "N", less their part of the discounts
    qel::Money VALOR2; // the other lines, less theirs
};

// The lines of a day's sales, each under its sale's (first) payment form:
// "Valor Total" sums the lines of type "N", "Valor Total 2" all the others.
// A sale's discount is subtracted once, split between the two in proportion
// to the sale's lines of each type; the second takes the rounding rest, so
// the two columns add up to the sales.
class TotalPagamentos {
public:
    void adicionarLinha(qint64 venda, qint64 codPagamento, const QString &descricao, qel::Money desconto,
                        qel::Money totalLinha, const QString &tipo);
    // One row per payment form, by description (then code).
    QList<TotalPagamento> totais() const;

private:
    struct Venda {
        qint64 numero;
        qint64 pagamento;
        qel::Money desconto;
        qel::Money normal; // lines "N"
        qel::Money outras;
    };
    std::vector<Venda> m_vendas;
    std::vector<TotalPagamento> m_formas;
};

// The three text blocks at the foot of "Vendas Realizadas": payment forms,
// first totals, second totals (only their heading and rule unless shown).
struct TextosPagamento {
    QStringList qrmmPagamento;
    QStringList qrmmValores;
    QStringList qrmmValores1;
};
TextosPagamento textosPagamento(const QList<TotalPagamento> &totais, bool mostrarTotal2);

} // namespace vendas
