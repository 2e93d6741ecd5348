#pragma once
// SessaoVenda: the sale on the counter, without widgets. The counter
// (TfrmControleVenda) owns one and passes it by reference to every dialog
// that works on the sale: the item removal, the customer choice and the
// closing. Nothing here writes the database.
//
// What the closing and the storing of sales use:
//
//   public state   NovaVenda, FechamentoCancelado, IdUsuarioVenda,
//                  IdUsuarioAltera, NomeUsuarioAltera, CodigoCliente
//   header         Cabecalho: NumeroVenda (the preview GEN_VENDA_ID + 1 of a
//                  new sale; the closing writes the stored number back), Data,
//                  Hora, DataFinalizado (text, "" when not finished), the
//                  texts of "Criado por", "Alterado por", the customer name
//                  and the status label
//   totals         TotalVenda, QuantidadeItens (CalcularTotais)
//   lines          ClienteItens(): ITEM_VENDA rows plus REFERENCIA, NOME and
//                  CODIGO_EXTERNO, edited in memory only; a save writes its
//                  ITEM_VENDA columns (data::GravacaoDocumento with
//                  ModoItens::ExcluirEReinserir)
//   stored sale    CabecalhoGravado(): a dataset of its own for the VENDA row
//                  of a stored sale (inactive for a new sale); it keeps the
//                  values as read, so saving it checks that no other
//                  workstation changed the row meanwhile. AbrirItens(numero)
//                  loads the stored lines and remembers what they already
//                  took out of stock, so the stock rules count only the
//                  difference.
//   settings       the texts kept from the last show (SenhaAlteraVenda ...)
//                  and Config, the parsed Config.ini keys
//
// The entry group is Entrada (numbers) and the product the last lookup found
// is ProdutoAtual, a value: another form using a shared chain between the
// lookup and the add changes nothing here.

#include "sales/balcao/ConsultaProduto.h"
#include "sales/balcao/ControleVendaRules.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace ds {
class ClientDataSet;
}
namespace fb {
class Connection;
}

namespace vendas {

// Texts the counter shows.
inline constexpr char kMsgDadosIncorretos[] = "Informe os dados corretamente! Tecle <ENTER>.";
inline constexpr char kMsgEstoqueBloqueado[] = "Quantidade maior do que a disponível no estoque! Tecle <ENTER>.";
inline constexpr char kPerguntaEstoque[] = "Quantidade maior do que a disponível no estoque! Continuar?";
inline constexpr char kPerguntaMesclar[] = "Produto já lançado na venda, deseja adicionar?";
inline constexpr char kProdutoNaoEncontrado[] = "< PRODUTO NÃO ENCONTRADO >";
inline constexpr char kMsgQuantidadeRemover[] = "Informe a quantidade corretamente! Tecle <ENTER>.";

// The values of the header area.
struct CabecalhoVenda {
    qint64 NumeroVenda = 0; // 0: no sale on screen
    QDate Data;
    QTime Hora;
    QString DataFinalizado;
    QString CriadoPor;
    QString AlteradoPor;
    QString NomeCliente;
    QString Status;
};

// Asks the user a Yes/No question; true for "Sim".
using Pergunta = std::function<bool(const QString &texto)>;

enum class SaidaQuantidade {
    Aceita,    // the item total is computed
    Bloqueada, // above the stock with bloqueia_estoque: kMsgEstoqueBloqueado, quantity back to 1
    Recusada,  // the user said No to kPerguntaEstoque: quantity back to 1
};

enum class ResultadoAdicao {
    DadosInvalidos,        // kMsgDadosIncorretos; nothing added
    DescontoAcimaDoMaximo, // silent; the discount field keeps the focus
    SemVenda,              // no sale started: "Novo" instead
    EstoqueBloqueado,      // as SaidaQuantidade::Bloqueada
    EstoqueRecusado,       // as SaidaQuantidade::Recusada
    ValorMuitoGrande,      // the line or the sale's totals beyond Money::max(); nothing added
    NaoMesclado,           // No to kPerguntaMesclar; the entry is cleared
    Mesclado,
    Adicionado,
};

enum class ResultadoRemocao {
    SemLinha,           // no line located
    QuantidadeInvalida, // kMsgQuantidadeRemover: zero or less, or more than the line holds
    Reduzida,
    Excluida,
};

class SessaoVenda {
public:
    explicit SessaoVenda(fb::Connection &conexao);
    ~SessaoVenda();
    SessaoVenda(const SessaoVenda &) = delete;
    SessaoVenda &operator=(const SessaoVenda &) = delete;

    fb::Connection &conexao() const { return m_conexao; }

    // ---- public state
    bool NovaVenda = true;
    bool FechamentoCancelado = false;
    int IdUsuarioVenda = 0;
    int IdUsuarioAltera = 0;
    QString NomeUsuarioAltera;
    QString CodigoCliente;

    // The logged-in user (IdUsuario, NomeUsuario of the main window): the
    // creator of a quick sale.
    int IdUsuarioLogado = 0;
    QString NomeUsuarioLogado;

