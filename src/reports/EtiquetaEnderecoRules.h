#pragma once
// The rules of the address labels, without widgets: which address set of a
// customer goes on the label, which label cells a print fills from which
// start position, the three printed lines, and the sheet geometry read from
// the settings.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace etiquetas {

struct Endereco {
    QString nome; // empty: a blank label
    QString endereco;
    QString bairro;
    QString cep;
    QString cidade;
    QString uf;
    friend bool operator==(const Endereco &, const Endereco &) = default;
};

// The customer's address sets, as "Endereço usado" offers them.
enum class Conjunto { Normal = 0, Cobranca = 1, Entrega = 2 };
// Its CLIENTE columns: street, district, postcode, city, state.
QStringList colunasCliente(Conjunto conjunto);
// The supplier's, in the same order.
QStringList colunasFornecedor();

// The cells of one print: `inicio` − 1 blank labels (below 1: none), then
// the addresses in their order. The list itself is not touched.
QList<Endereco> celulas(const QList<Endereco> &enderecos, int inicio);

// The centred lines of a label; all empty on a blank label.
QString linha1(const Endereco &e);
QString linha2(const Endereco &e); // street " - " district
QString linha3(const Endereco &e); // city " - " state " Cep.: " postcode

// The sheet: top and left page margins and the gap between the two columns
// in millimetres, the label height in pixels at 96 per inch.
struct Geometria {
    double margemSuperior = 15;
    double margemEsquerda = 3;
    int altura = 109;
    double coluna = 5;
    double alturaMm() const { return altura * 25.4 / 96.0; }
};

// The settings' texts (decimal comma or point); an empty text takes the
// design value; nothing when any text is not a number.
std::optional<Geometria> geometria(const QString &margemSuperior, const QString &margemEsquerda,
                                   const QString &altura, const QString &coluna);
// The four keys as Config.ini holds them now (not as the form shows them).
std::optional<Geometria> geometriaGravada();

inline constexpr char kMsgGeometria[] = "Configuração da etiqueta inválida! Verifique.";

} // namespace etiquetas
