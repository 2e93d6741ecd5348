/*
 * Computes what a title becomes when it is created, settled, edited or reopened. Each operation
 * takes the title by value or const reference and returns a changed copy, so storing the result is
 * up to the caller. baixar rests on encargos, which in turn uses diasAtraso and percentual;
 * baixarVarias bypasses them because it applies no charges. Percentages are worked out on whole
 * Money units in 128 bits and rounded in one place, dividirArredondado.
 */
#include "finance/TituloRules.h"

namespace financeiro {

namespace {

// a ÷ b to the nearest whole, ties to even (b > 0).
__int128 dividirArredondado(__int128 a, __int128 b)
{
    // Rounding works on the magnitude, so negative amounts mirror positive ones: 5 ÷ 2 gives 2, 7
    // ÷ 2 gives 4 and −7 ÷ 2 gives −4.
    const bool negativo = a < 0;
    if (negativo)
        a = -a;
    __int128 q = a / b;
    const __int128 dobroResto = 2 * (a % b);
    if (dobroResto > b || (dobroResto == b && (q & 1) != 0))
        ++q;
    return negativo ? -q : q;
}

// A product of two Money unit counts carries the scale twice; this divisor removes one scale and
// the per cent. 200.00 at 2.5 % is 2,000,000 × 25,000 ÷ 1,000,000 = 50,000 units, or 5.00.
constexpr __int128 kCemPorCento = __int128(100) * Money::kScale;

// Used for discounts: a negative one counts as none.
Money positivo(Money m)
{
    return m > Money() ? m : Money();
}

} // namespace

// `valor` must be set beforehand, since the balance is taken from it. The days late become empty
// here, whereas reabrir sets them to 0.
Titulo TituloRules::novo(Titulo t)
{
    t.status = QString::fromLatin1(kAberto);
    t.valorRestante = t.valor;
    t.valorPago = t.totalPago = t.juros = t.multa = t.desconto = t.valorJuros = t.totalJuros = Money();
    t.dataPag = t.dataUltimoPag = QDate();
    t.atrazo.reset();
    return t;
}

int TituloRules::diasAtraso(const QDate &vencimento, const QDate &pagamento)
{
    if (!vencimento.isValid() || !pagamento.isValid())
        return 0;
    return int(vencimento.daysTo(pagamento));
}

Money TituloRules::percentual(Money base, Money taxa)
{
    return Money::fromUnits(qint64(dividirArredondado(__int128(base.units()) * taxa.units(), kCemPorCento)));
}

// With value and balance 1000.00, interest 2 %, fine 1 %, three days late and discount 10.00:
// interest 20.00, fine 1020.00 × 1 % × 3 = 30.60, charges 50.60, proposal 1040.60. Interest has to
// come first because the fine is taken on it too.
Encargos TituloRules::encargos(const Titulo &t, const Pagamento &p)
{
    Encargos e;
    e.dias = diasAtraso(t.dataVencimento, p.data);
    if (p.juros > Money())
        e.juros = percentual(t.valor, p.juros);
    if (p.multa > Money() && e.dias > 0) {
        // The days are multiplied in before the only division; rounding a daily fine first would
        // multiply its rounding error by the days.
        const __int128 produto = __int128((t.valor + e.juros).units()) * p.multa.units() * e.dias;
        e.multa = Money::fromUnits(qint64(dividirArredondado(produto, kCemPorCento)));
    }
    e.valorJuros = e.juros + e.multa;
    e.proposta = t.valorRestante + e.valorJuros - positivo(p.desconto);
    return e;
}

Titulo TituloRules::baixar(const Titulo &t, const Pagamento &p)
{
    const Encargos e = encargos(t, p);
    Titulo b = t;
    // These columns hold the rates as typed; the resulting amount goes to valorJuros.
    b.juros = p.juros;
    b.multa = p.multa;
    b.desconto = p.desconto;
    b.valorJuros = e.valorJuros;
    // Totals add up over settlements, while valorJuros and valorPago describe the last one only.
    b.totalJuros = t.totalJuros + e.valorJuros;
    b.dataPag = b.dataUltimoPag = p.data;
    b.atrazo = e.dias;
    b.valorPago = p.valor;
    b.totalPago = t.totalPago + p.valor;
    // What the amount pays off of the principal.
    const Money principal = p.valor - e.valorJuros + positivo(p.desconto);
    // With a balance of 1000.00, charges 50.60 and discount 10.00, paying 540.60 pays off 500.00
    // and leaves 500.00 owed; paying 1040.60 settles it. An overpayment leaves a balance of zero,
    // not a negative one.
    if (principal >= t.valorRestante) {
        b.valorRestante = Money();
        b.status = QString::fromLatin1(kPago);
    } else {
        // A payment below the charges makes `principal` negative, so the uncovered charges join
        // the balance: 30.00 paid against 50.60 without discount turns 1000.00 into 1020.60.
        b.valorRestante = t.valorRestante - principal;
        b.status = QString::fromLatin1(kParcial);
    }
    return b;
}

Titulo TituloRules::baixarVarias(const Titulo &t, Money valor, const QDate &data)
{
    Titulo b = t;
    b.juros = Money();
    b.desconto = Money();
    b.valorJuros = Money();
    b.atrazo = 0;
    b.dataPag = b.dataUltimoPag = data;
    b.valorPago = valor;
    b.totalPago = t.totalPago + valor;
    // Of 300.00 owed, 100.00 leaves 200.00 as "P", while 300.00 or 350.00 settles it. The amount
    // is expected to be above zero; Titulos::baixarVarias skips the others.
    if (t.valorRestante > valor) {
        b.valorRestante = t.valorRestante - valor;
        b.status = QString::fromLatin1(kParcial);
    } else {
        b.valorRestante = Money();
        b.status = QString::fromLatin1(kPago);
    }
    return b;
}

QString TituloRules::textoValorMenorQuePago()
{
    return QStringLiteral("O valor não pode ser menor que o já pago! Tecle <ENTER>.");
}

// Any status but "P" takes the second path and ends up open, so a settled title must be kept out
// by the caller.
std::variant<Titulo, QString> TituloRules::editar(const Titulo &t, Money novoValor)
{
    Titulo e = t;
    e.valor = novoValor;
    if (parcial(t)) {
        // What was paid off is value less balance, not totalPago, which includes charges. With
        // value 500.00 and balance 200.00, 300.00 is paid off: a new value of 450.00 leaves 150.00
        // owed, and 300.00 is refused because nothing would remain owed.
        const Money quitado = t.valor - t.valorRestante;
        if (novoValor <= quitado)
            return textoValorMenorQuePago();
        e.valorRestante = novoValor - quitado;
        return e;
    }
    e.valorRestante = novoValor;
    e.status = QString::fromLatin1(kAberto);
    return e;
}

// Titulos::cancelarBaixa writes these same values in SQL; the two must be kept in step.
Titulo TituloRules::reabrir(const Titulo &t)
{
    Titulo r = t;
    r.juros = r.multa = r.desconto = r.valorJuros = r.totalJuros = r.valorPago = r.totalPago = Money();
    r.atrazo = 0;
    r.dataPag = r.dataUltimoPag = QDate();
    r.valorRestante = t.valor;
    r.status = QString::fromLatin1(kAberto);
    return r;
}

std::vector<ParcelaPagar> TituloRules::parcelasPagar(const QString &documento, Money valor, const QDate &vencimento,
                                                    int n)
{
    std::vector<ParcelaPagar> linhas;
    if (!(valor > Money()) || !vencimento.isValid() || n < 1)
        return linhas;
    // Each date is derived from the previous row's: 31 January gives 28 February (in a common
    // year), then 28 March.
    QDate data = vencimento;
    for (int i = 1; i <= n; ++i) {
        ParcelaPagar p;
        p.parcela = i;
        if (n > 1) {
            // " 1ª de 3" has 8 characters, so 12 of the document remain. The lower bound of 0
            // matters because QString::left returns the whole string for a negative length.
            const QString sufixo = QStringLiteral(" %1ª de %2").arg(i).arg(n);
            p.documento = documento.left(std::max<qsizetype>(0, kTamanhoDocumento - sufixo.size())) + sufixo;
        } else {
            p.documento = documento;
        }
        p.valor = valor;
        p.vencimento = data;
        linhas.push_back(p);
        // QDate::addMonths keeps the day, or the month's last when it lacks it.
        data = data.addMonths(1);
    }
    return linhas;
}

} // namespace financeiro
