#pragma once
// The rules of an invoice and its bills, without widgets or database: the
// padded number and order, the discounted value and its words, the total on
// screen, what is due at settlement and the window's states.

#include "platform/format/Money.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace financeiro {

// ITEM_FATURA.VALOR_EXTENSO's width: longer words are never stored cut.
inline constexpr int kTamanhoValorExtenso = 150;
inline constexpr int kTamanhoNumeroFatura = 8;
inline constexpr int kTamanhoOrdemFatura = 2;
inline constexpr int kTamanhoCondEspecial = 30;

// A bill as the window keeps it.
struct Duplicata {
    QString ordem; // padded
    qel::Money valor;
    qel::Money valorComDesconto; // 0: none
};

class FaturaRules {
public:
    enum class Estado { Ocioso, Novo, Encontrado };

    // The number as stored: trimmed, "0" on the left up to eight characters.
    static QString numero(const QString &digitado);
    // The order as stored ("7" → "07"); none when it is not a whole number
    // from 1 to 99.
    static std::optional<QString> ordem(const QString &digitado);
    static bool ordemRepetida(const QStringList &ordens, const QString &ordemPadded);

    // V − V × p ÷ 100, at four decimals; 0 when p is 0.
    static qel::Money valorComDesconto(qel::Money valor, qel::Money percentual);
    // The words printed on the bill: of the discounted value when above 0,
    // else of the value; none when they would not fit the column.
    static std::optional<QString> extenso(qel::Money valor, qel::Money valorComDesconto);
    // "Valor Total": the undiscounted values.
    static qel::Money total(const QList<Duplicata> &duplicatas);
    // At settlement: the discounted value when above 0, whatever the date.
    static qel::Money devido(qel::Money valor, qel::Money valorComDesconto);
    // A payment below what is due asks before going on.
    static bool pagamentoInconsistente(qel::Money pago, qel::Money valor, qel::Money valorComDesconto);

    struct Controles {
        bool paineis, novo, salvar, localizar, excluir, imprimir, cancelar, fechar;
        friend bool operator==(const Controles &, const Controles &) = default;
    };
    static Controles controles(Estado estado);
};

} // namespace financeiro
