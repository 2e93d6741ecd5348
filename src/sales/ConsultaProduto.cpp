#include "sales/ConsultaProduto.h"

#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

namespace vendas {

namespace {

const QString kAtivo = QStringLiteral("S");

// Column sizes of PRODUTO: a longer text cannot be equal to, or part of, the
// column, and the server refuses a parameter longer than its column.
constexpr int kTamanhoCodigo = 27;
constexpr int kTamanhoReferencia = 50;
constexpr int kTamanhoBarras = 15;
constexpr int kTamanhoDescricao = 60;

Money dinheiro(const fb::ResultSet &linha, int coluna)
{
    return linha.isNull(coluna) ? Money() : Money::fromDouble(linha.value(coluna).toDouble());
}

fb::TransactionOptions somenteLeitura()
{
    fb::TransactionOptions opcoes;
    opcoes.readOnly = true;
    return opcoes;
}

} // namespace

ConsultaProduto::ConsultaProduto(fb::Connection &conexao)
    : m_conexao(conexao)
{
}

ConsultaProduto::~ConsultaProduto() = default;

QString ConsultaProduto::sqlPor(const char *condicao)
{
    return QStringLiteral("SELECT ID_PRODUTO, DESCRICAO_PRODUTO, PRECO_VENDA, PRECO_VENDA1, OBS_PRODUTO, "
                          "CODIGO_EXTERNO, ESTOQUE_FISICO, ESTOQUE_CONTABIL, DESCRICAO_RESUMIDA, "
                          "DESCONTO_MAXIMO, REFERENCIA FROM PRODUTO WHERE ")
        + QLatin1String(condicao) + QStringLiteral(" AND ATIVO = ?");
}

void ConsultaProduto::preparar(fb::Transaction &transacao)
{
    if (m_porCodigo)
        return;
    m_porCodigo = std::make_unique<fb::Statement>(transacao, sqlPor("ID_PRODUTO = ?"));
    m_porReferencia = std::make_unique<fb::Statement>(transacao, sqlPor("REFERENCIA = ?"));
    m_porBarras = std::make_unique<fb::Statement>(transacao, sqlPor("CODIGO_EXTERNO = ?"));
    // POSITION compares the text literally: "%", "_" and quotes are characters.
    m_porDescricao = std::make_unique<fb::Statement>(transacao, sqlPor("POSITION(? IN DESCRICAO_PRODUTO) > 0"));
}

bool ConsultaProduto::buscar(fb::Statement &comando, fb::Transaction &transacao, const QString &texto, int limite,
                             RespostaConsulta &resposta, int *linhas)
{
    comando.setParam(0, texto);
    comando.setParam(1, kAtivo);
    fb::ResultSet linha = comando.open(transacao);
    int lidas = 0;
    while (lidas < limite && linha.next()) {
        if (lidas == 0) {
            ProdutoVenda &p = resposta.produto;
            p.id = linha.value(0).toString();
            p.descricao = linha.value(1).toString();
            p.preco1 = dinheiro(linha, 2);
            p.preco2 = dinheiro(linha, 3);
            p.observacao = linha.value(4).toString();
            p.codigoBarras = linha.value(5).toString();
            p.estoqueFisico = dinheiro(linha, 6);
            p.estoqueContabil = dinheiro(linha, 7);
            p.descricaoResumida = linha.value(8).toString();
            p.descontoMaximo = dinheiro(linha, 9);
            p.referencia = linha.value(10).toString();
        }
        ++lidas;
    }
    linha.close();
    if (linhas)
        *linhas = lidas;
    return lidas > 0;
}

RespostaConsulta ConsultaProduto::consultar(const QString &digitado)
{
    RespostaConsulta resposta;
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return resposta;
    try {
        fb::Transaction transacao(m_conexao, somenteLeitura());
        preparar(transacao);
        const qsizetype n = texto.size();
        if ((n <= kTamanhoCodigo && buscar(*m_porCodigo, transacao, texto, 1, resposta, nullptr))
            || (n <= kTamanhoReferencia && buscar(*m_porReferencia, transacao, texto, 1, resposta, nullptr))
            || (n <= kTamanhoBarras && buscar(*m_porBarras, transacao, texto, 1, resposta, nullptr))) {
            resposta.resultado = ResultadoConsulta::Encontrado;
        } else {
            int linhas = 0;
            if (n <= kTamanhoDescricao)
                buscar(*m_porDescricao, transacao, texto, 2, resposta, &linhas);
            resposta.resultado = linhas == 0 ? ResultadoConsulta::Nenhum
                : linhas == 1               ? ResultadoConsulta::UmPorDescricao
                                            : ResultadoConsulta::Varios;
        }
        transacao.commit();
    } catch (const fb::Error &) {
        // A lost connection leaves the statements unusable: prepare again next time.
        m_porCodigo.reset();
        m_porReferencia.reset();
        m_porBarras.reset();
        m_porDescricao.reset();
        return RespostaConsulta{};
    }
    if (resposta.resultado == ResultadoConsulta::Nenhum)
        resposta.produto = ProdutoVenda{};
    return resposta;
}

} // namespace vendas
