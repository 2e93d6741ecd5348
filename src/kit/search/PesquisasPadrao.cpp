/*
 * Holds the master-data searches as a table of configurations and applies a chosen one to the
 * browser form. Rows are found by id or by menu command, and both lookups hand out references into
 * the same static table. Opening a search looks its row up by id and passes it to the form inside
 * the modal call. The SQL pieces are stored as text ready to be joined, so their spaces matter.
 */
#include "kit/search/PesquisasPadrao.h"

#include "kit/search/Entidades.h"

#include "kit/search/untPesquisaPadrao.h"
#include "platform/widgets/QelForm.h"

namespace search {

namespace {

// Makes one table row from plain literals. A null grade means that the select list also serves as
// the grid's field list; it is given apart when the select needs table aliases, as in
// O.NOME_OPERADORA against NOME_OPERADORA, since the grid goes by the result's field names. The
// comando pointer is stored as it is, so it must outlive the table, as a string literal does.
ConfiguracaoPesquisaPadrao linha(PesquisaPadrao id, const char *comando, const char *titulo, const char *tabela,
                                 const char *ordem, const char *filtro, const char *select, const char *grade,
                                 const char *titulos, int colunas, Entidade cadastro, ColumnWidths larguras)
{
    // The values go by position and must follow the order of the struct's fields; two neighbouring
    // texts swapped would still compile. The order clause carries its own spaces, NOME_CLI
    // becoming " ORDER BY NOME_CLI ", and a filter likewise starts with a space before its
    // "where". The four true values are Incluir, Alterar, Excluir and Consultar. Cadastro comes
    // from the entity because Tabela may be a join, such as "CAIXA C, PLANO_CONTA P", which names
    // no single table.
    return {id,
            comando,
            QString::fromUtf8(titulo),
            QString::fromUtf8(tabela),
            QStringLiteral(" ORDER BY ") + QString::fromUtf8(ordem) + QLatin1Char(' '),
            QString::fromUtf8(filtro),
            QString::fromUtf8(select),
            QString::fromUtf8(grade ? grade : select),
            QString::fromUtf8(titulos),
            colunas,
            true,
            true,
            true,
            true,
            ficha(cadastro).tabela, // the record key is the entity's table
            larguras};
}

} // namespace

// The table is built on the first call and stays unchanged until the program ends, so references
// and pointers to its rows can be kept.
const std::vector<ConfiguracaoPesquisaPadrao> &pesquisasPadrao()
{
    using P = PesquisaPadrao;
    // Fields, titles and widths of a row match by position, and the column count says how many of
    // them are shown. A new column therefore needs an entry in the field list and the titles, the
    // count raised and its width set. Eight widths are given in each row, with 0 filling places
    // past the last column: Unidade shows one column of 150 and has seven zeros. The first row is
    // also what an unknown id gets.
    static const std::vector<ConfiguracaoPesquisaPadrao> tabela = {
        linha(P::Clientes, "cadastro.clientes", "Clientes", "CLIENTE", "NOME_CLI", "",
              "CODIGO_CLI,NOME_CLI,NOME_FAN, CGCCPF_CLI, TELEFO_CLI,CELULAR_CLI,DATA_ANIV", nullptr,
              "Código,Nome do Cliente,Nome Fantasia/Apelido, CNPJ/CPF, Telefone 1, Celular, Data Aniv.", 7,
              Entidade::Cliente, {50, 350, 200, 150, 100, 100, 100, 150}),
        linha(P::Fornecedores, "cadastro.fornecedores", "Fornecedores", "FORNECEDOR", "NOME_FOR", "",
              "CODIGO_FOR,NOME_FOR,FANTASIA_FOR,TELEFO_FOR,CONTATO_FOR", nullptr,
              "Código,Nome do Fornecedor,Nome Fantasia,Telefone,Contato", 5, Entidade::Fornecedor,
              {50, 350, 250, 100, 200, 0, 0, 0}),
        linha(P::Produtos, "cadastro.produtos", "Produtos", "PRODUTO", "DESCRICAO_PRODUTO", "",
              "ID_PRODUTO,REFERENCIA, DESCRICAO_PRODUTO,LOCACAO, PRECO_VENDA, ESTOQUE_CONTABIL, MARCA_PRODUTO, "
              "ESTOQUE_MINIMO",
              nullptr, "Código, Referência, Descrição, Locação, Pr. Venda, Estoque, Marca, Est. Mínimo", 8,
              Entidade::Produto, {50, 140, 300, 140, 80, 80, 140, 90}),
        linha(P::ServicosTerceiros, "cadastro.servicoTerceiros", "Serviços de Terceiros", "PECAAVULSA", "DESCRICAO",
              "", "CODIGO,REF_PECAAVULSA, DESCRICAO", nullptr, "Código, Referência, Descrição", 3, Entidade::PecaAvulsa,
              {50, 200, 350, 0, 0, 0, 0, 0}),
        linha(P::Servicos, "cadastro.servicos", "Serviços", "SERVICO", "DESCRICAO", "", "CODIGO, REF_SERVICO,DESCRICAO",
              nullptr, "Código, Referência, Descrição", 3, Entidade::Servico, {50, 350, 350, 0, 0, 0, 0, 0}),
        linha(P::Funcionarios, "cadastro.funcionarios", "Funcionários/Vendedores", "FUNCIONARIO", "NOME_FUNCIONARIO",
              "", "ID_FUNCIONARIO, NOME_FUNCIONARIO, FUNCAO_FUNCIONARIO", nullptr, "Código,Nome do Funcionário, Função",
              3, Entidade::Funcionario, {50, 350, 350, 0, 0, 0, 0, 0}),
        linha(P::VeiculosEmpresa, "cadastro.veiculosEmpresa", "Veículos da Empresa", "VEICULO_EMPRESA", "DESCRICAO",
              "", "CHAVE, DESCRICAO", nullptr, "Código, Descrição", 2, Entidade::VeiculoEmpresa, {50, 550, 0, 0, 0, 0, 0, 0}),
        linha(P::Unidade, "cadastro.tabelasAuxiliares.unidade", "Unidade", "UNIDADE", "COD_UNIDADE", "", "COD_UNIDADE",
              nullptr, "Código", 1, Entidade::Unidade, {150, 0, 0, 0, 0, 0, 0, 0}),
        linha(P::GrupoProdutos, "cadastro.tabelasAuxiliares.grupoProdutos", "Grupo de Produtos", "GRUPO", "DESCRICAO",
              "", "COD_GRUPO, DESCRICAO, ICMS, DEPARTAMENTO", nullptr, "Código, Descrição, Icms, Departamento", 4,
              Entidade::Grupo, {50, 350, 100, 100, 0, 0, 0, 0}),
        linha(P::FormaPagamento, "cadastro.tabelasAuxiliares.formaPagamento", "Forma de Pagamento", "FORMA_PAGAMENTO",
              "DESCRICAO", "", "COD_PAGAMENTO, DESCRICAO", nullptr, "Código, Descrição", 2, Entidade::FormaPagamento,
              {50, 350, 0, 0, 0, 0, 0, 0}),
        linha(P::PlanoContas, "cadastro.tabelasAuxiliares.planoContas", "Plano de Contas", "PLANO_CONTA", "COD_CONTA",
              "", "ID_PLANO_CONTA, COD_CONTA, DESCRICAO_PLANO, TIPO_CONTA, COD_CONTA_MASTER", nullptr,
              "Identif., Código, Descrição, Tipo, Código", 5, Entidade::PlanoConta, {50, 100, 350, 100, 0, 0, 0, 0}),
        linha(P::ClassificacaoFiscal, "cadastro.tabelasAuxiliares.classificacaoFiscal", "Classificação Fiscal",
              "CLASSIFICACAO_FISCAL", "NATUREZA", "", "Codigo_cla,Natureza", nullptr, "Código,Descrição", 2,
              Entidade::ClassificacaoFiscal, {50, 350, 0, 0, 0, 0, 0, 0}),
        linha(P::Bancos, "cadastro.tabelasAuxiliares.bancos", "Consulta Bancos", "BANCO", "NOME_BANCO", "",
              "ID_BANCO, NOME_BANCO, AGENCIA, NUM_CONTA ", nullptr, "Código, Nome do Banco, Agência, Numero da Conta",
              4, Entidade::Banco, {50, 350, 150, 150, 0, 0, 0, 0}),
        linha(P::OperadoraCartao, "cadastro.tabelasAuxiliares.operadoraCartao", "Operadora de Cartão",
              " OPERADORA O, BANCO B ", "O.NOME_OPERADORA", " where O.ID_BANCO = B.ID_BANCO ",
              "O.ID_OPERADORA, O.NOME_OPERADORA, B.NOME_BANCO, O.TAXA, O.PRAZO",
              "ID_OPERADORA, NOME_OPERADORA, NOME_BANCO, TAXA, PRAZO",
              "Código,Nome da Operadora, Nome do Banco, Taxa, Prazo", 5, Entidade::Operadora, {50, 350, 150, 100, 100, 0, 0, 0}),
        linha(P::Lancamentos, "financeiro.caixa.lancamento", "Consulta de Lançamentos", "CAIXA C, PLANO_CONTA P", "DATA",
              " where C.ID_PLANO_CONTA = P.ID_PLANO_CONTA and C.AUTOMATICO = 'N'",
              "ID, DESCRICAO, DATA, CREDITO, DEBITO, DESCRICAO_PLANO ", nullptr,
              "Código, Histórico, Data, Crédito, Débito, Plano de Contas", 6, Entidade::Caixa,
              {50, 350, 100, 100, 100, 200, 0, 0}),
    };
    return tabela;
}

// Returns a reference, so there must be a row to give even for an id without one; that is the
// table's first, Clientes. A new enum value without a row would open the customers.
const ConfiguracaoPesquisaPadrao &pesquisaPadrao(PesquisaPadrao id)
{
    for (const auto &c : pesquisasPadrao())
        if (c.id == id)
            return c;
    return pesquisasPadrao().front();
}

// Matches the whole command, case included. The pointer belongs to the table and must not be
// deleted.
const ConfiguracaoPesquisaPadrao *pesquisaPadraoDoComando(const QString &comando)
{
    // The loop variable has to be a reference: the address returned is that of the table's own
    // row, and a copy would be gone on return.
    for (const auto &c : pesquisasPadrao())
        if (comando == QLatin1String(c.comando))
            return &c;
    return nullptr;
}

// Unpacks the row into the form's long positional call, where the widths go as eight separate
// numbers. The order here has to follow ConfigurarPesquisa's, not the struct's, should the two
// ever differ.
void configurarPesquisaPadrao(TfrmPesquisaPadrao &form, const ConfiguracaoPesquisaPadrao &c)
{
    const ColumnWidths &l = c.larguras;
    form.ConfigurarPesquisa(c.Titulo, c.Tabela, c.OrderBy, c.Where, c.CamposSelect, c.CamposGrade, c.Titulos,
                            c.NumColunas, c.Incluir, c.Alterar, c.Excluir, c.Consultar, c.Cadastro, l[0], l[1], l[2],
                            l[3], l[4], l[5], l[6], l[7]);
}

void abrirPesquisaPadrao(QWidget *parent, PesquisaPadrao id)
{
    // The form exists only inside runModal, so it is configured in this callback. The id is
    // captured by value and the row looked up there.
    qel::runModal<TfrmPesquisaPadrao>(parent, [id](TfrmPesquisaPadrao &form) {
        configurarPesquisaPadrao(form, pesquisaPadrao(id));
    });
}

} // namespace search
