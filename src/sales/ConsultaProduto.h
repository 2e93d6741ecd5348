#pragma once
// The counter's product lookup: what the salesperson typed or scanned is
// tried as the code, the reference and the bar code, then as part of the
// description, always among active products. The statements are its own,
// prepared once and bound, so no shared chain is involved and a typed "%",
// "_" or quote is only text.

#include "sales/ControleVendaRules.h"

#include <QString>

#include <memory>

namespace fb {
class Connection;
class Statement;
class Transaction;
} // namespace fb

namespace vendas {

enum class ResultadoConsulta {
    Encontrado,     // by code, reference or bar code
    UmPorDescricao, // exactly one product contains the text
    Varios,         // two or more contain it: the product search opens
    Nenhum,         // nothing, or the database failed
};

struct RespostaConsulta {
    ResultadoConsulta resultado = ResultadoConsulta::Nenhum;
    ProdutoVenda produto; // filled when found
};

class ConsultaProduto {
public:
    explicit ConsultaProduto(fb::Connection &conexao);
    ~ConsultaProduto();
    ConsultaProduto(const ConsultaProduto &) = delete;
    ConsultaProduto &operator=(const ConsultaProduto &) = delete;

    // The text as typed (trimmed); an empty text finds nothing. A database
    // error counts as nothing found.
    RespostaConsulta consultar(const QString &texto);

    // The select list and conditions, for the benchmark's raw comparison.
    static QString sqlPor(const char *condicao);

private:
    void preparar(fb::Transaction &transacao);
    bool buscar(fb::Statement &comando, fb::Transaction &transacao, const QString &texto, int limite,
                RespostaConsulta &resposta, int *linhas);

    fb::Connection &m_conexao;
    std::unique_ptr<fb::Statement> m_porCodigo;
    std::unique_ptr<fb::Statement> m_porReferencia;
    std::unique_ptr<fb::Statement> m_porBarras;
    std::unique_ptr<fb::Statement> m_porDescricao;
};

} // namespace vendas
