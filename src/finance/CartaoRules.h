#pragma once
// The rules of card sales, without widgets or database: the instalments of
// a sale (due dates off weekends, the net value after the operator's fee,
// "i/N") and the four totals of the settlement list.
//
//   financeiro::Operadora op{7, "VISA", Money::fromDouble(3.5), 30};
//   auto linhas = financeiro::CartaoRules::parcelas(op, {2024, 3, 1}, Money::fromWhole(100), 2);
//   // 1/2 due 01/04/2024, 2/2 due 01/05/2024, each 100,00 and net 96,50
//
// "Valor" is each instalment's value: every row carries it whole.

#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace financeiro {

using qel::Money;

inline constexpr char kCartaoAberto[] = "N";
inline constexpr char kCartaoBaixado[] = "S";

// OPERADORA as the card windows read it.
struct Operadora {
    int id = 0;
    QString nome;
    Money taxa; // per cent of the sale value, to four decimals
    int prazo = 0; // days to the payment, and between instalments
};

// One LANCAMENTO_CARTAO row (one instalment).
struct LancamentoCartao {
    std::optional<int> id; // ID_LANCAMENTO, the database's
    int idOperadora = 0;
    QString nomeOperadora;
    QDate dataLancamento;
    QDate dataVencimento;
    Money valor;
    Money valorLiquido;
    int parcela = 0; // the number of instalments
    QString parcelamento;
    QString baixado = QString::fromLatin1(kCartaoAberto); // in the settlement list: the tick
};

struct TotaisCartao {
    Money geral;
    Money aBaixar;
    Money geralLiquido;
    Money aBaixarLiquido;
};

class CartaoRules {
public:
    // The highest number of instalments ("i/N" fits PARCELAMENTO's five).
    static constexpr int kMaxParcelas = 99;

    // Saturday and Sunday move to the Monday after.
    static QDate proximoDiaUtil(const QDate &data);
    // V − V × taxa ÷ 100, to four decimals (ties to even).
    static Money liquido(Money valor, Money taxa);
    // "2/3".
    static QString parcelamento(int posicao, int parcelas);
    // The N instalments of a sale: the first due the working day on or after
    // data + prazo, each next one prazo days after the previous moved date.
    static std::vector<LancamentoCartao> parcelas(const Operadora &operadora, const QDate &data, Money valor,
                                                  int parcelas);
    // The totals of a list: every row in the general ones, the ticked ones
    // ("S") in the "a baixar" ones.
    static TotaisCartao totais(const std::vector<LancamentoCartao> &linhas);
    // A row's tick flipped: its values enter or leave the "a baixar" totals.
    static void marcar(TotaisCartao &totais, LancamentoCartao &linha, bool baixar);
};

} // namespace financeiro
