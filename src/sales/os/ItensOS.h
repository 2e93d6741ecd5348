#pragma once
// The lines of a service order while it is on screen (products, services,
// outsourced services) and the order's totals: a plain list at four decimals
// that the form shows and the save writes. Lines keep the order in which they
// were loaded (by ORDEM) and added; moving a line changes ORDEM values only.
//
//   vendas::ItensOS itens;
//   const vendas::Validacao v = vendas::validarProduto(entrada);
//   if (v.valida && itens.linhaDoProduto(entrada.codigo) < 0)
//       itens.inserir(vendas::ItensOS::linhaProduto(entrada, funcionario, usuario), vendas::ordemDe(entrada.ordem));
//   const vendas::TotaisOS t = itens.CalcularTotais(descontoProduto, descontoServico, locomocao);
//
// Opening a position follows the ORDEM values, so it never gives two lines one
// position; renumbering (after a delete) gives 1, 2, ... in list order, the
// order the grid shows.

#include "platform/format/Money.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace vendas {

inline constexpr char kLinhaProduto[] = "P";
inline constexpr char kLinhaServico[] = "S";
inline constexpr char kLinhaTerceiro[] = "A";

struct LinhaOS {
    int ordem = 0;
    QString tipo;            // "P" product, "S" service, "A" outsourced service
    QString produto;         // the product code; "1" for a service, "0" for an outsourced one
    QString descricao;       // DESCPRODUTO
    QString referencia;
    QString unidade;         // products only
    qel::Money quant;
    qel::Money valor;        // unit value
    qel::Money total;        // TOTAL as entered
    QVariant custoUnitario;  // kept from the stored line, never set here
    QVariant funcionario;    // ID_FUNCIONARIO, null when none
    QVariant fornecedor;     // CODIGO_FOR of an outsourced service
    QString executante;      // the employee's name, else the supplier's
    QString servico;         // "N" product, "S" service or outsourced
    QVariant idServico;      // the service chosen in its search
    QVariant idUsuario;      // who added the line
    QString nomeUsuario;

    // N_Total: QUANT x VALOR.
    qel::Money nTotal() const { return qel::Money::product(quant, valor); }
    bool ehProduto() const { return tipo == QLatin1String(kLinhaProduto); }
};

// An employee or supplier found by the name typed: its code (null when no
// row has that name) and its name.
struct Pessoa {
    QVariant codigo;
    QString nome;
};

// The user columns of the lines added: the creator of a new order, else the
// user identified for the change.
struct UsuarioLinha {
    QVariant id;
    QString nome;
};

// The entry groups of the second tab, as typed.
struct EntradaProduto {
    QString codigo; // after its look-up: the product's own code
    QString descricao;
    QString referencia;
    QString unidade;
    qel::Money quant;
    qel::Money valor;
    QString funcionario;
    qel::Money ordem; // "Ordem"
};

struct EntradaServico {
    QString descricao;
    QString referencia; // of the service chosen in the search (empty: typed)
    QVariant idServico; // the service code field (null: none)
    qel::Money quant;
    qel::Money valor;
    QString funcionario;
    qel::Money ordem;
};

struct EntradaTerceiro {
    QString descricao;
    QString referencia; // of the part chosen in the search
    QString fornecedor;
    QString funcionario;
    qel::Money valor;
    qel::Money ordem;
};

enum class CampoEntrada { Nenhum, Codigo, Descricao, Quantidade, Valor, Funcionario, Fornecedor };

// Whether a line may be added and, when not, the field that takes the focus:
// the last failing one in the group's order (nothing is said).
struct Validacao {
    bool valida = false;
    CampoEntrada foco = CampoEntrada::Nenhum;
};
// Code, quantity > 0, value > 0 and employee; focus order quantity, value,
// employee, code.
Validacao validarProduto(const EntradaProduto &entrada);
// Description, quantity > 0 and employee (the value may be 0); focus order
// quantity, value (0 or less), employee, description.
Validacao validarServico(const EntradaServico &entrada);
// Description, supplier and employee (the value may be 0); focus order value
// (0 or less), employee, supplier, description.
Validacao validarTerceiro(const EntradaTerceiro &entrada);

