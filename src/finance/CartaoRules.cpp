/*
 * Computes card instalments and keeps the settlement totals, on plain values. parcelas combines
 * the net value, the weekend shift and the "i/N" text into rows; totais sums a list once, and
 * marcar then keeps those sums in step as single rows are ticked or unticked. Money is handled in
 * whole units of a ten-thousandth, so rounding happens in one place, dividir.
 */
#include "finance/CartaoRules.h"

#include "util/untBiblioteca.h"

namespace financeiro {

namespace {

// a / b rounded to the nearest, ties to even (b > 0).
qint64 dividir(__int128 a, qint64 b)
{
    // The sign is taken off first and put back at the end, so negative amounts round as the mirror
    // image of positive ones.
    const bool negativo = a < 0;
    if (negativo)
        a = -a;
    __int128 q = a / b;
    const __int128 r = a % b;
    // Twice the remainder is compared with b to avoid fractions. 25 / 10 gives 2 with an exact
    // half and stays at the even 2; 35 / 10 gives 3 with a half and goes up to 4.
    if (2 * r > b || (2 * r == b && (q % 2) != 0))
        ++q;
    return static_cast<qint64>(negativo ? -q : q);
}

} // namespace

QDate CartaoRules::proximoDiaUtil(const QDate &data)
{
    // ProximoDiaUtil gives its date as text, so the format here has to match what it writes; text
    // that did not fit would give an invalid date.
    return QDate::fromString(ProximoDiaUtil(data), QStringLiteral("dd/MM/yyyy"));
}

Money CartaoRules::liquido(Money valor, Money taxa)
{
    // units(V) × units(T) is V × T × 10^8; ÷ 100 for the per cent, ÷ 10^4 for the scale.
    const __int128 produto = static_cast<__int128>(valor.units()) * taxa.units();
    // 100,00 at 3,5 per cent is 1000000 × 35000 units; divided by 1000000 that is 35000 units, or
    // 3,50, leaving 96,50. The product is held in 128 bits because two large amounts could
    // overflow 64.
    return valor - Money::fromUnits(dividir(produto, Money::kScale * 100));
}

QString CartaoRules::parcelamento(int posicao, int parcelas)
{
    return QStringLiteral("%1/%2").arg(posicao).arg(parcelas);
}

// A count below 1 gives an empty list; no upper limit is applied here.
std::vector<LancamentoCartao> CartaoRules::parcelas(const Operadora &operadora, const QDate &data, Money valor,
                                                    int parcelas)
{
    std::vector<LancamentoCartao> linhas;
    const Money liq = liquido(valor, operadora.taxa);
    QDate vence = proximoDiaUtil(data.addDays(operadora.prazo));
    for (int i = 1; i <= parcelas; ++i) {
        LancamentoCartao l;
        l.idOperadora = operadora.id;
        l.nomeOperadora = operadora.nome;
        l.dataLancamento = data;
        l.dataVencimento = vence;
        l.valor = valor;
        l.valorLiquido = liq;
        l.parcela = parcelas;
        l.parcelamento = parcelamento(i, parcelas);
        linhas.push_back(l);
        // Counts on from the moved date, so a weekend shift carries into the later instalments.
        // From 01/03/2024 with 30 days the first falls on Sunday 31/03, moves to 01/04, and the
        // second is due 01/05 rather than 30/04.
        vence = proximoDiaUtil(vence.addDays(operadora.prazo));
    }
    return linhas;
}

TotaisCartao CartaoRules::totais(const std::vector<LancamentoCartao> &linhas)
{
    TotaisCartao t;
    for (const LancamentoCartao &l : linhas) {
        t.geral += l.valor;
        t.geralLiquido += l.valorLiquido;
        if (l.baixado == QLatin1String(kCartaoBaixado)) {
            t.aBaixar += l.valor;
            t.aBaixarLiquido += l.valorLiquido;
        }
    }
    return t;
}

void CartaoRules::marcar(TotaisCartao &totais, LancamentoCartao &linha, bool baixar)
{
    const bool estava = linha.baixado == QLatin1String(kCartaoBaixado);
    // A row already in the wanted state changes nothing; otherwise ticking it twice would add its
    // values twice. `totais` must already include this row's present state.
    if (estava == baixar)
        return;
    linha.baixado = QString::fromLatin1(baixar ? kCartaoBaixado : kCartaoAberto);
    if (baixar) {
        totais.aBaixar += linha.valor;
        totais.aBaixarLiquido += linha.valorLiquido;
    } else {
        totais.aBaixar -= linha.valor;
        totais.aBaixarLiquido -= linha.valorLiquido;
    }
}

} // namespace financeiro