    // ---- settings kept from the last show, as stored
    QString SenhaAlteraVenda;     // DADOSEMPRESA.SENHA_ALTERA_VENDA
    QString ClienteInicioVenda;   // DADOSEMPRESA.CLIENTE_INICIO_VENDA
    QString DescontoPorcentagem;  // [ORCAMENTO] descontoporcentagem
    QString AcrescimoPorcentagem; // [ORCAMENTO] acrescimoporcentagem
    QString VendaRapida;          // [VENDA] venda_rapida
    QString VendaRapidaLeitor;    // [VENDA] venda_rapida_leitor
    ConfiguracaoVenda Config;

    CabecalhoVenda Cabecalho;
    Money TotalVenda;
    Money QuantidadeItens; // sum of the quantities, shown without decimals
    EntradaItem Entrada;
    std::optional<ProdutoVenda> ProdutoAtual;

    ds::ClientDataSet &ClienteItens() const { return *m_itens; }
    ds::ClientDataSet &CabecalhoGravado() const { return *m_cabecalho; }

    // Reads Config.ini and the two DADOSEMPRESA flags (at every show).
    void LerConfiguracao();

    // Opens the lines: empty for a new sale, or those of stored sale
    // `numeroVenda`, ordered by [VENDA] ordem_itens.
    void AbrirItens(const QVariant &numeroVenda = QVariant());
    bool temLinhas() const;
    // What the stored sale's lines already took out of the product's stock.
    Money QuantidadeGravada(const QString &produto) const { return m_gravado.value(produto); }

    // The reset: every entry and header value cleared, the customer and the
    // status too, the lines empty, IdUsuarioVenda 0, NovaVenda true.
    void Reiniciar();
    // The entry made ready for the next line (the surcharge, the measures and
    // the complementary text stay); the totals cleared.
    void LimparItem();

    // "Novo" in quick sale: false (nothing started) when there is no user.
    bool IniciarVendaRapida();
    // "Novo" after the password: false when the confirming user is unknown.
    bool IniciarVendaComSenha(const QString &idUsuarioLiberado);

    // Leaving the product field.
    ResultadoConsulta ConsultarProduto(const QString &texto);
    // What runs between the slices of a description look-up (ConsultaProduto::entreFatias).
    void EntreFatiasDaConsulta(std::function<void()> pausa) { m_consulta.entreFatias = std::move(pausa); }

    SaidaQuantidade SairQuantidade(const Pergunta &perguntar);
    void SairMedida();
    void SairTotal();
    void EscolherPreco(bool preco2);
    // False: above the maximum; nothing computed, the field keeps the focus.
    bool SairDesconto();
    void SairAcrescimo();
    void CalcularItem(UltimoAjuste ultimo = UltimoAjuste::Nenhum);

    // "Adicionar Item"; afterwards (unless refused before the merge question)
    // the entry is cleared and the totals recomputed.
    ResultadoAdicao AdicionarItem(const Pergunta &perguntar);
    // Deletes the current line; false when there is none.
    bool ExcluirLinhaAtual();
    void CalcularTotais();
    // Ctrl+R: every line's TIPO "S" becomes "N" and anything else "S".
    void AlternarTipo();

    // The item removal: the first line (in the grid's order) whose code, else
    // whose bar code, is the text becomes current.
    bool LocalizarLinha(const QString &codigo);
    Money QuantidadeLinhaAtual() const;
    ResultadoRemocao RemoverDaLinhaAtual(Money quantidade);

    // The SQL of the lines, for a new (null) or a stored sale.
    static QString sqlItens(bool porDescricao, bool vendaGravada);

    // Opens stored sale `numero`: its VENDA row into CabecalhoGravado()
    // (values as read kept for the save's check), the header values and the
    // customer, and its lines; NovaVenda false. False (nothing changed) when
    // no sale has that number. IdUsuarioAltera and NomeUsuarioAltera are the
    // caller's (the user who opened it).
    bool AbrirVenda(qint64 numero);
    // The stored sale's VENDA row as the counter reads it (the creator's and
    // the customer's names beside), by :ID_CONTROLE.
    static QString sqlCabecalho();

private:
    bool iniciar();
    Money quantidadeNasLinhas(const QString &produto) const;
    // How many lines each product has, so the add looks for a line to merge
    // only when there is one.
    void contarLinhas();
    bool temLinhaDoProduto(const QString &produto);
    void linhaSaiu(const QString &produto);
    Money quantidadeNecessaria() const;
    void prepararCampos();

    fb::Connection &m_conexao;
    std::unique_ptr<ds::ClientDataSet> m_itens;
    std::unique_ptr<ds::ClientDataSet> m_cabecalho;
    ConsultaProduto m_consulta;
    QHash<QString, Money> m_gravado;
    QHash<QString, int> m_linhasPorProduto;
    int m_linhasContadas = 0;
    // The product and quantity the user already let go above the stock.
    QString m_estoqueConfirmadoProduto;
    Money m_estoqueConfirmado;
};

} // namespace vendas
