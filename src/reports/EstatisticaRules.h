#pragma once
// The arithmetic of the statistics reports, without widgets or database: the
// detail rows of a period go in, one row per product comes out (in the order
// products were first met; the report's dataset gives them their standing
// order). Amounts are read and stored to four decimals at each step; shares
// and profit terms are worked out in extended precision before that.

#include "platform/format/Money.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace relatorios {

using qel::Money;

// `valor` to four decimals, ties to even.
Money arredondarQuatro(long double valor);
// parte × 100 / total, in percent; 0 when the total is 0.
Money parcela(Money parte, Money total);

// ---- sales and purchase statistics ("Totais e Estatísticas")

struct ItemEstatistica {
    QString produto, descricao, grupo, fornecedor;
    qint64 codigoFornecedor = 0;
    Money precoVenda;  // sales: the item's total; stock entries: the product's sale price
    Money precoCusto;  // the product's current cost
    Money quantidade;
    Money valor;       // what the value share is taken of: the item's total, or cost × quantity
};

struct LinhaEstatistica {
    QString produto, descricao, grupo, fornecedor;
    qint64 codigoFornecedor = 0;
    Money precoVenda, precoCusto, quantidade;
    Money porcentagemReal;  // share of the period's value
    Money porcentagemQuant; // share of the period's quantity
};

class EstatisticaRules {
public:
    // The period's totals (of the chosen supplier, when one is).
    EstatisticaRules(Money totalQuantidade, Money totalValor);

    // One detail row, in date order: the last one of a product decides its prices.
    void acumular(const ItemEstatistica &item);
    const QList<LinhaEstatistica> &linhas() const { return m_linhas; }

private:
    Money m_totalQuantidade, m_totalValor;
    QList<LinhaEstatistica> m_linhas;
    QHash<QString, qsizetype> m_indice; // exact product code -> row
};

// ---- profit comparison by month ("Lucro Estatístico de Produtos")

struct ItemMes {
    QString produto, descricao, fornecedor;
    qint64 codigoFornecedor = 0;
    Money precoCusto;   // the product's current cost
    Money quantidade;
    Money totalLiquido; // the item's total less its share of the sale's discount
};

struct ColunasMes {
    std::optional<Money> quantidade, total, lucro; // empty: no sale of that month touched them
};

struct LinhaLucro {
    QString produto, descricao, fornecedor;
    qint64 codigoFornecedor = 0;
    Money mediaCusto; // the cost when the row was made
    ColunasMes anterior, atual;
    // "Média de Venda": the month of interest's total over its quantity; 0
    // when that quantity is not above 0.
    Money mediaVenda() const;
};

enum class Mes { Anterior, Atual };

class LucroMensalRules {
public:
    void acumular(Mes mes, const ItemMes &item);
    const QList<LinhaLucro> &linhas() const { return m_linhas; }

    // "Período : 3/2024 até 2/2024": the month of interest first.
    static QString periodo(const QString &mesAtual, const QString &anoAtual, const QString &mesDesejado,
                           const QString &anoDesejado);
    // A year is four digits; anything else is refused before any query.
    static bool anoValido(const QString &ano);

private:
    QList<LinhaLucro> m_linhas;
    QHash<QString, qsizetype> m_indice;
};

// ---- movement by supplier

struct ItemMovimento {
    QString produto, descricao, fornecedor;
    qint64 codigoFornecedor = 0;
    Money quantidade;
    Money preco; // the item's unit price (a stock item without one: the product's cost)
};

struct LinhaMovimento {
    QString produto, descricao, fornecedor;
    qint64 codigoFornecedor = 0;
    std::optional<Money> precoVenda, precoCompra, qtdVenda, qtdCompra;
};

class MovimentacaoRules {
public:
    // Sale items first, then stock items, each in date order: the last item
    // of a product leaves its price.
    void venda(const ItemMovimento &item);
    void compra(const ItemMovimento &item);
    const QList<LinhaMovimento> &linhas() const { return m_linhas; }

private:
    LinhaMovimento &linha(const ItemMovimento &item);
    QList<LinhaMovimento> m_linhas;
    QHash<QString, qsizetype> m_indice;
};

} // namespace relatorios
