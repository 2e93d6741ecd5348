#pragma once
// PRODUTO.TXT, the product file two shops exchange: one line per product,
// fourteen fields joined by "|", Latin-1, CR LF after every line. Text fields
// are padded or cut to their width; numbers carry three decimals, the decimal
// comma and zeros on the left up to 12 characters (a negative sign first:
// "-0001234,500").

#include "platform/format/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace trocadados {

inline constexpr char kArquivoProduto[] = "PRODUTO.TXT";
inline constexpr int kCamposProduto = 14;

struct LinhaProduto {
    QString codigo;      // the other system's EAN
    QString descricao;
    QString unidade;
    QString grupo = QStringLiteral("1");
    QString fornecedor = QStringLiteral("1");
    QString dataCadastro; // date text; only its first character travels
    qel::Money estoqueFisico, estoqueContabil, precoCusto, precoVenda;
    qel::Money descontoMaximo, precoVenda1, margemLucro, estoqueMinimo;
};

// "00001234,500", "-0001234,500"; never cut.
QString numeroArquivo(qel::Money valor);
// The reader of numberArquivo's text; also the form with the zeros before the
// sign ("0000-1234,500") and blanks around it. Empty when it does not convert.
std::optional<qel::Money> lerNumeroArquivo(const QString &texto);

// One line with its CR LF, as Latin-1 bytes.
QByteArray linhaArquivo(const LinhaProduto &produto);
QByteArray conteudoArquivo(const QList<LinhaProduto> &produtos);

// A line as read: the fields, the numbers converted.
struct ProdutoLido {
    int linha = 0;          // 1-based line of the file
    QString codigo;         // trimmed
    QString descricaoBruta; // as in the file, padding included
    QString unidade, grupo, fornecedor;
    qel::Money estoqueFisico, estoqueContabil, precoCusto, precoVenda;
    qel::Money descontoMaximo, precoVenda1, margemLucro;
};

struct LeituraArquivo {
    QList<ProdutoLido> produtos; // lines with a blank code are left out
    QString erro;                // not empty: the file cannot be taken, naming the line
};
LeituraArquivo lerArquivo(const QByteArray &bytes);

} // namespace trocadados
