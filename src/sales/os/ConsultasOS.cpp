/*
 * Reads customers, vehicles, products, catalogue items and names from the Firebird database for
 * the service-order form. A look-up first checks or converts the typed text, then hands a fixed
 * query and its bound values to primeiraLinha, and copies the returned row into a struct by
 * position, so the select list, the indexes and the field order must change together. Nothing is
 * cached: each look-up queries again in a read-only transaction. The search profiles at the end
 * run no query here; they only describe one.
 */
#include "sales/os/ConsultasOS.h"

#include "data/untDados.h"
#include "kit/documento/ConsultasEstoque.h"
#include "platform/dataset/ColumnMap.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "util/untBiblioteca.h"

namespace vendas {

namespace {

fb::TransactionOptions somenteLeitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

// Longest texts, in characters, that are worth a query; anything longer is reported as not found
// without asking the database. If one of these columns is widened, its limit must follow, or the
// longer values can never be found.
constexpr int kTamanhoReferencia = 50;
constexpr int kTamanhoNome = 60;          // NOME_FUNCIONARIO, NOME_FOR, FORMA_PAGAMENTO.DESCRICAO
constexpr int kTamanhoVeiculoEmpresa = 100;

// The first row of a query (program text) with its bound values.
std::optional<QVariantList> primeiraLinha(TDados &dados, const QString &sql, const QVariantList &valores)
{
    // The order of these locals matters: they are destroyed in reverse, so the cursor closes
    // first, then the statement, and the transaction ends last.
    fb::Transaction tx(dados.Conexao, somenteLeitura());
    fb::Statement consulta(tx, sql);
    // Parameters count from 0 and follow the order of the question marks, so valores must be
    // listed in that order; consultarVeiculoOS, for example, passes the vehicle key and then the
    // customer.
    for (int i = 0; i < valores.size(); ++i)
        consulta.setParam(i, valores.at(i));
    fb::ResultSet linhas = consulta.open(tx);
    // Further rows are ignored. A query that can match several rows therefore needs an "order by"
    // to decide which one is returned.
    if (!linhas.next())
        return std::nullopt;
    QVariantList linha;
    // NULL becomes an empty QVariant, so callers can test isNull(). The list has one entry per
    // selected column, which is what makes their fixed at(n) calls valid.
    for (int i = 0; i < consulta.columnCount(); ++i)
        linha << (linhas.isNull(i) ? QVariant() : linhas.value(i));
    return linha; // read only: rolled back after the cursor is closed
}

// Reads the first column of every row within the caller's transaction. A NULL stays in the list as
// an empty text instead of being dropped.
QStringList coluna(fb::Transaction &tx, const QString &sql)
{
    fb::Statement consulta(tx, sql);
    fb::ResultSet linhas = consulta.open(tx);
    QStringList valores;
    while (linhas.next())
        valores << (linhas.isNull(0) ? QString() : linhas.value(0).toString());
    return valores;
}

// NULL and empty text both come out as an empty string, so the structs filled through it cannot
// tell them apart.
QString texto(const QVariant &valor)
{
    return valor.isNull() ? QString() : valor.toString();
}

// A name typed into a list: exactly as stored, so a longer text names nothing.
std::optional<QString> nomeDigitado(const QString &nome, int tamanho)
{
    // The text is not trimmed, so a leading space makes it a different name. With a limit of 60, a
    // name of 60 characters is still looked up and one of 61 is not.
    if (nome.isEmpty() || nome.size() > tamanho)
        return std::nullopt;
    return nome;
}

// One query shape for two tables. SQL cannot bind identifiers, so table and column are put into
// the text itself and must never come from typed input; only the code is bound. For a service the
// result is "select CODIGO, REF_SERVICO, DESCRICAO from SERVICO where CODIGO = ?".
std::optional<ItemCatalogo> itemCatalogo(TDados &dados, const QString &tabela, const QString &colunaReferencia,
                                         const QString &codigo)
{
    const std::optional<int> numero = documento::numeroInteiro(codigo);
    if (!numero)
        return std::nullopt;
    // Table and column are the program's own.
    const auto linha = primeiraLinha(
        dados, QStringLiteral("select CODIGO, %1, DESCRICAO from %2 where CODIGO = ?").arg(colunaReferencia, tabela),
        {*numero});
    if (!linha)
        return std::nullopt;
    return ItemCatalogo{linha->at(0).toInt(), texto(linha->at(1)), texto(linha->at(2))};
}

// The query must select the name as its first column and take exactly one parameter. A null code
// returns before any query is run.
QString nomePorCodigo(TDados &dados, const QString &sql, const QVariant &codigo)
{
    if (codigo.isNull())
        return {};
    const auto linha = primeiraLinha(dados, sql, {codigo});
    return linha ? texto(linha->at(0)) : QString();
}

} // namespace

bool VeiculoOS::preenchido() const
{
    // Each field is trimmed first, so one holding only spaces does not count as filled.
    for (const QString *campo : {&descricao, &modelo, &marca, &serie, &km}) {
        if (!AllTrim(*campo).isEmpty())
            return true;
    }
    return false;
}

std::optional<ClienteOS> consultarClienteOS(TDados &dados, const QString &codigo)
{
    const std::optional<int> numero = documento::numeroInteiro(codigo);
    if (!numero)
        return std::nullopt;
    const auto linha = primeiraLinha(dados,
                                     QStringLiteral("select CODIGO_CLI, NOME_CLI, NOME_FAN, TELEFO_CLI, CELULAR_CLI, "
                                                    "CONTATO_CLI from CLIENTE where CODIGO_CLI = ?"),
                                     {*numero});
    if (!linha)
        return std::nullopt;
    return ClienteOS{linha->at(0).toInt(), texto(linha->at(1)), texto(linha->at(2)), texto(linha->at(3)),
                     texto(linha->at(4)), texto(linha->at(5))};
}

std::optional<VeiculoOS> consultarVeiculoOS(TDados &dados, const QString &chave, const QString &cliente)
{
    const std::optional<int> numero = documento::numeroInteiro(chave);
    const std::optional<int> dono = documento::numeroInteiro(cliente);
    if (!numero || !dono)
        return std::nullopt;
    // Both conditions must hold: if vehicle 12 belongs to customer 8, asking for 12 with customer
    // 7 finds nothing, just as if the vehicle did not exist.
    const auto linha = primeiraLinha(
        dados,
        QStringLiteral("select CHAVE, DESCRICAO, MODELO, MARCA, COR, KM from VEICULO where CHAVE = ? and CLIENTE = ?"),
        {*numero, *dono});
    if (!linha)
        return std::nullopt;
    return VeiculoOS{texto(linha->at(0)), texto(linha->at(1)), texto(linha->at(2)),
                     texto(linha->at(3)), texto(linha->at(4)), texto(linha->at(5))};
}

// The parameter is called texto_ because the name texto would hide the helper function used below.
std::optional<ProdutoOS> consultarProdutoOS(TDados &dados, const QString &texto_)
{
    const QString valor = AllTrim(texto_);
    if (valor.isEmpty())
        return std::nullopt;
    const QString select = QStringLiteral(
        "select ID_PRODUTO, DESCRICAO_PRODUTO, REFERENCIA, COD_UNIDADE, ESTOQUE_CONTABIL, PRECO_VENDA from PRODUTO ");
    std::optional<QVariantList> linha;
    // The product code wins over the reference: if "100" is the code of one product and the
    // reference of another, the first is returned. A text too long for a code goes straight to the
    // reference, and one over 50 characters runs no query at all.
    if (valor.size() <= documento::kTamanhoCodigoProduto)
        linha = primeiraLinha(dados, select + QStringLiteral("where ID_PRODUTO = ?"), {valor});
    // A reference may be shared by several products; the ordering makes the lowest ID_PRODUTO the
    // one chosen.
    if (!linha && valor.size() <= kTamanhoReferencia)
        linha = primeiraLinha(dados, select + QStringLiteral("where REFERENCIA = ? order by ID_PRODUTO"), {valor});
    if (!linha)
        return std::nullopt;
    return ProdutoOS{texto(linha->at(0)), texto(linha->at(1)), texto(linha->at(2)), texto(linha->at(3)).trimmed(),
                     ds::moneyOf(linha->at(4)), ds::moneyOf(linha->at(5))};
}

std::optional<ItemCatalogo> consultarServico(TDados &dados, const QString &codigo)
{
    return itemCatalogo(dados, QStringLiteral("SERVICO"), QStringLiteral("REF_SERVICO"), codigo);
}

std::optional<ItemCatalogo> consultarPecaAvulsa(TDados &dados, const QString &codigo)
{
    return itemCatalogo(dados, QStringLiteral("PECAAVULSA"), QStringLiteral("REF_PECAAVULSA"), codigo);
}

Pessoa funcionarioPorNome(TDados &dados, const QString &nome)
{
    const auto digitado = nomeDigitado(nome, kTamanhoNome);
    if (!digitado)
        return {};
    // Names may repeat. With the same name under codes 4 and 9, the ordering returns 4 each time;
    // fornecedorPorNome, codigoPagamento and veiculoEmpresa settle duplicates the same way.
    const auto linha = primeiraLinha(dados,
                                     QStringLiteral("select ID_FUNCIONARIO, NOME_FUNCIONARIO from FUNCIONARIO "
                                                    "where NOME_FUNCIONARIO = ? order by ID_FUNCIONARIO"),
                                     {*digitado});
    return linha ? Pessoa{linha->at(0), texto(linha->at(1))} : Pessoa{};
}

Pessoa fornecedorPorNome(TDados &dados, const QString &nome)
{
    const auto digitado = nomeDigitado(nome, kTamanhoNome);
    if (!digitado)
        return {};
    const auto linha = primeiraLinha(
        dados, QStringLiteral("select CODIGO_FOR, NOME_FOR from FORNECEDOR where NOME_FOR = ? order by CODIGO_FOR"),
        {*digitado});
    return linha ? Pessoa{linha->at(0), texto(linha->at(1))} : Pessoa{};
}

std::optional<int> codigoPagamento(TDados &dados, const QString &descricao)
{
    const auto digitado = nomeDigitado(descricao, kTamanhoNome);
    if (!digitado)
        return std::nullopt;
    const auto linha = primeiraLinha(dados,
                                     QStringLiteral("select COD_PAGAMENTO from FORMA_PAGAMENTO where DESCRICAO = ? "
                                                    "order by COD_PAGAMENTO"),
                                     {*digitado});
    if (!linha)
        return std::nullopt;
    return linha->at(0).toInt();
}

std::optional<int> veiculoEmpresa(TDados &dados, const QString &descricao)
{
    const auto digitado = nomeDigitado(descricao, kTamanhoVeiculoEmpresa);
    if (!digitado)
        return std::nullopt;
    const auto linha = primeiraLinha(
        dados, QStringLiteral("select CHAVE from VEICULO_EMPRESA where DESCRICAO = ? order by CHAVE"), {*digitado});
    if (!linha)
        return std::nullopt;
    return linha->at(0).toInt();
}

QString descricaoPagamento(TDados &dados, const QVariant &codigo)
{
    return nomePorCodigo(dados, QStringLiteral("select DESCRICAO from FORMA_PAGAMENTO where COD_PAGAMENTO = ?"), codigo);
}

QString descricaoVeiculoEmpresa(TDados &dados, const QVariant &chave)
{
    return nomePorCodigo(dados, QStringLiteral("select DESCRICAO from VEICULO_EMPRESA where CHAVE = ?"), chave);
}

QString nomeFuncionario(TDados &dados, const QVariant &id)
{
    return nomePorCodigo(dados, QStringLiteral("select NOME_FUNCIONARIO from FUNCIONARIO where ID_FUNCIONARIO = ?"),
                         id);
}

QString nomeUsuario(TDados &dados, const QVariant &id)
{
    return nomePorCodigo(dados, QStringLiteral("select NOME from USUARIO where ID_USUARIO = ?"), id);
}

// Runs the same query as nomeUsuario, but the optional separates a missing user (no value) from a
// user whose name is empty (an empty text).
std::optional<QString> consultarUsuario(TDados &dados, int id)
{
    const auto linha = primeiraLinha(dados, QStringLiteral("select NOME from USUARIO where ID_USUARIO = ?"), {id});
    if (!linha)
        return std::nullopt;
    return texto(linha->at(0));
}

QString senhaAlteraOS(TDados &dados)
{
    const auto linha = primeiraLinha(dados, QStringLiteral("select first 1 SENHA_ALTERA_VENDA from DADOSEMPRESA"), {});
    // Trimmed so that padding around the stored value does not spoil a comparison with "S".
    // Without a company row the result is empty.
    return linha ? AllTrim(texto(linha->at(0))) : QString();
}

ListasOS lerListasOS(TDados &dados)
{
    // One transaction serves the four reads, unlike primeiraLinha, which opens its own each time.
    // coluna closes its cursor before it returns, so none is open at the commit.
    fb::Transaction tx(dados.Conexao, somenteLeitura());
    ListasOS listas;
    listas.formasPagamento = coluna(tx, QStringLiteral("select DESCRICAO from FORMA_PAGAMENTO order by DESCRICAO"));
    listas.funcionarios =
        coluna(tx, QStringLiteral("select NOME_FUNCIONARIO from FUNCIONARIO order by NOME_FUNCIONARIO"));
    listas.veiculosEmpresa = coluna(tx, QStringLiteral("select DESCRICAO from VEICULO_EMPRESA order by DESCRICAO"));
    listas.fornecedores = coluna(tx, QStringLiteral("select NOME_FOR from FORNECEDOR order by NOME_FOR"));
    tx.commit();
    return listas;
}

search::PerfilPesquisa perfilClientesOS()
{
    // Columns, titles and the leading nonzero numbers pair up by position (NOME_CLI, "Nome do
    // Cliente", 350), and 6 is how many there are, so a new column means changing all four. Only
    // customers with STATUS_CLI 'S' are listed, whereas consultarClienteOS also finds the others
    // by code.
    return {QStringLiteral("Clientes"), QStringLiteral("CLIENTE"), QStringLiteral(" ORDER BY NOME_CLI "),
            QStringLiteral(" WHERE STATUS_CLI = 'S' "),
            QStringLiteral("CODIGO_CLI,NOME_CLI,NOME_FAN, CIDADE_CLI,TELEFO_CLI,CELULAR_CLI"),
            QStringLiteral("Código,Nome do Cliente,Nome Fantasia/Apelido, Cidade,Telefone,Celular"), 6,
            {80, 350, 200, 240, 120, 120, 0, 0}, {}};
}

search::PerfilPesquisa perfilVeiculosOS(const QString &cliente)
{
    // A code that is no whole number is bound as NULL, which no row matches.
    const std::optional<int> dono = documento::numeroInteiro(cliente);
    // The parameter name in the last entry must match :CLIENTE in the filter, since the value is
    // bound by that name.
    return {QStringLiteral("Veículos"), QStringLiteral("VEICULO"), QStringLiteral(" ORDER BY DESCRICAO "),
            QStringLiteral(" WHERE CLIENTE = :CLIENTE "), QStringLiteral("CHAVE, DESCRICAO, MODELO, MARCA, COR, KM "),
            QStringLiteral("Código, Descrição,Modelo, Marca, Série, Horas/Km"), 6,
            {80, 240, 240, 240, 240, 120, 0, 0},
            {{QStringLiteral("CLIENTE"), dono ? QVariant(*dono) : QVariant()}}};
}

search::PerfilPesquisa perfilProdutosOS()
{
    return search::perfilPesquisa(search::Entidade::Produto);
}

search::PerfilPesquisa perfilPecasAvulsasOS()
{
    // The empty filter lists every row of PECAAVULSA. CODIGO, the first column, is the key that
    // consultarPecaAvulsa looks up.
    return {QStringLiteral("Serviço de Terceiros"), QStringLiteral("PECAAVULSA"), QStringLiteral(" ORDER BY DESCRICAO "),
            {}, QStringLiteral("CODIGO, REF_PECAAVULSA, DESCRICAO "),
            QStringLiteral("Código, Referência, Descrição da Peça"), 3, {80, 200, 400, 0, 0, 0, 0, 0}, {}};
}

} // namespace vendas
