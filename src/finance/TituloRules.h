#pragma once
// The rules of a receivable or payable title, without widgets or database:
// its status, balances, charges and the arithmetic of a settlement, of an
// edit and of a reopen, and the payable's monthly instalments.
//
//   financeiro::Titulo t = ...;                       // the balances as read
//   financeiro::Encargos e = financeiro::TituloRules::encargos(t, {data, juros, multa, desconto});
//   financeiro::Titulo baixado = financeiro::TituloRules::baixar(t, {data, juros, multa, desconto, e.proposta});
//
// A settlement of amount A pays off the principal A − charges + discount:
// when that covers what is still owed the title is settled ("S"), else the
// rest stays owed ("P"). A itself, charges included, is what was received.

#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace financeiro {

using qel::Money;

// Receivable (CONTA_RECEBER, a customer) or payable (CONTA_PAGAR, a supplier).
enum class Lado { Receber, Pagar };

inline constexpr char kAberto[] = "N";
inline constexpr char kParcial[] = "P";
inline constexpr char kPago[] = "S";

// A title's columns; empty money columns read as 0, empty dates as null.
struct Titulo {
    std::optional<int> numero; // NR_DUPLICATA, the database's
    std::optional<int> codigo; // CODIGO_CLI or CODIGO_FOR
    QString descricao;
    QString documento;
    std::optional<int> parcela;
    QDate dataLancamento;
    QDate dataVencimento;
    QDate dataPag;
    QDate dataUltimoPag;
    Money valor;
    Money valorRestante;
    Money valorPago;
    Money totalPago;
    Money juros; // per cent
    Money multa; // per cent a day late
    Money desconto;
    Money valorJuros;
    Money totalJuros;
    std::optional<int> atrazo;
    QString status = QString::fromLatin1(kAberto);
    QString observacao;
};

// What the user types for a settlement. The receivable has no fine.
struct Pagamento {
    QDate data;
    Money juros; // per cent of the value
    Money multa; // per cent of value and interest, a day late
    Money desconto;
    Money valor; // the amount received or paid (A)
};

// The charges of a settlement and the amount proposed for it.
struct Encargos {
    int dias = 0;       // days late, negative when paid early
    Money juros;        // the interest amount
    Money multa;        // the fine amount
    Money valorJuros;   // "Valor do Juros": interest and fine
    Money proposta;     // "Valor a Receber" / "Valor a Pagar"
};

// One row of the payable's instalment grid.
struct ParcelaPagar {
    int parcela = 0;
    QString documento;
    Money valor;
    QDate vencimento;
};

class TituloRules {
public:
    static constexpr int kTamanhoDocumento = 20;
    static constexpr int kTamanhoDescricao = 60;

    static bool aberto(const Titulo &t) { return t.status == QLatin1String(kAberto); }
    static bool parcial(const Titulo &t) { return t.status == QLatin1String(kParcial); }
    static bool pago(const Titulo &t) { return t.status == QLatin1String(kPago); }

    // A new title: open, owing its whole value, no payment.
    static Titulo novo(Titulo t);

    // Days between the due date and the payment, negative when paid early;
    // 0 without one of the dates.
    static int diasAtraso(const QDate &vencimento, const QDate &pagamento);

    // The part of a base amount a rate in per cent gives, rounded once to
    // ten-thousandths (ties to even).
    static Money percentual(Money base, Money taxa);

    // Interest: the value × rate ÷ 100, flat, on the full value even of a
    // partly paid title. Fine (payables): (value + interest) × rate ÷ 100 ×
    // days late, only when late. The proposal starts from what is still
    // owed: remaining + charges − discount.
    static Encargos encargos(const Titulo &t, const Pagamento &p);

    // The title after a settlement: every column the settlement writes (the
    // last payment's columns, the totals, remaining balance and status).
    // The charges are computed from the payment's rates and date as above.
    static Titulo baixar(const Titulo &t, const Pagamento &p);

    // The title after its part of a settlement of several titles of one
    // party: the amount as it stands, no interest, fine or discount
    // (JUROS, DESCONTO, VALOR_JUROS and the days late 0; TOTAL_JUROS kept,
    // as TOTAL_PAGO still holds the interest it recorded). Settled ("S")
    // when the amount covers what the stored title still owes, else "P"
    // owing the rest. Overpayments are recorded whole.
    static Titulo baixarVarias(const Titulo &t, Money valor, const QDate &data);

    // The title after its data were edited to a new value. An open title owes
    // the new value; a partly paid one keeps its payments and status and its
    // balance moves by the change of value. Refused with a text when the new
    // value is not above what was already paid off.
    static std::variant<Titulo, QString> editar(const Titulo &t, Money novoValor);
    static QString textoValorMenorQuePago();

    // The title reopened: open again, owing its value, payments cleared.
    static Titulo reabrir(const Titulo &t);

    // The payable's instalments: n rows of the same value (not divided), due
    // month after month from the first date (a day the month lacks becomes
    // its last, and the next rows go on from there), documents
    // "DOC iª de n" when n > 1 — the document cut so that the whole fits in
    // 20 characters. Empty without a value above 0, a due date, or n < 1.
    static std::vector<ParcelaPagar> parcelasPagar(const QString &documento, Money valor, const QDate &vencimento,
                                                   int n);
};

} // namespace financeiro
