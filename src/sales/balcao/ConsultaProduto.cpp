#include "sales/balcao/ConsultaProduto.h"

#include "kit/documento/Leitura.h"

#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QScopeGuard>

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

QString ConsultaProduto::sqlDescricaoEmFatias()
{
    // POSITION compares the text literally: "%", "_" and quotes are
    // characters. A slice reads the next products in code order after
    // ":DEPOIS" (third parameter; NULL: from the first code, a blank one
    // too), through the primary key, so each slice is a statement of its
    // own that ends after its rows, embedded or over a server alike (a
    // server sends rows in batches: one statement reading the whole table
    // would hold the first fetch until its end). It gives a row (ACHOU 1) per
    // active product holding the text, then one with the last code read
    // (ACHOU 0; 2 when the table ended).
    const auto fatia = [](const char *condicao) {
        return QStringLiteral("FOR SELECT ID_PRODUTO, IIF(ATIVO = :ATIVO AND POSITION(:TEXTO IN DESCRICAO_PRODUTO) > 0, 1, 0) "
                              "FROM PRODUTO WHERE %1 ORDER BY ID_PRODUTO ROWS %2 INTO :ID, :ACHOU DO "
                              "BEGIN LIDAS = LIDAS + 1; IF (ACHOU = 1) THEN SUSPEND; END ")
            .arg(QLatin1String(condicao))
            .arg(kLinhasPorFatia);
    };
    return QStringLiteral("EXECUTE BLOCK (TEXTO TYPE OF COLUMN PRODUTO.DESCRICAO_PRODUTO = ?, "
                          "ATIVO TYPE OF COLUMN PRODUTO.ATIVO = ?, DEPOIS TYPE OF COLUMN PRODUTO.ID_PRODUTO = ?) "
                          "RETURNS (ID TYPE OF COLUMN PRODUTO.ID_PRODUTO, ACHOU SMALLINT) AS "
                          "DECLARE VARIABLE LIDAS INTEGER = 0; "
                          "BEGIN "
                          "IF (DEPOIS IS NULL) THEN %1 ELSE %2"
                          "ACHOU = IIF(LIDAS < %3, 2, 0); "
                          "SUSPEND; "
                          "END")
        .arg(fatia("ID_PRODUTO >= ''"), fatia("ID_PRODUTO > :DEPOIS"))
        .arg(kLinhasPorFatia);
}

void ConsultaProduto::preparar(fb::Transaction &transacao)
{
    if (m_exato)
        return;
    m_exato = std::make_unique<fb::Statement>(transacao, sqlCodigoReferenciaBarras());
    m_porDescricao = std::make_unique<fb::Statement>(transacao, sqlDescricaoEmFatias());
    m_porCodigo = std::make_unique<fb::Statement>(transacao, sqlPor("ID_PRODUTO = :ID"));
}

int ConsultaProduto::porDescricao(const QString &texto, fb::Transaction &transacao, RespostaConsulta &resposta)
{
    // Read in code order, so with two or more the first found may not be
    // the one a plain scan finds first; only "one" takes a product.
    QString primeiro;
    int achados = 0;
    QVariant depois; // none: from the first code
    bool fim = false;
    while (!fim && achados < 2) {
        m_porDescricao->setParam(0, texto);
        m_porDescricao->setParam(1, kAtivo);
        m_porDescricao->setParam(2, depois);
        fb::ResultSet linha = m_porDescricao->open(transacao);
        while (linha.next()) {
            const int achou = linha.value(1).toInt();
            if (achou == 1) {
                if (++achados == 1)
                    primeiro = linha.value(0).toString();
            } else {
                fim = achou == 2;
                depois = linha.value(0).toString();
            }
        }
        linha.close();
        if (!fim && achados < 2 && entreFatias)
            entreFatias();
    }
    if (achados == 0)
        return 0;
    m_porCodigo->setParam(QStringLiteral("ID"), primeiro);
    return ler(*m_porCodigo, transacao, resposta) > 0 ? achados : 0;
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
    if (texto.isEmpty() || m_consultando)
        return resposta;
    m_consultando = true;
    const auto fim = qScopeGuard([this] { m_consultando = false; });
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
            const int linhas = porDescricao(texto, transacao, resposta);
            resposta.resultado = linhas == 0 ? ResultadoConsulta::Nenhum
                : linhas == 1               ? ResultadoConsulta::UmPorDescricao
                                            : ResultadoConsulta::Varios;
        }
        transacao.commit();
    } catch (const fb::Error &) {
        // A lost connection leaves the statements unusable: prepare again next time.
        m_exato.reset();
        m_porDescricao.reset();
        m_porCodigo.reset();
        return RespostaConsulta{};
    }
    if (resposta.resultado == ResultadoConsulta::Nenhum)
        resposta.produto = ProdutoVenda{};
    return resposta;
}

} // namespace vendas
