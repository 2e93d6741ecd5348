#include "sales/balcao/ControleVendaRules.h"

#include "platform/format/DisplayFormat.h"

namespace vendas {

namespace {

constexpr int kCasasQuantidade = 3;
constexpr int kTamanhoDescricaoLinha = 60;
constexpr int kTamanhoDescricaoCurta = 29;

const Money kCem = Money::fromWhole(100);

// n / d rounded to the nearest integer, ties to even (d > 0).
__int128 dividirParaPar(__int128 n, __int128 d)
{
    const bool negativo = n < 0;
    if (negativo)
        n = -n;
    __int128 q = n / d;
    const __int128 resto = n % d;
    if (resto * 2 > d || (resto * 2 == d && (q & 1) != 0))
        ++q;
    return negativo ? -q : q;
}

} // namespace

ConfiguracaoVenda ConfiguracaoVenda::ler()
{
    using Configuracao::flag;
    ConfiguracaoVenda c;
    c.descontoEmValor = !flag(Chave::OrcamentoDescontoPorcentagem);
    c.acrescimoEmValor = !flag(Chave::OrcamentoAcrescimoPorcentagem);
    c.vendaRapida = flag(Chave::VendaVendaRapida);
    c.vendaRapidaLeitor = c.vendaRapida && flag(Chave::VendaVendaRapidaLeitor);
    c.editaPreco = flag(Chave::VendaEditaPreco);
    c.mostraAcrescimo = flag(Chave::VendaAcrescimo);
    c.mostraDesconto = flag(Chave::VendaDesconto);
    c.usaMedida = flag(Chave::VendaUsarMedida);
    c.ordemPorDescricao = !flag(Chave::VendaOrdemItens);
    c.bloqueiaEstoque = flag(Chave::VendaBloqueiaEstoque);
    c.avisaEstoqueNegativo = flag(Chave::VendaAvisaEstoqueNegativo);
    c.corGrade = Configuracao::cor(Chave::VendaCorTelaVenda); // unreadable: the light yellow default
    return c;
}

Money percentual(Money valor, Money porcento)
{
    // units × units is in 1/10^8; ÷ 100 and back to 1/10^4 is ÷ 10^6.
    const __int128 n = __int128(valor.units()) * porcento.units();
    const __int128 q = dividirParaPar(n, __int128(100) * Money::kScale);
    // Beyond the range it stays beyond it (never wraps round to a small amount).
    constexpr __int128 limite = __int128(Money::kMaxUnits) + 1;
    return Money::fromUnits(qint64(q > limite ? limite : (q < -limite ? -limite : q)));
}

Money unitarioLiquido(const EntradaItem &e, const ConfiguracaoVenda &config)
{
    Money unitario = e.precoBase();
    if (e.acrescimo > Money())
        unitario += config.acrescimoEmValor ? e.acrescimo : percentual(unitario, e.acrescimo);
    else if (e.desconto > Money())
        unitario -= config.descontoEmValor ? e.desconto : percentual(unitario, e.desconto);
    return unitario;
}

void CalcularItem(EntradaItem &e, const ConfiguracaoVenda &config, UltimoAjuste ultimo)
{
    if (e.acrescimo > Money() && e.desconto > Money()) {
        if (ultimo == UltimoAjuste::Desconto)
            e.acrescimo = Money();
        else
            e.desconto = Money();
    }
    const Money base = e.precoBase();
    const Money unitario = unitarioLiquido(e, config);
    e.totalItem = Money::product(e.quantidade, unitario);
    const Money mostrado = e.desconto > Money() ? unitario : base;
    e.preco1 = e.usaPreco2 ? e.precoBase1 : mostrado;
    e.preco2 = e.usaPreco2 ? mostrado : e.precoBase2;
}

RegraEstoque regraEstoque(Money entrada, Money necessaria, Money disponivel, const ConfiguracaoVenda &config)
{
    if (config.vendaRapida || entrada <= Money() || necessaria <= disponivel)
        return RegraEstoque::Aceita;
    if (config.bloqueiaEstoque)
        return RegraEstoque::Recusada;
    if (config.avisaEstoqueNegativo)
        return RegraEstoque::Perguntar;
    return RegraEstoque::Aceita;
}

void recusarQuantidade(EntradaItem &e)
{
    e.quantidade = Money::fromWhole(1);
    e.totalItem = Money();
}

bool aplicarMedidas(EntradaItem &e)
{
    if (e.medida1 <= Money() || e.medida2 <= Money())
        return false;
    e.quantidade = Money::product(e.medida1, e.medida2).roundedTo(kCasasQuantidade);
    return true;
}

bool aplicarTotal(EntradaItem &e, const ConfiguracaoVenda &config)
{
    const Money unitario = unitarioLiquido(e, config);
    if (e.totalItem <= Money() || unitario <= Money())
        return false;
    const Money quantidade = Money::quotient(e.totalItem, unitario).roundedTo(kCasasQuantidade);
    if (quantidade == e.quantidade)
        return false;
    e.quantidade = quantidade;
    return true;
}

bool descontoPermitido(const EntradaItem &e, Money descontoMaximo, const ConfiguracaoVenda &config)
{
    if (e.desconto <= Money())
        return true;
    const Money base = e.precoBase();
    if (base <= Money())
        return false;
    const Money porcento = config.descontoEmValor ? Money::quotient(Money::product(e.desconto, kCem), base)
                                                  : e.desconto;
    return porcento <= descontoMaximo && porcento <= kCem;
}

bool entradaValida(const EntradaItem &e, const ConfiguracaoVenda &config)
{
    return !e.produto.trimmed().isEmpty() && e.precoBase() > Money() && e.quantidade > Money()
        && e.acrescimo >= Money() && e.desconto >= Money() && unitarioLiquido(e, config) > Money();
}

QString descricaoLinha(const ProdutoVenda &p, Money medida1, Money medida2, bool mesclada)
{
    const QString resumida = p.descricaoResumida.trimmed();
    const QString curta = p.descricao.left(kTamanhoDescricaoCurta).trimmed();
    QString texto;
    if (medida1 > Money() && medida2 > Money()) {
        const QString pattern = QStringLiteral(",0.00");
        texto = (resumida.isEmpty() ? curta : resumida) + QLatin1Char(' ') + qel::fmt::formatMoney(medida1, pattern)
            + QStringLiteral(" X ") + qel::fmt::formatMoney(medida2, pattern);
    } else if (!resumida.isEmpty()) {
        texto = resumida;
    } else {
        texto = mesclada ? p.descricao.trimmed() : curta;
    }
    return texto.left(kTamanhoDescricaoLinha);
}

Money totalRestante(Money total, Money quantidade, Money removida)
{
    if (quantidade <= Money())
        return Money();
    const __int128 n = __int128(total.units()) * (quantidade - removida).units();
    return Money::fromUnits(qint64(dividirParaPar(n, quantidade.units())));
}

} // namespace vendas
