#pragma once
// The money rows of a sale or a service order: its cash credits (CAIXA) and
// its receivable titles (CONTA_RECEBER). They are written and removed only
// here, always inside the caller's transaction, so the document, its stock
// and its money commit together or not at all.
//
//   data::MovimentoFinanceiro movimento(data::MovimentoFinanceiro::Origem::Venda, 57);
//   movimento.excluir(transacao);                       // RecusaGravacao when a title was received
//   movimento.lancarCaixa(transacao, {data, 1, conta, total});
//   movimento.gravarParcelas(transacao, plano);         // titles, and credits of those received at once
//
// The origin says which column carries the number ("VENDA": NUMERO_PEDIDO,
// "OS": NUM_OS) and the texts of the cash entries. The scope is the number
// and, optionally, one payment form: a plan saved on its own replaces only
// the rows of its payment form, the closing of a sale all of the number.
//
// Settled titles are never deleted: a title with STATUS "P" or "S", or one a
// cash row points to (ID_CONTA_RECEBER, a settlement), counts as received,
// except an instalment the plan itself stored as received at once (DIAS 0,
// paid on its entry date, no cash row pointing to it). While the scope holds
// one, excluir() refuses and nothing is removed.

#include "data/RecusaGravacao.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace fb {
class Transaction;
}

namespace data {

class MovimentoFinanceiro {
public:
    enum class Origem { Venda, OrdemServico };

    // A term of a payment form (PRAZO_PAGAMENTO with its FORMA_PAGAMENTO).
    struct Prazo {
        int codPagamento = 0;
        QString descricao;
        int dias = 0;
        qel::Money juros; // per cent
    };

    // One instalment as the plan's grid holds it.
    struct Parcela {
        int numero = 0; // NUM_PARCELA, 1-based
        int dias = 0;
        QDate data;     // due date
        qel::Money juros;
        qel::Money valor;
        int codPagamento = 0;
    };

    // What a plan writes: its instalments, the customer, the entry date and
    // the account that makes 0-day instalments received at once (none: every
    // instalment stays open).
    struct Plano {
        int codigoCliente = 0;
        QString nomeCliente;
        QDate dataLancamento;
        std::vector<Parcela> parcelas;
        std::optional<int> idPlanoConta;
        qel::Money valor; // what the plan divides (before interest): its titles add up to valorFinanciado
    };

    // A cash credit of the document.
    struct Credito {
        QDate data;
        int codPagamento = 0;
        int idPlanoConta = 0;
        qel::Money valor;
        int parcela = 0; // > 0: " - PARC.: n" in the description
    };

    // "VENDA" or "OS"; anything else names no origin.
    static std::optional<Origem> origemDe(const QString &texto);
    static QString texto(Origem origem);
    // The column of CONTA_RECEBER and CAIXA that carries the number.
    static QString colunaNumero(Origem origem);

    MovimentoFinanceiro(Origem origem, qint64 numero, std::optional<int> formaPagamento = std::nullopt);

    Origem origem() const { return m_origem; }
    qint64 numero() const { return m_numero; }
    std::optional<int> formaPagamento() const { return m_formaPagamento; }

    // ---- without the database
    // One instalment per term, in the terms' order, due the date plus the
    // term's days: the value divided at cents (each share value ÷ n cut to the
    // cent, the last taking the difference), each share × (1 + interest ÷ 100)
    // rounded to the cent. Without interest they add up to the value exactly.
    static std::vector<Parcela> gerarParcelas(const std::vector<Prazo> &prazos, qel::Money valor, const QDate &data);
    // What a plan of these instalments finances for the value: the sum
    // gerarParcelas gives with their interest rates.
    static qel::Money valorFinanciado(qel::Money valor, const std::vector<Parcela> &parcelas);
    static qel::Money somarParcelas(const std::vector<Parcela> &parcelas);
    // Why a plan cannot be stored, without the database: a title not above 0,
    // a due date the database cannot hold, titles that do not add up to what
    // the plan finances. None when it can.
    static std::optional<QString> recusaPlano(const Plano &plano);
    // A date the database's DATE holds.
    static bool dataAceita(const QDate &data);
    // "00000057/2": the number padded to 8 characters (a longer one is not cut).
    static QString documento(qint64 numero, int parcela);
    // "VENDA REF. PEDIDO N. 57" / "ORDEM DE SERVIÇO N. 57", plus " - PARC.: 1".
    QString descricaoCaixa(int parcela = 0) const;
    // "Esta venda possui parcelas recebidas! Tecle <ENTER>." or the order's.
    QString textoQuitados() const;

    // ---- in the caller's transaction
    // Received titles in the scope (see above).
    int quitados(fb::Transaction &transacao) const;
    // Removes the scope's titles and its automatic cash credits (CREDITO > 0;
    // debits, manual rows and settlement rows stay). Throws RecusaGravacao
    // with textoQuitados() when the scope holds a received title.
    void excluir(fb::Transaction &transacao) const;
    void lancarCaixa(fb::Transaction &transacao, const Credito &credito) const;
    // Removes the automatic credit of one instalment the plan stored as
    // received at once (its description names the instalment), when a
    // settlement of its title is cancelled; the other rows stay. How many went.
    int excluirCreditoParcela(fb::Transaction &transacao, int parcela) const;
    // One title per instalment; those received at once each get a credit.
    // Throws RecusaGravacao, nothing written, for a plan recusaPlano refuses
    // or whose customer or payment form names no row.
    void gravarParcelas(fb::Transaction &transacao, const Plano &plano) const;
    // The scope's titles as the plan's grid shows them, by NR_DUPLICATA.
    std::vector<Parcela> parcelasGravadas(fb::Transaction &transacao) const;

    // The account of cash sales: the lowest ID_PLANO_CONTA with CAIXA "S" and
    // TIPO_CONTA "R"; none when there is no such account.
    static std::optional<int> contaCaixaVenda(fb::Transaction &transacao);
    // The account whose DESCRICAO_PLANO is the text (the lowest key).
    static std::optional<int> contaPorDescricao(fb::Transaction &transacao, const QString &descricao);
    // What the customer still owes: VALOR of his open titles (STATUS "N").
    static qel::Money debitoAberto(fb::Transaction &transacao, int codigoCliente);
    // The active terms of a payment form, by days (empty: none, or inactive).
    static std::vector<Prazo> prazos(fb::Transaction &transacao, int codPagamento);
    // Whether the payment form has terms at all (PRAZO_PAGAMENTO rows).
    static bool temPrazos(fb::Transaction &transacao, int codPagamento);
    // Whether a CLIENTE / FORMA_PAGAMENTO row has the code.
    static bool clienteExiste(fb::Transaction &transacao, int codigoCliente);
    static bool formaPagamentoExiste(fb::Transaction &transacao, int codPagamento);
    // Both questions in one query (one round trip over a server): whether the
    // customer exists, and whether both payment forms do (give the same code
    // twice for one).
    struct Cadastros {
        bool cliente = false;
        bool formasPagamento = false;
    };
    static Cadastros cadastrosExistem(fb::Transaction &transacao, int codigoCliente, int codPagamento1,
                                      int codPagamento2);

private:
    // " AND COD_PAGAMENTO = ?" when the scope names a payment form.
    QString condicaoForma(const QString &alias = {}) const;

    Origem m_origem;
    qint64 m_numero;
    std::optional<int> m_formaPagamento;
};

} // namespace data
