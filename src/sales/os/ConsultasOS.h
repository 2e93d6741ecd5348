#pragma once
// The look-ups of the service-order form: customer, vehicle or equipment,
// product, service, outside part, the names the lists show and the codes
// they stand for, and the quick-search profiles. Typed text reaches the
// queries only as a bound parameter; a code that is not a whole number (or a
// text longer than its column) is simply not found.

#include "kit/search/Entidades.h"
#include "platform/format/Money.h"
#include "sales/os/ItensOS.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDados;

namespace vendas {

struct ClienteOS {
    int codigo = 0;
    QString nome;
    QString fantasia;
    QString telefone;
    QString celular;
    QString contato;
};

// Vehicle or equipment: "Série" and "Horas/Km" are the COR and KM columns.
struct VeiculoOS {
    QString chave; // CHAVE as typed or read (empty: none, or a new one)
    QString descricao;
    QString modelo;
    QString marca;
    QString serie;
    QString km;

    // Some vehicle field holds text (the key aside).
    bool preenchido() const;
};

struct ProdutoOS {
    QString codigo; // ID_PRODUTO as stored
    QString descricao;
    QString referencia;
    QString unidade; // COD_UNIDADE
    qel::Money estoque; // ESTOQUE_CONTABIL
    qel::Money preco;   // PRECO_VENDA
};

// A row of SERVICO or PECAAVULSA.
struct ItemCatalogo {
    int codigo = 0;
    QString referencia;
    QString descricao;
};

// Any customer, active or not, by its code.
std::optional<ClienteOS> consultarClienteOS(TDados &dados, const QString &codigo);
// The vehicle with that key belonging to that customer.
std::optional<VeiculoOS> consultarVeiculoOS(TDados &dados, const QString &chave, const QString &cliente);
// By ID_PRODUTO, else the first by REFERENCIA; inactive products too.
std::optional<ProdutoOS> consultarProdutoOS(TDados &dados, const QString &texto);
std::optional<ItemCatalogo> consultarServico(TDados &dados, const QString &codigo);
std::optional<ItemCatalogo> consultarPecaAvulsa(TDados &dados, const QString &codigo);

// The first employee / supplier whose name is exactly the text (code null
// when none).
Pessoa funcionarioPorNome(TDados &dados, const QString &nome);
Pessoa fornecedorPorNome(TDados &dados, const QString &nome);
// COD_PAGAMENTO of the payment form whose DESCRICAO is exactly the text.
std::optional<int> codigoPagamento(TDados &dados, const QString &descricao);
// CHAVE of the company vehicle whose DESCRICAO is exactly the text.
std::optional<int> veiculoEmpresa(TDados &dados, const QString &descricao);

// Names by code; empty when the code is null or names no row.
QString descricaoPagamento(TDados &dados, const QVariant &codigo);
QString descricaoVeiculoEmpresa(TDados &dados, const QVariant &chave);
QString nomeFuncionario(TDados &dados, const QVariant &id);
QString nomeUsuario(TDados &dados, const QVariant &id);

// NOME of the user with that key; none when no USUARIO row has it.
std::optional<QString> consultarUsuario(TDados &dados, int id);

// SENHA_ALTERA_VENDA of the company row ("S": changing a stored order asks
// for a password).
QString senhaAlteraOS(TDados &dados);

// The lists the preparation fills, each in its query's order.
struct ListasOS {
    QStringList formasPagamento;
    QStringList funcionarios;
    QStringList veiculosEmpresa;
    QStringList fornecedores;
};
ListasOS lerListasOS(TDados &dados);

// The quick searches of the form (the services' is the catalogue's).
search::PerfilPesquisa perfilClientesOS();
// Only the customer's vehicles (the code bound; not a number: none).
search::PerfilPesquisa perfilVeiculosOS(const QString &cliente);
search::PerfilPesquisa perfilProdutosOS();
search::PerfilPesquisa perfilPecasAvulsasOS();

} // namespace vendas
