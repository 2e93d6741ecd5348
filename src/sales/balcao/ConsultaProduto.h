#pragma once
// The counter's product lookup: what the salesperson typed or scanned is
// tried as the code, the reference and the bar code, then as part of the
// description, always among active products. The statements are its own,
// prepared once and bound, so no shared chain is involved and a typed "%",
// "_" or quote is only text.

#include "sales/balcao/ControleVendaRules.h"

#include <QString>

#include <functional>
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

    // Runs between the slices of the description scan (kLinhasPorFatia
    // products each, a millisecond or two of the database's reading): the
    // counter lets its window paint there (user input stays queued), so
    // 100,000 descriptions never hold it longer than a frame. A look-up
    // asked for from inside it finds nothing. Null: the scan runs through.
    std::function<void()> entreFatias;

    // The statements, for the benchmark's raw comparison: the select list
    // with a condition (":ATIVO" bound to "S"), and the code, reference and
    // bar code step (":CODIGO", ":REFERENCIA", ":BARRAS").
    static QString sqlPor(const char *condicao);
    static QString sqlCodigoReferenciaBarras();
    // One slice of the description scan: the next `kLinhasPorFatia`
    // products in code order after a code, those active and holding the
    // text, and the code to go on from.
    static QString sqlDescricaoEmFatias();
    static constexpr int kLinhasPorFatia = 2048;

private:
    void preparar(fb::Transaction &transacao);
    // Reads the rows; the first one into the answer. Returns how many.
    static int ler(fb::Statement &comando, fb::Transaction &transacao, RespostaConsulta &resposta);
    // The description step: how many products hold the text (0, 1 or 2 for
    // "two or more"), the first one read into the answer.
    int porDescricao(const QString &texto, fb::Transaction &transacao, RespostaConsulta &resposta);

    fb::Connection &m_conexao;
    std::unique_ptr<fb::Statement> m_exato;
    std::unique_ptr<fb::Statement> m_porDescricao;
    std::unique_ptr<fb::Statement> m_porCodigo;
    bool m_consultando = false;
};

} // namespace vendas
