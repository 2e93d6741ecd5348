#pragma once
// The product record's rules, without widgets: the next product code, the
// bar code built from the company's prefix, price and margin from each
// other, the short description, which stock balances a save writes, and the
// picture as the JPEG stored in IMAGEM.

#include "platform/format/Money.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class TDados;

namespace cadastros::produto {

// The next code from the highest numeric code stored (none: "1"), left
// zero-filled to `tamanho` (DADOSEMPRESA.TAMANHO_COD_PRODUTO; empty: no
// filling). Nothing when `tamanho` is not a whole number.
std::optional<QString> proximoCodigo(std::optional<qint64> maiorCodigo, const QString &tamanho);

// Reads the highest code made only of digits (up to 18, so it fits a 64-bit
// number: one stored code that is not a number does not stop the numbering)
// and the code length, on the data module's support chain. Empty when
// anything fails: the user then types the code.
QString ProximoCodigo(TDados &dados);

// Whether a product has exactly this code (support chain, code bound).
bool codigoCadastrado(TDados &dados, const QString &codigo);

// The product's EAN-13: prefix + the code zero-filled to 8 + check digit.
// Built only when prefix and filled code make 12 digits; otherwise there is
// no EAN-13 to make and the user is told so.
struct CodigoBarras {
    enum class Resultado {
        Gerado,
        SemPrefixo,  // no company prefix: nothing happens
        NaoGerado,   // the prefix or the code cannot make an EAN-13
    };
    Resultado resultado = Resultado::SemPrefixo;
    QString codigo;
};
inline constexpr char kMsgCodigoBarrasNaoGerado[] =
    "Código de barras não gerado! Use prefixo de 4 dígitos e código numérico de até 8 dígitos.";
CodigoBarras codigoBarras(const QString &prefixo, const QString &codigoProduto);

// Cost + cost x margin / 100, to the ten-thousandth (ties to even).
qel::Money precoPelaMargem(qel::Money custo, qel::Money margem);
// Price / cost x 100 - 100, to the ten-thousandth; nothing when the cost is 0.
std::optional<qel::Money> margemPeloPreco(qel::Money custo, qel::Money preco);

// What the short description keeps of the description.
inline constexpr int kTamanhoResumida = 30;
QString descricaoResumida(const QString &descricao);

// The balances a save writes. A new product starts at 0; a balance the form
// lets the user edit (the setting for the accounting stock, Ctrl+E for the
// physical one) is written as typed, and only such a balance takes part in
// the update check: the database moves the others with every sale, which
// must neither refuse a price change nor be overwritten by it.
struct EstoquesGravados {
    bool zerar = false;
    bool contabil = false;
    bool fisico = false;
};
EstoquesGravados estoquesGravados(bool incluir, bool contabilEditavel, bool fisicoVisivel);

// The picture as stored: JPEG. Empty when it cannot be encoded.
QByteArray codificarFoto(const QImage &foto);
// A stored or chosen picture; null when the bytes or the file hold none.
QImage lerFoto(const QByteArray &bytes);
QImage lerFotoArquivo(const QString &caminho);

} // namespace cadastros::produto
