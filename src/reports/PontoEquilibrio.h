#pragma once
// The break-even statement of a period's cash book: six sums become six lines
// with their share of the revenue, and the revenue at which the fixed costs
// are just covered.

#include "platform/format/Money.h"

#include <QList>
#include <QString>

#include <optional>

namespace relatorios {

struct SomasCaixa {
    qel::Money receita;   // credits of "C" and "R" accounts
    qel::Money impostos;  // debits of "I"
    qel::Money compras;   // debits of "C"
    qel::Money fixas;     // debits of "F"
    qel::Money variaveis; // debits of "V"
    qel::Money pessoal;   // debits of "P"
};

struct LinhaEquilibrio {
    QString descricao;
    qel::Money valor;
    qel::Money porcentagem; // of the revenue; 100 on the revenue line
};

class PontoEquilibrio {
public:
    explicit PontoEquilibrio(const SomasCaixa &somas);

    // In the order of making: revenue, taxes, purchases, fixed, variable, personnel.
    QList<LinhaEquilibrio> linhas() const;
    qel::Money variaveis() const; // taxes + purchases + variable expenses
    qel::Money fixos() const;     // fixed expenses + personnel
    // F / ((R − V) / R); empty when R − V is not above 0 (never reached).
    std::optional<qel::Money> ponto() const;
    // "Ponto de Equilíbrio : R$ 600,00", or "... : não atingido no período".
    QString rotulo() const;

private:
    SomasCaixa m_somas;
};

} // namespace relatorios
