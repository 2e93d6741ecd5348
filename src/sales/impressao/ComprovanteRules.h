#pragma once
// The container-return voucher's data, without widgets: the sale's products
// that take part (PRODUTO.GERA_COMPROVANTE "S"), the company block read from
// the company row itself, and the buyer's address line.

#include "kit/documento/LinhasImpressao.h"

#include <QString>

namespace fb {
class Connection;
}

namespace vendas {

struct EmpresaComprovante {
    QString razao, endereco, cnpj, registroIma, mensagem, localEntrega;
};

class ComprovanteRules {
public:
    // The sale's voucher items (":NUMERO"), by product description, with the
    // sale's header, its user's name and the customer's columns. The form's
    // item list opens it; the voucher runs it again.
    static QString consultaItens();
    // Those rows; none when the text is not a whole number.
    static documento::LinhasImpressao itensVenda(fb::Connection &conexao, const QString &numero);
    // Whether the sale has at least one product that takes part.
    static bool temProdutoComprovante(fb::Connection &conexao, const QString &numero);

    // The company row as the voucher prints it (empty texts without one).
    static EmpresaComprovante empresa(fb::Connection &conexao);
    // ENDERECO, BAIRRO, CIDADE and ESTADO joined by " - ", empty parts left out.
    static QString enderecoEmpresa(const QString &endereco, const QString &bairro, const QString &cidade,
                                   const QString &estado);
    // street - district - postcode - city - state, as the voucher's buyer line.
    static QString enderecoComprador(const QString &rua, const QString &bairro, const QString &cep,
                                     const QString &cidade, const QString &estado);
};

} // namespace vendas
