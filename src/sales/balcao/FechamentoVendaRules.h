#pragma once
// The arithmetic and checks of the closing of a sale ("Fechamento da Venda"),
// without widgets: the total to pay, the two payment amounts, the change, the
// discount, the customer's credit limit, and the VENDA columns a save writes.
// TfrmFecharVenda reads its controls into FechamentoVendaRules, calls the
// rule of the field left, and shows the values back.
//
// Amounts are Money (ten-thousandths), so amounts that print alike compare
// alike.

#include "platform/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Connection;
}

namespace vendas {

using qel::Money;

// Texts of the closing.
inline constexpr char kMsgInformePagamento[] = "Informe a forma de pagamento e o cliente corretamente.";
inline constexpr char kMsgDescontoNaoAutorizado[] = "Desconto não autorizado.";
inline constexpr char kMsgDescontoIncorreto[] = "O valor do desconto está incorreto. Verifique";
inline constexpr char kMsgLimiteCliente[] = "Verifique o limite do cliente para compra a prazo! Tecle <ENTER>.";
inline constexpr char kPerguntaFinalizar[] = "Deseja FINALIZAR a venda?";
inline constexpr char kPerguntaParcelamento[] = "Deseja lançar o parcelamento no Contas a Receber?";
inline constexpr char kPerguntaImprimirVenda[] = "Deseja imprimir a Venda?";
inline constexpr char kPerguntaImprimirCarne[] = "Deseja imprimir o carnê para o cliente?";

// The operations the closing asks a password for (caption suffixes).
inline constexpr char kSufixoDesconto[] = "   -> DESCONTO";
inline constexpr char kSufixoFinalizar[] = "   -> FINALIZAR";
inline constexpr char kSufixoLiberar[] = "   -> LIBERAR";

enum class SaidaDesconto {
    Aceito,        // total recomputed
    NaoAutorizado, // kMsgDescontoNaoAutorizado: discount cleared, total recomputed, focus back
    Incorreto,     // kMsgDescontoIncorreto: above the sale value; kept, total as it was, focus back
};

enum class SaidaValor1 {
    SegundaLinha, // 0 < first < total: second line shown with the rest, focus to its payment list
    Total,        // first = total: second line hidden, focus to "Valor Pago"
    Corrigido,    // first above the total or at most 0: made the total, keeps the focus
};

class FechamentoVendaRules {
public:
    Money ValorVenda; // the sum of the item totals, given by the counter
    Money Desconto;
    Money Frete;
    Money Total;      // "Total da Venda :"
    Money Valor1;
    Money Valor2;
    bool SegundaLinha = false; // the second payment line is shown
    Money ValorPago;
    // The discount a password allowed last (a positive discount needs one).
    std::optional<Money> DescontoLiberado;

    // What the counter hands over: a new sale's first amount starts at the
    // total (F4 at once pays it all), so does a stored one without amounts
    // (a quote); a stored sale keeps its amounts, made to fit its total now
    // as ConferirValores does.
    void Carregar(Money valorVenda, Money desconto, Money frete, Money valor1, Money valor2, bool segundaLinha,
                  bool novaVenda);

    void CalcularTotal(); // Total = ValorVenda - Desconto + Frete
    // Nothing handed over yet: no change to show.
    Money Troco() const { return ValorPago.isZero() ? Money() : ValorPago - Valor1; }

    // Leaving the discount; `liberar` asks an administrator's password and
    // says whether one confirmed (only asked for a positive discount).
    SaidaDesconto SairDesconto(const std::function<bool()> &liberar);
    void SairFrete() { CalcularTotal(); }
    SaidaValor1 SairValor1();
    // False when the second amount was put back to total - first.
    bool SairValor2();

    // F4: the amounts made consistent with the total as leaving the fields
    // would; false when that changed anything (nothing is saved then, the
    // user sees the corrected values).
    bool ConferirValores();
    // F4: every amount, the total and the change within what the program
    // keeps (Money::max()); a sale beyond it is refused, never stored cut down.
    bool ValoresNoLimite() const;
    // F4: the discount may be saved (not above the sale value, and allowed by
    // a password when positive); the refusal's text otherwise.
    std::optional<QString> ConferirDesconto() const;

    // The credit check: whether total + open receivables go above the limit
    // (a limit of 0 means none), and the warning shown then.
    static bool ExcedeLimite(Money total, Money debitos, Money limite);
    static QString AvisoLimite(Money total, Money debitos);
};

// The VENDA columns a closing or a quote writes.
struct CabecalhoFechamento {
    int idUsuario = 0;
    int idUsuarioAltera = 0;
    int codigoCliente = 0;
    QString observacao, marca, modelo, placa, km;
    QDate data;
    QTime hora;
    Money desconto, frete, total, valor1, valor2;
    int codPagamento1 = 0;
    int codPagamento2 = 0; // 0: no second payment
    std::optional<int> idFuncionario; // none: a stored sale keeps its salesman
    QString status;                   // "ABERTO", "FINALIZADO", "ORÇAMENTO"
    QDateTime dataFinalizado;         // null unless finished
};

// Writes the header columns into the current row of a VENDA dataset (a new
// row or the stored one); texts upper case as typed, empty as NULL.
void preencherCabecalho(ds::ClientDataSet &venda, const CabecalhoFechamento &c);

// The moment a finished sale gets: the date of finishing typed on the counter
// with the time now, or now when none was typed ("  /  /" counts as none).
QDateTime momentoFinalizado(const QString &dataFinalizadoDigitada, const QDateTime &agora);

// The credit data of a customer, read with bound queries.
struct CreditoCliente {
    bool existe = false;
    Money limite;
    Money debitos; // debitoAberto
};
CreditoCliente lerCredito(fb::Connection &conexao, int codigoCliente);
// VALIDAR_LIMITE of a payment form is "S".
bool validaLimite(fb::Connection &conexao, int codPagamento);

} // namespace vendas
