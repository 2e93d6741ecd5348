#pragma once
// How the search windows open the record-keeping forms without knowing them:
// each form registers itself under its record key ("CLIENTE", "PRODUTO" ...)
// and is then opened in one way: created, AbreCadastro(operation, key),
// shown modally, freed. A key nobody registered shows "Função ainda não
// disponível.".
//
//   search::registrarFormularioCadastro<TfrmCadastroUnidade>("UNIDADE");
//   search::AbrirCadastro(this, "UNIDADE", "Alterar", "UN");

#include <QDialog>
#include <QString>

#include <concepts>
#include <functional>
#include <memory>

class QWidget;

namespace search {

inline constexpr char kIncluir[] = "Incluir";
inline constexpr char kAlterar[] = "Alterar";
inline constexpr char kExcluir[] = "Excluir";
inline constexpr char kConsultar[] = "Consultar";
inline constexpr char kFuncaoIndisponivel[] = "Função ainda não disponível.";

// What a record-keeping form offers the windows that open it. A form whose
// entry has another name (the cash-entry form's PrepararOperacao) forwards to it.
class FormularioCadastro {
public:
    virtual ~FormularioCadastro() = default;
    // Prepares the form for the operation on the row with this key (ignored
    // for "Incluir"); false when loading raised an error.
    virtual bool AbreCadastro(const QString &operacao, const QString &codigo) = 0;
    // False when the form must not be shown after AbreCadastro (the row was
    // gone; the form has said so).
    virtual bool deveExibir() const { return true; }
};

using AbridorCadastro = std::function<void(QWidget *parent, const QString &operacao, const QString &codigo)>;

// Registers (or replaces) the opener of a record key; case-insensitive.
void registrarCadastro(const QString &chave, AbridorCadastro abridor);
void removerCadastro(const QString &chave);
bool cadastroRegistrado(const QString &chave);

template <class Form>
    requires std::derived_from<Form, QDialog> && std::derived_from<Form, FormularioCadastro>
void registrarFormularioCadastro(const QString &chave)
{
    registrarCadastro(chave, [](QWidget *parent, const QString &operacao, const QString &codigo) {
        auto form = std::make_unique<Form>(parent);
        form->AbreCadastro(operacao, codigo);
        if (form->deveExibir())
            form->exec();
    });
}

// Opens the form of the key for the operation; false (after the notice) when
// no form is registered for it.
bool AbrirCadastro(QWidget *parent, const QString &chave, const QString &operacao, const QString &codigo);

// The quick search's "F5 - Incluir Novo" on vehicles, and the customer form's
// "Equip./Veículos": the vehicles form of the customer.
using AbridorVeiculo = std::function<void(QWidget *parent, const QString &codigoCliente)>;
void registrarInclusaoVeiculo(AbridorVeiculo abridor);
bool AbrirInclusaoVeiculo(QWidget *parent, const QString &codigoCliente);

// The browser's "Hist. Compras/Vendas": the purchase and sales history of a product.
using AbridorHistorico = std::function<void(QWidget *parent, const QString &codigoProduto,
                                            const QString &descricaoProduto)>;
void registrarHistoricoProduto(AbridorHistorico abridor);
bool AbrirHistoricoProduto(QWidget *parent, const QString &codigoProduto, const QString &descricaoProduto);

// The customer form's "F5-Histórico": everything a customer has bought.
using AbridorHistoricoCliente = std::function<void(QWidget *parent, const QString &codigoCliente)>;
void registrarHistoricoCliente(AbridorHistoricoCliente abridor);
bool AbrirHistoricoCliente(QWidget *parent, const QString &codigoCliente);

// The settlement windows' "Conta a Receber" / "Conta a Pagar": the titles
// report of that side with the window's period and party filled in (texts
// as typed).
using AbridorRelatorioTitulos = std::function<void(QWidget *parent, bool receber, const QString &dataInicial,
                                                   const QString &dataFinal, const QString &codigoParte)>;
void registrarRelatorioTitulos(AbridorRelatorioTitulos abridor);
bool AbrirRelatorioTitulos(QWidget *parent, bool receber, const QString &dataInicial, const QString &dataFinal,
                           const QString &codigoParte);

// Whether the user may add rows of `tabela` from the quick search (the main
// window answers from its customer and product tool buttons). Without an
// answer nobody may: rights unknown means no right.
using PermissaoInclusao = std::function<bool(const QString &tabela)>;
void definirPermissaoInclusao(PermissaoInclusao permissao);
bool inclusaoPermitida(const QString &tabela);

} // namespace search
