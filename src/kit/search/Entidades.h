#pragma once
// The catalogue of the shop's master tables as the searches see them: for
// each entity its table, key and key kind, name column, the chain its look-up
// runs on, its "não encontrado" text and its quick-search profile. The
// browser, the record forms, the lookup edit and the report frame read these
// facts here and nowhere else.
//
//   const search::FichaEntidade &f = search::ficha(search::Entidade::Grupo);
//   f.tabela == "GRUPO", f.chave == "COD_GRUPO", f.chaveTexto == false
//   search::buscarNome(*Dados, search::consultaDe(search::Entidade::Grupo), "3");

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantHash>

#include <functional>

class TDados;
class QWidget;

namespace search {

enum class Entidade {
    Cliente,
    Fornecedor,
    Produto,
    Grupo,
    Funcionario,
    Usuario,
    PlanoConta,
    FormaPagamento,
    Unidade,
    ClassificacaoFiscal,
    Banco,
    Operadora,
    Servico,
    PecaAvulsa,
    VeiculoEmpresa,
    Caixa,
    ContaReceber,
    ContaPagar,
    Cheque,
};

// The data module's chain a look-up runs on.
enum class Cadeia { Auxiliar, Secundario };

// The arguments of the quick search's ConfigurarPesquisa (the select list is
// also the grid's field list).
struct PerfilPesquisa {
    QString titulo, tabela, orderBy, where, campos, titulos;
    int numColunas = 0;
    QList<int> larguras; // eight
    QVariantHash parametros; // ":NAME" parameters of where, bound
};

// A look-up of a name by its code.
struct Consulta {
    QString tabela;
    QString chave;
    bool chaveTexto = false; // bound as text, else as a whole number
    QString nome;
    Cadeia cadeia = Cadeia::Auxiliar;
    QString naoEncontrado;
    QString condicao; // program text added with " and " (active customers only)
    // A column also sought, when the key finds nothing, by the CPF or CNPJ
    // whose digits the text holds (formatted as stored); the key is then
    // written back into the code.
    QString documento;
};

struct FichaEntidade {
    Entidade id;
    QString tabela;
    QString chave;
    bool chaveTexto;
    QString nome;
    Cadeia cadeia;
    QString naoEncontrado;
    PerfilPesquisa perfil; // empty titulo: no quick search of its own yet
};

const FichaEntidade &ficha(Entidade entidade);
// nullptr when no entity has that table.
const FichaEntidade *fichaDaTabela(const QString &tabela);

// The look-up of an entity, with its default "not found" text.
Consulta consultaDe(Entidade entidade);
// The entity's quick-search profile.
PerfilPesquisa perfilPesquisa(Entidade entidade);

// The look-ups whose quick search shows an entity in a way of its own.
enum class Perfil {
    DaEntidade,          // the entity's own (perfilPesquisa(Entidade))
    Vendedor,            // the employees as the customer's salesman
    ContaMestre,         // the master accounts only, for a sub-account
    GrupoDoProduto,      // the product's group
    FornecedorDoProduto, // the product's supplier
};
// A profile of its own; DaEntidade has none here (an empty profile).
PerfilPesquisa perfilPesquisa(Perfil qual);

// The typed code as the key is bound: text as typed (trimmed), or a whole
// number; an invalid QVariant when the text is no whole number for a
// numeric key (such a code names no row).
QVariant valorChave(const QString &codigo, bool chaveTexto);
// The typed code as an INTEGER column's value: a whole number within its
// range, else an invalid QVariant (a longer number names no row either).
QVariant valorInteiro(const QString &codigo);

struct ResultadoBusca {
    bool encontrado = false;
    QString nome;
    QString chaveGravada; // the key as stored (product codes are written back)
    bool porDocumento = false; // found by the document, not by the key
};

// Looks the code up through the data module's chain; the code is a bound
// parameter. A code that is not a number where the key is numeric is simply
// not found.
ResultadoBusca buscarNome(TDados &dados, const Consulta &consulta, const QString &codigo);

// The quick search a code edit opens: the chosen code, "" when cancelled.
// By default the quick-search dialog; tests may put their own.
using PesquisaCodigo = std::function<QString(QWidget *parent, const PerfilPesquisa &perfil)>;
void definirPesquisaCodigo(PesquisaCodigo pesquisa);
QString pesquisarCodigo(QWidget *parent, const PerfilPesquisa &perfil);

} // namespace search
