/*
 * Describes the master tables in one constant catalogue and runs code searches from it. A caller
 * takes a look-up or a quick-search profile as a copy, may adjust it, and passes it to buscarNome
 * or pesquisarCodigo. buscarNome turns the typed code into a bound value, queries one of two
 * shared data sets, and may try a second time by document number. pesquisarCodigo opens the
 * quick-search dialog unless another function has been put in its place.
 */
#include "kit/search/Entidades.h"

#include "data/untDados.h"
#include "kit/search/untPesquisaRapidaPadrao.h"
#include "platform/widgets/QelForm.h"
#include "util/untBiblioteca.h"

#include <vector>

namespace search {

namespace {

// Literals are converted from UTF-8 so that accents in titles survive. The bound parameters start
// empty, so a caller whose filter names a parameter has to add its value to its own copy.
PerfilPesquisa perfil(const char *titulo, const char *tabela, const char *ordem, const char *filtro,
                      const char *campos, const char *titulos, int colunas, QList<int> larguras)
{
    return {QString::fromUtf8(titulo), QString::fromUtf8(tabela), QString::fromUtf8(ordem),
            QString::fromUtf8(filtro), QString::fromUtf8(campos), QString::fromUtf8(titulos),
            colunas, std::move(larguras), {}};
}

// Leaving out the profile gives an empty one, whose empty title marks an entity without a quick
// search.
FichaEntidade linha(Entidade id, const char *tabela, const char *chave, bool chaveTexto, const char *nome,
                    Cadeia cadeia, const char *naoEncontrado, PerfilPesquisa p = {})
{
    return {id, QString::fromUtf8(tabela), QString::fromUtf8(chave), chaveTexto, QString::fromUtf8(nome), cadeia,
            QString::fromUtf8(naoEncontrado), std::move(p)};
}

const std::vector<FichaEntidade> &catalogo()
{
    using E = Entidade;
    using C = Cadeia;
    // Built once and constant from then on, which is what lets ficha and fichaDaTabela hand out
    // references and pointers into it that stay valid. The customer entry has to stay first,
    // because ficha falls back on the front of the list.
    static const std::vector<FichaEntidade> fichas = {
        linha(E::Cliente, "CLIENTE", "CODIGO_CLI", false, "NOME_CLI", C::Auxiliar,
              "Cliente não encontrado! Informe corretamente.",
              perfil("Clientes", "CLIENTE", " ORDER BY NOME_CLI ", " where STATUS_CLI = 'S' ",
                     "CODIGO_CLI,NOME_CLI,NOME_FAN,CIDADE_CLI,TELEFO_CLI,CELULAR_CLI",
                     "Código,Nome do Cliente,Nome Fantasia/Apelido, Cidade,Telefone,Celular", 6,
                     {80, 350, 200, 150, 100, 100, 0, 0})),
        linha(E::Fornecedor, "FORNECEDOR", "CODIGO_FOR", false, "NOME_FOR", C::Auxiliar,
              "Fornecedor não encontrado! Informe corretamente.",
              perfil("Fornecedores", "FORNECEDOR", " ORDER BY NOME_FOR ", "",
                     "CODIGO_FOR,NOME_FOR,FANTASIA_FOR,TELEFO_FOR,CONTATO_FOR",
                     "Código,Nome do Fornecedor,Nome Fantasia,Telefone,Contato", 5, {80, 350, 200, 120, 280, 0, 0, 0})),
        linha(E::Produto, "PRODUTO", "ID_PRODUTO", true, "DESCRICAO_PRODUTO", C::Secundario,
              "Produto não encontrado! Informe corretamente.",
              perfil("Produtos", "PRODUTO", " ORDER BY DESCRICAO_PRODUTO ", "",
                     "ID_PRODUTO,REFERENCIA,DESCRICAO_PRODUTO,LOCACAO,PRECO_VENDA,ESTOQUE_CONTABIL,MARCA_PRODUTO,"
                     "ESTOQUE_MINIMO",
                     "Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo", 8,
                     {50, 140, 300, 140, 80, 80, 140, 90})),
        linha(E::Grupo, "GRUPO", "COD_GRUPO", false, "DESCRICAO", C::Auxiliar,
              "Grupo não encontrado! Informe corretamente.",
              perfil("Grupo de Produtos", "GRUPO", " ORDER BY DESCRICAO ", "", "COD_GRUPO,DESCRICAO",
                     "Código,Descrição", 2, {80, 440, 0, 0, 0, 0, 0, 0})),
        linha(E::Funcionario, "FUNCIONARIO", "ID_FUNCIONARIO", false, "NOME_FUNCIONARIO", C::Auxiliar,
              "Funcionário não encontrado! Informe corretamente.",
              perfil("Funcionários", "FUNCIONARIO", " ORDER BY NOME_FUNCIONARIO ", "",
                     "ID_FUNCIONARIO,NOME_FUNCIONARIO,FUNCAO_FUNCIONARIO", "Código,Nome do Funcionário,Função", 3,
                     {100, 350, 300, 0, 0, 0, 0, 0})),
        linha(E::Usuario, "USUARIO", "ID_USUARIO", false, "NOME", C::Secundario,
              "Funcionário não encontrado! Informe corretamente.",
              perfil("Usuários", "USUARIO", " ORDER BY NOME ", "", "ID_USUARIO,NOME,FUNCAO",
                     "Código,Nome do Funcionário, Função", 3, {80, 440, 0, 0, 0, 0, 0, 0})),
        linha(E::PlanoConta, "PLANO_CONTA", "COD_CONTA", true, "DESCRICAO_PLANO", C::Auxiliar,
              "Plano de Contas não encontrado! Informe corretamente.",
              perfil("Plano de Contas", "PLANO_CONTA", " ORDER BY DESCRICAO_PLANO ",
                     " where COD_CONTA_MASTER is not null ", "COD_CONTA,DESCRICAO_PLANO,TIPO_CONTA",
                     "Código,Descrição, Tipo", 3, {100, 450, 100, 0, 0, 0, 0, 0})),
        linha(E::FormaPagamento, "FORMA_PAGAMENTO", "COD_PAGAMENTO", false, "DESCRICAO", C::Auxiliar,
              "Forma de Pagamento não encontrada! Verifique.",
              perfil("Forma de Pagamento", "FORMA_PAGAMENTO", " ORDER BY DESCRICAO ", "", "COD_PAGAMENTO,DESCRICAO",
                     "Código, Descrição", 2, {80, 440, 0, 0, 0, 0, 0, 0})),
        // The tables kept by the simple record forms; their look-ups come
        // with the forms that need them.
        linha(E::Unidade, "UNIDADE", "COD_UNIDADE", true, "COD_UNIDADE", C::Auxiliar, ""),
        linha(E::ClassificacaoFiscal, "CLASSIFICACAO_FISCAL", "CODIGO_CLA", true, "NATUREZA", C::Auxiliar, ""),
        linha(E::Banco, "BANCO", "ID_BANCO", false, "NOME_BANCO", C::Auxiliar, ""),
        linha(E::Operadora, "OPERADORA", "ID_OPERADORA", false, "NOME_OPERADORA", C::Auxiliar,
              "Operadora não encontrada! Informe corretamente."),
        linha(E::Servico, "SERVICO", "CODIGO", false, "DESCRICAO", C::Auxiliar, "",
              perfil("Serviços", "SERVICO", " ORDER BY DESCRICAO ", "", "CODIGO, REF_SERVICO,DESCRICAO ",
                     "Código, Referência, Descrição do Serviço", 3, {80, 200, 400, 0, 0, 0, 0, 0})),
        linha(E::PecaAvulsa, "PECAAVULSA", "CODIGO", false, "DESCRICAO", C::Auxiliar, ""),
        linha(E::VeiculoEmpresa, "VEICULO_EMPRESA", "CHAVE", false, "DESCRICAO", C::Auxiliar, ""),
        linha(E::Caixa, "CAIXA", "ID", false, "DESCRICAO", C::Auxiliar, ""),
        linha(E::ContaReceber, "CONTA_RECEBER", "NR_DUPLICATA", false, "DESCRICAO", C::Auxiliar, ""),
        linha(E::ContaPagar, "CONTA_PAGAR", "NR_DUPLICATA", false, "DESCRICAO", C::Auxiliar, ""),
        linha(E::Cheque, "CONTROLE_CHEQUE", "ID_CHEQUE", false, "NOME_CLI_CHEQUE", C::Auxiliar, ""),
    };
    return fichas;
}

PesquisaCodigo &pesquisaAtual()
{
    // Starts as an empty function, which pesquisarCodigo reads as "use the dialog".
    static PesquisaCodigo atual;
    return atual;
}

QString pesquisaRapida(QWidget *parent, const PerfilPesquisa &perfil)
{
    QString codigo;
    const QList<int> &l = perfil.larguras;
    // The first lambda sets the form up and the second reads the chosen code from it. The result
    // stays an empty string if the form leaves RetornoCodigo empty.
    qel::runModal<TfrmPesquisaRapidaPadrao>(
        parent,
        [&](TfrmPesquisaRapidaPadrao &f) {
            // The field list goes in twice, as the select list and as the grid's fields. value(i)
            // gives 0 past the end of the list, so a profile with fewer than eight widths is still
            // accepted: {80, 440} passes 80, 440 and six zeros.
            f.ConfigurarPesquisa(perfil.titulo, perfil.tabela, perfil.orderBy, perfil.where, perfil.campos,
                                 perfil.campos, perfil.titulos, perfil.numColunas, l.value(0), l.value(1), l.value(2),
                                 l.value(3), l.value(4), l.value(5), l.value(6), l.value(7), perfil.parametros);
        },
        [&](TfrmPesquisaRapidaPadrao &f, int) { codigo = f.RetornoCodigo; });
    return codigo;
}

} // namespace

const FichaEntidade &ficha(Entidade entidade)
{
    for (const FichaEntidade &f : catalogo())
        if (f.id == entidade)
            return f;
    // Reached only by a value that has no entry; a new enumerator needs its line in the catalogue,
    // or it is served as a customer.
    return catalogo().front();
}

const FichaEntidade *fichaDaTabela(const QString &tabela)
{
    // The comparison is exact and the catalogue's table names are in capitals, so the argument is
    // brought to that form first: " grupo " finds GRUPO.
    const QString nome = tabela.trimmed().toUpper();
    for (const FichaEntidade &f : catalogo())
        if (f.tabela == nome)
            return &f;
    return nullptr;
}

Consulta consultaDe(Entidade entidade)
{
    const FichaEntidade &f = ficha(entidade);
    // The last two members, the extra condition and the document column, stay empty. A look-up by
    // CPF or CNPJ therefore happens only when the caller fills in documento.
    return {f.tabela, f.chave, f.chaveTexto, f.nome, f.cadeia, f.naoEncontrado, {}, {}};
}

PerfilPesquisa perfilPesquisa(Entidade entidade)
{
    // Returned by value: the variants below change their copy without touching the catalogue.
    return ficha(entidade).perfil;
}

PerfilPesquisa perfilPesquisa(Perfil qual)
{
    PerfilPesquisa p;
    switch (qual) {
    case Perfil::DaEntidade:
        break;
    case Perfil::Vendedor:
        return perfil("Vendedor", "FUNCIONARIO", " ORDER BY NOME_FUNCIONARIO ", "",
                      "ID_FUNCIONARIO,NOME_FUNCIONARIO,FUNCAO_FUNCIONARIO", "Código,Nome do Vendedor,Função", 3,
                      {100, 400, 200, 0, 0, 0, 0, 0});
    case Perfil::ContaMestre:
        // Starts from the chart of accounts and turns its filter round: the entity's own profile
        // lists accounts that have a master, this one those that have none. Title, order and
        // column titles are inherited, so the field list must keep the same three columns in the
        // same order.
        p = perfilPesquisa(Entidade::PlanoConta);
        p.where = QStringLiteral(" where COD_CONTA_MASTER is null ");
        p.campos = QStringLiteral("COD_CONTA,DESCRICAO_PLANO, TIPO_CONTA");
        p.larguras = {100, 400, 100, 0, 0, 0, 0, 0};
        return p;
    case Perfil::GrupoDoProduto:
        // Only title and widths differ from the entity's profile; a change to its fields or order
        // shows here too.
        p = perfilPesquisa(Entidade::Grupo);
        p.titulo = QStringLiteral("Grupo");
        p.larguras = {100, 400, 0, 0, 0, 0, 0, 0};
        return p;
    case Perfil::FornecedorDoProduto:
        p = perfilPesquisa(Entidade::Fornecedor);
        p.campos = QStringLiteral("CODIGO_FOR,NOME_FOR,FANTASIA_FOR, TELEFO_FOR,CONTATO_FOR");
        p.larguras = {100, 400, 200, 100, 150, 0, 0, 0};
        return p;
    }
    // DaEntidade ends here with an empty profile, since this overload does not know which entity
    // is meant.
    return p;
}

QVariant valorChave(const QString &codigo, bool chaveTexto)
{
    // Blank text gives an invalid value for both kinds of key. Otherwise "007" stays "007" for a
    // text key and becomes 7 for a numeric one, while "12A" is valid only as text.
    const QString texto = AllTrim(codigo);
    if (chaveTexto)
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    bool ok = false;
    const qlonglong numero = texto.toLongLong(&ok);
    return ok ? QVariant(numero) : QVariant();
}

QVariant valorInteiro(const QString &codigo)
{
    const QVariant numero = valorChave(codigo, false);
    // The number is narrowed to 32 bits and compared with itself, so it passes only if nothing was
    // lost. 2147483647 passes; 2147483648 comes back as -2147483648, differs and is refused. The
    // validity test has to come first, because an invalid QVariant would convert to 0 and pass.
    if (!numero.isValid() || numero.toLongLong() != qint64(qint32(numero.toLongLong())))
        return {};
    return int(numero.toLongLong());
}

namespace {

ResultadoBusca buscarPor(ds::ClientDataSet &cadeia, const Consulta &consulta, const QString &coluna,
                         const QVariant &valor)
{
    ResultadoBusca resultado;
    // The data set is shared between look-ups, so whatever the last one left open is closed before
    // the SQL changes.
    cadeia.close();
    // Table, column and condition are the program's own, never typed text.
    QString sql = QStringLiteral("select %1, %2 from %3 where %4 = :CODIGO")
                      .arg(consulta.chave, consulta.nome, consulta.tabela, coluna);
    // Applied to the key and the document search alike, so a row the condition excludes cannot
    // come back through its document.
    if (!consulta.condicao.isEmpty())
        sql += QStringLiteral(" and ") + consulta.condicao;
    cadeia.setSql(sql);
    // The typed text reaches the database only as this parameter's value, never as part of the
    // statement.
    cadeia.setParam(QStringLiteral("CODIGO"), valor);
    cadeia.open();
    // Just the first row is read; if several match, the others are ignored. No row leaves the
    // result at its defaults, with encontrado false.
    if (!cadeia.isEmpty()) {
        resultado.encontrado = true;
        resultado.nome = cadeia.fieldByName(consulta.nome).asString();
        resultado.chaveGravada = cadeia.fieldByName(consulta.chave).asString();
    }
    // Both texts are copied out by now, so the set can be closed and left ready for the next
    // look-up.
    cadeia.close();
    return resultado;
}

} // namespace

ResultadoBusca buscarNome(TDados &dados, const Consulta &consulta, const QString &codigo)
{
    // The two sets are separate, so a look-up on one does not disturb rows held open on the other.
    ds::ClientDataSet &cadeia = consulta.cadeia == Cadeia::Auxiliar ? *dados.ClienteAuxiliar : *dados.ClienteSecundario;
    // Where a document may be typed, a long number is no code.
    const QVariant chave = consulta.documento.isEmpty() || consulta.chaveTexto ? valorChave(codigo, consulta.chaveTexto)
                                                                              : valorInteiro(codigo);
    ResultadoBusca resultado;
    // A code that cannot be a key costs no query, but it can still be a document number and goes
    // on to the test below.
    if (chave.isValid())
        resultado = buscarPor(cadeia, consulta, consulta.chave, chave);
    // The key wins: the document is tried only after the key found nothing, and only where a
    // document column was given.
    if (resultado.encontrado || consulta.documento.isEmpty())
        return resultado;
    const QString digitos = SomenteNumeros(codigo);
    // A CPF has 11 digits and a CNPJ 14. Any other count ends the search with nothing found, so
    // "123456" is tried as a key only.
    if (digitos.size() != 11 && digitos.size() != 14)
        return resultado;
    resultado = buscarPor(cadeia, consulta, consulta.documento, FormatarCNPJCPF(digitos));
    // Tells the caller that the typed text was a document, so the real code has to be taken from
    // chaveGravada.
    resultado.porDocumento = resultado.encontrado;
    return resultado;
}

void definirPesquisaCodigo(PesquisaCodigo pesquisa)
{
    // Passing an empty function brings the dialog back.
    pesquisaAtual() = std::move(pesquisa);
}

QString pesquisarCodigo(QWidget *parent, const PerfilPesquisa &perfil)
{
    return pesquisaAtual() ? pesquisaAtual()(parent, perfil) : pesquisaRapida(parent, perfil);
}

} // namespace search
