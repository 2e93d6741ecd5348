#pragma once
// The writes of a sale on the counter, each one document save
// (data::GravacaoDocumento): the closing (header, items, stock, status and
// money rows together), a quote, and the delete of a stored sale. The
// questions and dialogs have all been answered before; these only write, so
// a conflict with another workstation simply runs them again.
//
//   vendas::GravacaoVenda gravacao(*Dados, sessao);
//   if (gravacao.gravarFechamento(fechamento) == data::Gravacao::Gravado)
//       numero = sessao.Cabecalho.NumeroVenda;   // the stored number, from RETURNING
//
// The header is the session's CabecalhoGravado() for a stored sale (values as
// read, so a change another workstation made meanwhile is refused), a new row
// otherwise; the items are the session's lines, deleted and inserted again.

#include "data/MovimentoFinanceiro.h"
#include "data/untDados.h"
#include "sales/balcao/FechamentoVendaRules.h"

#include <optional>
#include <vector>

namespace data {
class GravacaoDocumento;
}

namespace vendas {

class SessaoVenda;

// What the closing writes for one payment form of a finished sale.
struct PagamentoFechamento {
    enum class Destino {
        Nada,     // a payment form with terms whose plan was declined or left with "Fechar"
        Caixa,    // a cash credit, when contaCaixaVenda finds an account
        Parcelas, // the titles of the plan handed back
    };
    int codPagamento = 0;
    Money valor;
    Destino destino = Destino::Nada;
    data::MovimentoFinanceiro::Plano plano; // Parcelas
};

struct Fechamento {
    CabecalhoFechamento cabecalho;  // status "FINALIZADO" (with its moment) or "ABERTO"
    std::vector<PagamentoFechamento> pagamentos; // finished sales only
};

class GravacaoVenda {
public:
    GravacaoVenda(TDados &dados, SessaoVenda &sessao);

    // The closing. On success the session's number is the stored one.
    data::Gravacao gravarFechamento(const Fechamento &fechamento);
    // The sale on screen as a quote (STATUS "ORÇAMENTO", items "S", no stock).
    data::Gravacao gravarOrcamento();
    // The stored sale on screen with its items (stock back), titles and credits.
    data::Gravacao excluirVenda();

    // Received titles of the stored sale on screen (see MovimentoFinanceiro);
    // 0 for a new sale.
    int parcelasRecebidas() const;
    // Attempts the last write took.
    int tentativas() const { return m_tentativas; }

private:
    // The header row for the write: the stored one, or a new one appended.
    ds::ClientDataSet &cabecalho();
    data::Gravacao salvar(data::GravacaoDocumento &gravacao);
    // With stock blocking on: refuses (RecusaGravacao) a line whose product,
    // its row locked, no longer holds what the sale takes.
    void conferirEstoque(fb::Transaction &transacao) const;

    TDados &m_dados;
    SessaoVenda &m_sessao;
    int m_tentativas = 0;
};

// CLIENTE BALCAO's code (the lowest with that name); none when the shop has none.
std::optional<int> codigoClienteBalcao(fb::Connection &conexao);

} // namespace vendas
