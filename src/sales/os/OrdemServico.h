#pragma once
// A stored service order as the service-order form loads, saves and deletes
// it: the ORDESERV row, its ITENSERV lines and the VEICULO row of its vehicle
// or equipment. The form never moves a balance: the database's triggers do,
// from the lines written (quote lines, ORCAMENTO "S", move nothing).
//
//   vendas::OrdemServico os(*Dados);
//   auto carregada = os.carregar(57, itens);            // header kept as read
//   auto r = os.gravar(cabecalho, itens, pedido);       // one transaction
//   if (r.gravacao == data::Gravacao::Gravado) ... r.numos, r.veiculo
//
// A save is one transaction through data::GravacaoDocumento: the products of
// the lines locked, the stored header of a loaded order read again with a lock
// and compared with what was loaded (changed or deleted elsewhere: nothing is
// written, "alterado ou excluído por outro usuário"), the vehicle inserted or
// changed (only when a vehicle field is filled), the header, the lines deleted
// and inserted again, on a finish the order's money rows deleted through
// data::MovimentoFinanceiro (refused, nothing saved, when a title of the
// order was received), and the caller's steps.

#include "data/GravacaoDocumento.h"
#include "data/untDados.h"
#include "platform/format/Money.h"
#include "sales/os/ConsultasOS.h"
#include "sales/os/ItensOS.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

namespace vendas {

inline constexpr char kFechadoOrcamento[] = "O";
inline constexpr char kFechadoAberto[] = "N";
inline constexpr char kFechadoFinalizado[] = "S";

// The status field's text for FECHADO: "ABERTO" for "N", "FINALIZADO" for
// "S", "ORÇAMENTO" for anything else.
QString textoStatus(const QString &fechado);

// The header as the form holds it.
struct CabecalhoOS {
    QString numero;   // NUMOS shown; empty: not stored yet
    QDate dataEmissao;
    QTime horaEmissao; // invalid: midnight
    QDate dataEntrega;
    int tipoOS = 0;    // "O.S. AVULSA": 0 "NÃO", 1 "SIM"
    QString cliente;   // the code as typed
    VeiculoOS veiculo;
    QString veiculoEmpresa; // the company vehicle's description
    QString responsavel;
    QString observacao;
    QString locomocao;
    qel::Money kmLocomocao;
    qel::Money valorLocomocao;
    QString funcionarioLoc; // the travel employee's name
    QString pagamento;      // the payment form's text
    qel::Money descontoProduto;
    qel::Money descontoServico;
    QString fechado; // as stored ("O", "N", "S"); empty for a new document
};

// A stored order as loading reads it.
struct OrdemCarregada {
    CabecalhoOS cabecalho;
    ClienteOS cliente;    // the customer's fields (outer join: empty when gone)
    QVariant idUsuario;   // ID_USUARIO, null when not set
    QString nomeUsuario;  // its NOME
    QString nomeUsuarioAltera; // NOME of ID_USUARIO_ALTERA
};

enum class ModoGravacao { Normal, Finalizar };

// What a save writes besides the header and the lines.
struct PedidoGravacao {
    ModoGravacao modo = ModoGravacao::Normal;
    bool orcamento = false;   // "&Orçamento": FECHADO "O", lines ORCAMENTO "S"
    QVariant idUsuarioCria;   // null stays null
    QVariant idUsuarioAltera; // written only when a stored order is changed
    TotaisOS totais;
    std::optional<int> codPagamento; // of the payment text; none: PAGAMENTO left as it was
    QVariant funcionarioLoc;         // null: FUNCIONARIO_LOC left as it was
    QVariant veiculoEmpresa;         // null: ID_VEICULO_EMPRESA NULL
    // Steps after the lines (and a finish's money rows), in the same transaction.
    std::vector<data::GravacaoDocumento::Passo> depois;
};

struct ResultadoGravacaoOS {
    enum class Falha { Nenhuma, AlteradaPorOutro, VeiculoNaoEncontrado, ClienteInvalido };
    data::Gravacao gravacao = data::Gravacao::Corrigir;
    // Why the save was refused when the data module did not say it.
    Falha falha = Falha::Nenhuma;
    int numos = 0;
    QString veiculo; // the vehicle key written (a new vehicle's key), empty: none
    int tentativas = 0;
};

enum class ResultadoExclusao { Excluida, Finalizada, Recusada };

class OrdemServico {
public:
    explicit OrdemServico(TDados &dados);
    ~OrdemServico();
    OrdemServico(const OrdemServico &) = delete;
    OrdemServico &operator=(const OrdemServico &) = delete;

    // Nothing loaded: the next save inserts a new order.
    void novo();
    // Reads the order and fills `itens` with its lines by ORDEM; nothing when
    // it is not on file (`itens` untouched).
    std::optional<OrdemCarregada> carregar(int numos, ItensOS &itens);
    // The loaded (or last saved) order's number.
    std::optional<int> numero() const { return m_numero; }

    // Saves the header, the vehicle and the lines (and runs the steps) in one
    // transaction. Refused: nothing is stored, what was typed stays as it
    // was, and the data module or `falha` says why.
    ResultadoGravacaoOS gravar(const CabecalhoOS &cabecalho, const ItensOS &itens, const PedidoGravacao &pedido);

    // Deletes the order and its lines in one transaction, unless its stored
    // FECHADO became "S" since it was loaded (finished meanwhile elsewhere;
    // an order loaded finished and reopened on screen may go). Money rows
    // stay.
    ResultadoExclusao excluir(int numos);

private:
    void abrirCabecalho(const QVariant &numos);
    void lerCabecalho();
    bool conferirGravado(ds::UnitOfWork &unidade);
    bool gravarVeiculo(ds::UnitOfWork &unidade, const CabecalhoOS &cabecalho, int cliente);
    void montarLinhas(const ItensOS &itens, bool orcamento);

    TDados &m_dados;
    ds::ClientDataSet m_cabecalho;
    ds::ClientDataSet m_linhas;
    std::optional<int> m_numero;
    std::vector<QVariant> m_lido; // the header row as loaded
    QString m_fechadoLido;
    ResultadoGravacaoOS::Falha m_falha = ResultadoGravacaoOS::Falha::Nenhuma;
    QString m_veiculo;
};

} // namespace vendas
