#include "sales/balcao/ConsultaProduto.h"

#include "kit/documento/Leitura.h"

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
    return linha.isNull(coluna) ? Money() : documento::dinheiro(linha.value(coluna));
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
        + QLatin1String(condicao) + QStringLiteral(" AND ATIVO = :ATIVO");
}

QString ConsultaProduto::sqlCodigoReferenciaBarras()
{
    // One statement for the three exact steps (one round trip to a server):
    // the three indexes are read together and the code wins over the
    // reference, the reference over the bar code.
    return sqlPor("(ID_PRODUTO = :CODIGO OR REFERENCIA = :REFERENCIA OR CODIGO_EXTERNO = :BARRAS)")
        + QStringLiteral(" ORDER BY IIF(ID_PRODUTO = :CODIGO, 0, IIF(REFERENCIA = :REFERENCIA, 1, 2)) ROWS 1");
}

void ConsultaProduto::preparar(fb::Transaction &transacao)
{
    if (m_exato)
        return;
    m_exato = std::make_unique<fb::Statement>(transacao, sqlCodigoReferenciaBarras());
    // POSITION compares the text literally: "%", "_" and quotes are characters.
    m_porDescricao = std::make_unique<fb::Statement>(
        transacao, sqlPor("POSITION(:TEXTO IN DESCRICAO_PRODUTO) > 0") + QStringLiteral(" ROWS 2"));
}

int ConsultaProduto::ler(fb::Statement &comando, fb::Transaction &transacao, RespostaConsulta &resposta)
{
    comando.setParam(QStringLiteral("ATIVO"), kAtivo);
    fb::ResultSet linha = comando.open(transacao);
    int lidas = 0;
    while (linha.next()) {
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
    return lidas;
}

RespostaConsulta ConsultaProduto::consultar(const QString &digitado)
{
    RespostaConsulta resposta;
    const QString texto = digitado.trimmed();
    if (texto.isEmpty())
        return resposta;
    try {
        fb::Transaction transacao(m_conexao, documento::somenteLeitura());
        preparar(transacao);
        // A text longer than a column is never equal to it; the server would
        // refuse it as a parameter of that column, so the column gets NULL.
        const qsizetype n = texto.size();
        auto cabe = [&](int tamanho) { return n <= tamanho ? QVariant(texto) : QVariant(); };
        m_exato->setParam(QStringLiteral("CODIGO"), cabe(kTamanhoCodigo));
        m_exato->setParam(QStringLiteral("REFERENCIA"), cabe(kTamanhoReferencia));
        m_exato->setParam(QStringLiteral("BARRAS"), cabe(kTamanhoBarras));
        if (ler(*m_exato, transacao, resposta) > 0) {
            resposta.resultado = ResultadoConsulta::Encontrado;
        } else if (n <= kTamanhoDescricao) {
            m_porDescricao->setParam(QStringLiteral("TEXTO"), texto);
            const int linhas = ler(*m_porDescricao, transacao, resposta);
            resposta.resultado = linhas == 0 ? ResultadoConsulta::Nenhum
                : linhas == 1               ? ResultadoConsulta::UmPorDescricao
                                            : ResultadoConsulta::Varios;
        }
        transacao.commit();
    } catch (const fb::Error &) {
        // A lost connection leaves the statements unusable: prepare again next time.
        m_exato.reset();
        m_porDescricao.reset();
        return RespostaConsulta{};
    }
    if (resposta.resultado == ResultadoConsulta::Nenhum)
        resposta.produto = ProdutoVenda{};
    return resposta;
}

} // namespace vendas
