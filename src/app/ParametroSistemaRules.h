#pragma once
// What the parameters form does besides moving values to and from its
// controls: the shop-wide parameter columns of the DADOSEMPRESA row, and the
// correction of the product descriptions kept in the items of stored sales.

#include "platform/firebird/Transaction.h"

#include <QString>

#include <functional>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Connection;
}

namespace app {

// The parameter columns of DADOSEMPRESA; the company's own data belongs to the
// company form.
struct ParametrosEmpresa {
    QString MENS_COMPROVANTE;
    QString LOCAL_ENT_COMPROVANTE;
    QString MENS_VENDA;
    QString MENS_ORCAMENTO;
    QString VALIDADE_ORCAMENTO;
    QString IMAGEM_VENDA; // picture path kept as text in a binary blob
    QString IMAGEM_OS;
    bool USAR_MASCARA_TEL_CLI = false;
    bool VALIDA_TEL_CLI = false;
    bool CLIENTE_INICIO_VENDA = false;
    bool SENHA_ALTERA_VENDA = false;
    int MODELO_FORM_VENDA = 0; // 0 "Modelo 1", 1 "Modelo 2"
    int MODELO_FORM_OS = 0;
    int COPIA_VENDA = 0;
    QString INICIO_BARRA;
    QString TAMANHO_COD_PRODUTO;
};

// Selects only the parameter columns, so saving them neither rewrites nor
// checks the company data another workstation may be editing.
QString sqlParametrosEmpresa();

// The current row's values; each number that is missing, not a number or out
// of its range keeps its default on its own.
ParametrosEmpresa lerParametrosEmpresa(const ds::ClientDataSet &empresa);

// Puts the current row in edit and copies the values (texts trimmed, empty as
// NULL, flags "S"/"N", layouts as their index in text) and posts it. False,
// with nothing changed, when the table has no row: the company form creates it.
bool copiarParametrosEmpresa(ds::ClientDataSet &empresa, const ParametrosEmpresa &parametros);

// The description a sold item of the product gets: the short description when
// there is one, otherwise the description cut to the item column's 60
// characters; empty when the product has neither.
QString descricaoItemVenda(const QString &resumida, const QString &descricao);

struct ResultadoCorrecao {
    int produtos = 0; // products read
    int itens = 0;    // item rows whose description changed
    bool cancelada = false;
};

// Called after each product with the products done and their total; false
// stops the correction and nothing is kept.
using ProgressoCorrecao = std::function<bool(int feitos, int total)>;

// Rewrites the description of every sale and stored-quote item of every
// product in one transaction: all sales are corrected or none. Items of a
// product without any description keep theirs. Database errors are thrown
// (fb::Error) after the rollback.
ResultadoCorrecao CorrigirVendas(fb::Connection &conexao, const ProgressoCorrecao &progresso = {},
                                 const fb::TransactionOptions &opcoes = {});

} // namespace app
