/*
 * Checks a report's period, assembles its SQL with the bound values kept apart, and supplies the
 * empty-result texts and company names. ConsultaRelatorio collects clauses in separate strings and
 * sql() joins them in the order SQL requires, whatever the order of the calls. The caller runs
 * that text and binds the pairs from parametros(). Nothing here touches widgets: verificarPeriodo
 * only reports a message and where the focus belongs.
 */
#include "kit/impressao/RelatorioConsulta.h"

#include "data/untDados.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

namespace relatorios {

// Tests run in a fixed order: blanks first, then the initial date, then the final one, so only the
// first problem is reported. The dates in the result are set only when ok is true.
Periodo verificarPeriodo(const QString &inicial, const QString &final_, TipoPeriodo tipo)
{
    Periodo periodo;
    const bool vazia = qel::fmt::isBlankDate(AllTrim(inicial)) || qel::fmt::isBlankDate(AllTrim(final_));
    // One blank date is enough to refuse the period. The silent kind returns with ok false and no
    // message, which tells the form to stop without a word.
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
        // focoNaInicial stays false here, which is how the form knows to focus the final date.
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

// Picks the joining word and remembers that a where now exists. Without one in the base, "A = :A"
// then "B = :B" become " where A = :A and B = :B". An expression containing "or" needs its own
// parentheses, since "and" binds tighter.
void ConsultaRelatorio::juntar(const QString &expressao)
{
    m_condicoes += (m_temWhere ? QStringLiteral(" and ") : QStringLiteral(" where ")) + expressao;
    m_temWhere = true;
}

// The name in `parametro` must match the one written in `expressao`; nothing here compares them.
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
    return entre(coluna, parametroInicial, parametroFinal, inicial, final_);
}

ConsultaRelatorio &ConsultaRelatorio::condicao(const QString &expressao)
{
    juntar(expressao);
    return *this;
}

ConsultaRelatorio &ConsultaRelatorio::entre(const QString &coluna, const QString &parametroInicial,
                                            const QString &parametroFinal, const QVariant &inicial,
                                            const QVariant &final_)
{
    // Both ends are included. "V.DATA", "INI" and "FIM" give "V.DATA between :INI and :FIM", while
    // the names are stored without the colon. Passing the three texts in one arg() call keeps a
    // percent sign in the column from being read as a placeholder.
    juntar(QStringLiteral("%1 between :%2 and :%3").arg(coluna, parametroInicial, parametroFinal));
    m_parametros.append({parametroInicial, inicial});
    m_parametros.append({parametroFinal, final_});
    return *this;
}

// Takes the columns without "group by", which sql() adds. A second call replaces the first, and
// ordenar works the same way.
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

// The row count is bound like any other value. Call it once per query: a second call replaces the
// clause but appends another parameter.
ConsultaRelatorio &ConsultaRelatorio::limitar(const QString &parametro, int linhas)
{
    m_limite = QStringLiteral(" ROWS 1 TO :") + parametro;
    m_parametros.append({parametro, linhas});
    return *this;
}

// Changes nothing in the object, so it can be called repeatedly and between additions. An empty
// group or order leaves its clause out.
QString ConsultaRelatorio::sql() const
{
    QString texto = m_base + m_condicoes;
    if (!m_agrupar.isEmpty())
        texto += QStringLiteral(" group by ") + m_agrupar;
    if (!m_ordenar.isEmpty())
        texto += QStringLiteral(" order by ") + m_ordenar;
    return texto + m_limite;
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
    // Leaves the switch for the empty text below, so a caller can take an empty result as nothing
    // to show.
    case MensagemVazio::Nenhuma: break;
    }
    return {};
}

QString razaoSocial(TDados &dados)
{
    return razaoSocial(dados.Conexao);
}

namespace {
// Reads the first column of the first row in a read-only transaction of its own, apart from any
// the caller has open. No row gives an empty string. The transaction is declared first so that it
// outlives the statement and the result set.
QString dadoEmpresa(fb::Connection &conexao, const QString &sql)
{
    fb::TransactionOptions leitura;
    leitura.readOnly = true;
    fb::Transaction transacao(conexao, leitura);
    fb::Statement consulta(transacao, sql);
    fb::ResultSet linhas = consulta.open(transacao);
    return linhas.next() ? linhas.value(0).toString() : QString();
}
} // namespace

QString razaoSocial(fb::Connection &conexao)
{
    // "first 1" keeps the result to one row however many the table holds.
    return dadoEmpresa(conexao, QStringLiteral("select first 1 RAZAO from DADOSEMPRESA"));
}

QString nomeFantasia(fb::Connection &conexao)
{
    return dadoEmpresa(conexao, QStringLiteral("select first 1 FANTASIA from DADOSEMPRESA"));
}

} // namespace relatorios