// The whole position "Ordem" holds (0 or less, or blank: none).
int ordemDe(qel::Money ordem);

struct TotaisOS {
    qel::Money produtos;  // TotalProdutos
    qel::Money servicos;  // TotalServicos
    qel::Money terceiros; // TotalTerceiros
    qel::Money total;     // the order total
};

class ItensOS {
public:
    int tamanho() const { return int(m_linhas.size()); }
    bool vazio() const { return m_linhas.empty(); }
    const LinhaOS &at(int linha) const { return m_linhas.at(size_t(linha)); }
    LinhaOS &operator[](int linha) { return m_linhas.at(size_t(linha)); }
    const std::vector<LinhaOS> &linhas() const { return m_linhas; }

    void limpar() { m_linhas.clear(); }
    // A stored line, as loaded (in ORDEM order).
    void carregar(const LinhaOS &linha) { m_linhas.push_back(linha); }

    // The lines the groups add.
    static LinhaOS linhaProduto(const EntradaProduto &entrada, const Pessoa &funcionario, const UsuarioLinha &usuario);
    static LinhaOS linhaServico(const EntradaServico &entrada, const Pessoa &funcionario, const UsuarioLinha &usuario);
    static LinhaOS linhaTerceiro(const EntradaTerceiro &entrada, const Pessoa &funcionario, const Pessoa &fornecedor,
                                 const UsuarioLinha &usuario);

    // The first product line of that code, -1 when there is none ("Produto
    // já lançado na OS, deseja adicionar?").
    int linhaDoProduto(const QString &codigo) const;
    // "Sim" to that question: quantity and quantity x value added, VALOR the
    // new TOTAL / QUANT; the employee when found, the user and product
    // columns from the entry.
    void mesclarProduto(int linha, const EntradaProduto &entrada, const Pessoa &funcionario,
                        const UsuarioLinha &usuario);
    // A new line at position `ordem` (> 0: room is made with AbrirPosicao),
    // else after the last; its index in the list.
    int inserir(LinhaOS linha, int ordem);

    // With two or more lines and n at most their number c, the lines at
    // positions n..c move to n+1..c+1; otherwise nothing changes (so a single
    // line may share its position with the new one).
    void AbrirPosicao(int n);
    // Positions 1, 2, ... in list order (one line: 1).
    void RenumerarItens();
    // The current line's position k swaps with k-1 (up) or k+1 (down), each
    // line found by its ORDEM from the top; the first line up or the last
    // down does nothing. False when nothing moved.
    bool subir(int linha);
    bool descer(int linha);
    // Removes the line and renumbers; the line removed.
    LinhaOS remover(int linha);

    // A quantity or unit value typed in the grid: TOTAL follows, so a later
    // merge averages the values the user sees.
    void alterarQuantidade(int linha, qel::Money quant);
    void alterarValor(int linha, qel::Money valor);

    // Sums of N_Total by kind; total = all lines - product discount (when
    // above 0) - service discount (when above 0) + travel value. Neither
    // discount is limited to the part it names; no lower bound.
    TotaisOS CalcularTotais(qel::Money descontoProduto, qel::Money descontoServico, qel::Money locomocao) const;

private:
    // Indexes of the lines by ORDEM, ties in list order.
    std::vector<size_t> porOrdem() const;
    void trocar(int de, int para);

    std::vector<LinhaOS> m_linhas;
};

// The audit record of a line: " OS -> " + the order number shown + "  " +
// PRODUTO + "-" + DESCPRODUTO.
QString registroAuditoria(const QString &numeroOS, const LinhaOS &linha);

} // namespace vendas
