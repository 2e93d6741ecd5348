#include "reports/RelatorioConsulta.h"

#include "common/untBiblioteca.h"
#include "data/untDados.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"

namespace relatorios {

Periodo verificarPeriodo(const QString &inicial, const QString &final_, TipoPeriodo tipo)
{
    Periodo periodo;
    const bool vazia = qel::fmt::isBlankDate(AllTrim(inicial)) || qel::fmt::isBlankDate(AllTrim(final_));
    if (vazia) {
        if (tipo == TipoPeriodo::ComMensagem) {
            periodo.mensagem = QString::fromUtf8(kMsgPeriodo);
            periodo.focoNaInicial = true;
        }
        return periodo;
    }
    // A filled date that is no date: the old program failed with the
    // conversion's message; here the user gets it in Portuguese.
    const auto ini = qel::fmt::parseDate(inicial);
    if (!ini) {
        periodo.mensagem = QStringLiteral("'%1' não é uma data válida.").arg(AllTrim(inicial));
        periodo.focoNaInicial = true;
        return periodo;
    }
    const auto fim = qel::fmt::parseDate(final_);
    if (!fim) {
        periodo.mensagem = QStringLiteral("'%1' não é uma data válida.").arg(AllTrim(final_));
        return periodo;
    }
    periodo.ok = true;
    periodo.inicial = *ini;
    periodo.final_ = *fim;
    return periodo;
}

// ---------------------------------------------------------------- query

ConsultaRelatorio::ConsultaRelatorio(QString baseSelect, bool baseTemWhere)
    : m_base(std::move(baseSelect))
    , m_temWhere(baseTemWhere)
{
}

void ConsultaRelatorio::juntar(const QString &expressao)
{
    m_condicoes += (m_temWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + expressao;
    m_temWhere = true;
}

ConsultaRelatorio &ConsultaRelatorio::condicao(const QString &expressao, const QString &parametro,
                                               const QVariant &valor)
{
    juntar(expressao);
    m_parametros.append({parametro, valor});
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::periodo(const QString &coluna, const QString &parametroInicial,
                                              const QString &parametroFinal, const QDate &inicial,
                                              const QDate &final_)
{
    juntar(QStringLiteral("%1 between :%2 and :%3").arg(coluna, parametroInicial, parametroFinal));
    m_parametros.append({parametroInicial, inicial});
    m_parametros.append({parametroFinal, final_});
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::agrupar(const QString &colunas)
{
    m_agrupar = colunas;
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::ordenar(const QString &colunas)
{
    m_ordenar = colunas;
    return *this;
}

QString ConsultaRelatorio::sql() const
{
    QString texto = m_base + m_condicoes;
    if (!m_agrupar.isEmpty())
        texto += QStringLiteral(" group by ") + m_agrupar;
    if (!m_ordenar.isEmpty())
        texto += QStringLiteral(" order by ") + m_ordenar;
    return texto;
}

// ---------------------------------------------------------------- look-ups

Consulta consultaDe(Entidade entidade)
{
    switch (entidade) {
    case Entidade::Cliente:
        return {"CLIENTE", "CODIGO_CLI", false, "NOME_CLI", Cadeia::Auxiliar,
                QStringLiteral("Cliente não encontrado! Informe corretamente.")};
    case Entidade::Fornecedor:
        return {"FORNECEDOR", "CODIGO_FOR", false, "NOME_FOR", Cadeia::Auxiliar,
                QStringLiteral("Fornecedor não encontrado! Informe corretamente.")};
    case Entidade::Produto:
        return {"PRODUTO", "ID_PRODUTO", true, "DESCRICAO_PRODUTO", Cadeia::Secundario,
                QStringLiteral("Produto não encontrado! Informe corretamente.")};
    case Entidade::Grupo:
        return {"GRUPO", "COD_GRUPO", false, "DESCRICAO", Cadeia::Auxiliar,
                QStringLiteral("Grupo não encontrado! Informe corretamente.")};
    case Entidade::Funcionario:
        return {"FUNCIONARIO", "ID_FUNCIONARIO", false, "NOME_FUNCIONARIO", Cadeia::Auxiliar,
                QStringLiteral("Funcionário não encontrado! Informe corretamente.")};
    case Entidade::Usuario:
        return {"USUARIO", "ID_USUARIO", false, "NOME", Cadeia::Secundario,
                QStringLiteral("Funcionário não encontrado! Informe corretamente.")};
    case Entidade::PlanoConta:
        return {"PLANO_CONTA", "COD_CONTA", true, "DESCRICAO_PLANO", Cadeia::Auxiliar,
                QStringLiteral("Plano de Contas não encontrado! Informe corretamente.")};
    case Entidade::FormaPagamento:
        return {"FORMA_PAGAMENTO", "COD_PAGAMENTO", false, "DESCRICAO", Cadeia::Auxiliar,
                QStringLiteral("Forma de Pagamento não encontrada! Verifique.")};
    }
    return {};
}

ResultadoBusca buscarNome(TDados &dados, const Consulta &consulta, const QString &codigo)
{
    ResultadoBusca resultado;
    const QString texto = AllTrim(codigo);
    QVariant chave = texto;
    if (!consulta.chaveTexto) {
        bool ok = false;
        const qlonglong numero = texto.toLongLong(&ok);
        if (!ok)
            return resultado;
        chave = numero;
    }
    ds::ClientDataSet &cadeia = consulta.cadeia == Cadeia::Auxiliar ? *dados.ClienteAuxiliar : *dados.ClienteSecundario;
    cadeia.close();
    // Table and column names are the program's own, never typed text.
    cadeia.setSql(QStringLiteral("select %1, %2 from %3 where %1 = :CODIGO")
                      .arg(consulta.chave, consulta.nome, consulta.tabela));
    cadeia.setParam(QStringLiteral("CODIGO"), chave);
    cadeia.open();
    if (!cadeia.isEmpty()) {
        resultado.encontrado = true;
        resultado.nome = cadeia.fieldByName(consulta.nome).asString();
        resultado.chaveGravada = cadeia.fieldByName(consulta.chave).asString();
    }
    cadeia.close();
    return resultado;
}

PerfilPesquisa perfilPesquisa(Entidade entidade)
{
    switch (entidade) {
    case Entidade::Cliente:
        return {"Clientes", "CLIENTE", " ORDER BY NOME_CLI ", " where STATUS_CLI = 'S' ",
                "CODIGO_CLI,NOME_CLI,NOME_FAN,CIDADE_CLI,TELEFO_CLI,CELULAR_CLI",
                "Código,Nome do Cliente,Nome Fantasia/Apelido, Cidade,Telefone,Celular", 6,
                {80, 350, 200, 150, 100, 100, 0, 0}};
    case Entidade::Fornecedor:
        return {"Fornecedores", "FORNECEDOR", " ORDER BY NOME_FOR ", "",
                "CODIGO_FOR,NOME_FOR,FANTASIA_FOR,TELEFO_FOR,CONTATO_FOR",
                "Código,Nome do Fornecedor,Nome Fantasia,Telefone,Contato", 5, {80, 350, 200, 120, 280, 0, 0, 0}};
    case Entidade::Produto:
        return {"Produtos", "PRODUTO", " ORDER BY DESCRICAO_PRODUTO ", "",
                "ID_PRODUTO,REFERENCIA,DESCRICAO_PRODUTO,LOCACAO,PRECO_VENDA,ESTOQUE_CONTABIL,MARCA_PRODUTO,ESTOQUE_MINIMO",
                "Código,Referência, Descrição,Locação, Pr. Venda, Estoque, Marca, Est. Mínimo", 8,
                {50, 140, 300, 140, 80, 80, 140, 90}};
    case Entidade::Grupo:
        return {"Grupo de Produtos", "GRUPO", " ORDER BY DESCRICAO ", "", "COD_GRUPO,DESCRICAO", "Código,Descrição", 2,
                {80, 440, 0, 0, 0, 0, 0, 0}};
    case Entidade::Funcionario:
        return {"Funcionários", "FUNCIONARIO", " ORDER BY NOME_FUNCIONARIO ", "",
                "ID_FUNCIONARIO,NOME_FUNCIONARIO,FUNCAO_FUNCIONARIO", "Código,Nome do Funcionário,Função", 3,
                {100, 350, 300, 0, 0, 0, 0, 0}};
    case Entidade::Usuario:
        return {"Usuários", "USUARIO", " ORDER BY NOME ", "", "ID_USUARIO,NOME,FUNCAO",
                "Código,Nome do Funcionário, Função", 3, {80, 440, 0, 0, 0, 0, 0, 0}};
    case Entidade::PlanoConta:
        return {"Plano de Contas", "PLANO_CONTA", " ORDER BY DESCRICAO_PLANO ", " where COD_CONTA_MASTER is not null ",
                "COD_CONTA,DESCRICAO_PLANO,TIPO_CONTA", "Código,Descrição, Tipo", 3, {100, 450, 100, 0, 0, 0, 0, 0}};
    case Entidade::FormaPagamento:
        return {"Forma de Pagamento", "FORMA_PAGAMENTO", " ORDER BY DESCRICAO ", "", "COD_PAGAMENTO,DESCRICAO",
                "Código, Descrição", 2, {80, 440, 0, 0, 0, 0, 0, 0}};
    }
    return {};
}

// ---------------------------------------------------------------- messages

QString textoVazio(MensagemVazio mensagem)
{
    switch (mensagem) {
    case MensagemVazio::NadaNoPeriodo: return QStringLiteral("Nada encontrado no período informado! Tecle <ENTER>.");
    case MensagemVazio::NadaNosDados: return QStringLiteral("Nada encontrado nos dados informados! Tecle <ENTER>.");
    case MensagemVazio::NadaNosDadosPonto: return QStringLiteral("Nada encontrado nos dados informados. Tecle <ENTER>.");
    case MensagemVazio::SemDados:
        return QStringLiteral("Não existem dados sobre os parametros informados! Tecle <ENTER>.");
    case MensagemVazio::SemVendas:
        return QStringLiteral("Não existem vendas sobre os parametros informados! Tecle <ENTER>.");
    case MensagemVazio::SemCompras:
        return QStringLiteral("Não existem compras sobre os parametros informados! Tecle <ENTER>.");
    case MensagemVazio::SemItens:
        return QStringLiteral("Não existem itens sobre os parametros informados! Tecle <ENTER>.");
    case MensagemVazio::SemOrcamentos:
        return QStringLiteral("Não existem Orçamentos sobre os parametros informados! Tecle <ENTER>.");
    case MensagemVazio::NadaASerImpresso:
        return QStringLiteral("Nada a ser impresso nos parâmetros informados! Tecle <ENTER>.");
    case MensagemVazio::Nenhuma: break;
    }
    return {};
}

QString razaoSocial(TDados &dados)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(dados.Conexao, leitura);
    fb::Statement consulta(transacao, QStringLiteral("select first 1 RAZAO from DADOSEMPRESA"));
    fb::ResultSet linhas = consulta.open(transacao);
    return linhas.next() ? linhas.value(0).toString() : QString();
}

} // namespace relatorios
