#include "reports/EstatisticaRules.h"

#include <cmath>

namespace relatorios {

namespace {

long double real(Money valor)
{
    return static_cast<long double>(valor.units()) / Money::kScale;
}

Money somar(const std::optional<Money> &soma, Money parcela)
{
    return soma.value_or(Money()) + parcela;
}

} // namespace

Money arredondarQuatro(long double valor)
{
    return Money::fromUnits(static_cast<qint64>(std::nearbyintl(valor * Money::kScale)));
}

Money parcela(Money parte, Money total)
{
    if (total.isZero())
        return {};
    return arredondarQuatro(real(parte) * 100 / real(total));
}

// ---------------------------------------------------------------- statistics

EstatisticaRules::EstatisticaRules(Money totalQuantidade, Money totalValor)
    : m_totalQuantidade(totalQuantidade)
    , m_totalValor(totalValor)
{
}

void EstatisticaRules::acumular(const ItemEstatistica &item)
{
    const Money real = parcela(item.valor, m_totalValor);
    const Money quant = parcela(item.quantidade, m_totalQuantidade);
    const auto achada = m_indice.constFind(item.produto);
    if (achada != m_indice.constEnd()) {
        LinhaEstatistica &linha = m_linhas[*achada];
        linha.precoVenda = item.precoVenda;
        linha.precoCusto = item.precoCusto;
        linha.quantidade += item.quantidade;
        linha.porcentagemReal += real;
        linha.porcentagemQuant += quant;
        return;
    }
    m_indice.insert(item.produto, m_linhas.size());
    m_linhas.append({item.produto, item.descricao, item.grupo.left(30), item.fornecedor, item.codigoFornecedor,
                     item.precoVenda, item.precoCusto, item.quantidade, real, quant});
}

// ---------------------------------------------------------------- monthly profit

Money LinhaLucro::mediaVenda() const
{
    const Money quantidade = atual.quantidade.value_or(Money());
    if (quantidade <= Money())
        return {};
    return arredondarQuatro(real(atual.total.value_or(Money())) / real(quantidade));
}

void LucroMensalRules::acumular(Mes mes, const ItemMes &item)
{
    qsizetype posicao;
    const auto achada = m_indice.constFind(item.produto);
    if (achada != m_indice.constEnd()) {
        posicao = *achada;
        m_linhas[posicao].descricao = item.descricao;
    } else {
        posicao = m_linhas.size();
        m_indice.insert(item.produto, posicao);
        LinhaLucro nova;
        nova.produto = item.produto;
        nova.descricao = item.descricao;
        nova.fornecedor = item.fornecedor;
        nova.codigoFornecedor = item.codigoFornecedor;
        nova.mediaCusto = item.precoCusto;
        m_linhas.append(nova);
    }
    ColunasMes &colunas = mes == Mes::Anterior ? m_linhas[posicao].anterior : m_linhas[posicao].atual;
    const long double lucro = real(item.totalLiquido) - real(item.precoCusto) * real(item.quantidade);
    colunas.quantidade = somar(colunas.quantidade, item.quantidade);
    colunas.total = somar(colunas.total, item.totalLiquido);
    colunas.lucro = arredondarQuatro(real(colunas.lucro.value_or(Money())) + lucro);
}

QString LucroMensalRules::periodo(const QString &mesAtual, const QString &anoAtual, const QString &mesDesejado,
                                  const QString &anoDesejado)
{
    return QStringLiteral("Período : ") + mesAtual + QLatin1Char('/') + anoAtual + QStringLiteral(" até ")
           + mesDesejado + QLatin1Char('/') + anoDesejado;
}

bool LucroMensalRules::anoValido(const QString &ano)
{
    if (ano.size() != 4)
        return false;
    for (const QChar c : ano)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// ---------------------------------------------------------------- movement by supplier

LinhaMovimento &MovimentacaoRules::linha(const ItemMovimento &item)
{
    const auto achada = m_indice.constFind(item.produto);
    if (achada != m_indice.constEnd())
        return m_linhas[*achada];
    m_indice.insert(item.produto, m_linhas.size());
    m_linhas.append({item.produto, item.descricao, item.fornecedor, item.codigoFornecedor, {}, {}, {}, {}});
    return m_linhas.last();
}

void MovimentacaoRules::venda(const ItemMovimento &item)
{
    LinhaMovimento &l = linha(item);
    l.precoVenda = item.preco;
    l.qtdVenda = somar(l.qtdVenda, item.quantidade);
}

void MovimentacaoRules::compra(const ItemMovimento &item)
{
    LinhaMovimento &l = linha(item);
    l.precoCompra = item.preco;
    l.qtdCompra = somar(l.qtdCompra, item.quantidade);
}

} // namespace relatorios
