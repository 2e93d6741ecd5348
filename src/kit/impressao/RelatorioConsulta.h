#pragma once
// The shared frame of the report pairs (parameter form + report form), the
// parts without widgets: the period check, the building of a report's query
// from the given parameters, the code look-ups and search profiles, and the
// empty-result messages.

#include "kit/search/Entidades.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class TDados;
namespace fb {
class Connection;
} // namespace fb

namespace relatorios {

// ---- period ------------------------------------------------------------------

enum class TipoPeriodo {
    Silencioso,   // an empty date prints nothing and says nothing
    ComMensagem,  // "Informe o período corretamente! Tecle <ENTER>"
};

struct Periodo {
    bool ok = false;
    QString mensagem;     // to show when not ok (empty: stop silently)
    bool focoNaInicial = false;
    QDate inicial, final_;
};

inline constexpr char kMsgPeriodo[] = "Informe o período corretamente! Tecle <ENTER>";

// The texts of the two date edits as typed ("  /  /    " when blank).
Periodo verificarPeriodo(const QString &inicial, const QString &final_, TipoPeriodo tipo);

// ---- query ----------------------------------------------------------------------

// A report's query: its base select, then one bound condition per given
// parameter, the period, grouping and order. Values never enter the text.
class ConsultaRelatorio {
public:
    // `baseTemWhere`: the base select already has a where clause, so
    // conditions begin with " and "; otherwise the first opens " where ".
    explicit ConsultaRelatorio(QString baseSelect, bool baseTemWhere = true);

    // Adds "<expressao>" (which holds ":NAME") with the parameter's value.
    ConsultaRelatorio &condicao(const QString &expressao, const QString &parametro, const QVariant &valor);
    ConsultaRelatorio &periodo(const QString &coluna, const QString &parametroInicial,
                               const QString &parametroFinal, const QDate &inicial, const QDate &final_);
    // "<coluna> between :<parametroInicial> and :<parametroFinal>", any values.
    ConsultaRelatorio &entre(const QString &coluna, const QString &parametroInicial, const QString &parametroFinal,
                             const QVariant &inicial, const QVariant &final_);
    // A condition with no value of its own.
    ConsultaRelatorio &condicao(const QString &expressao);
    ConsultaRelatorio &agrupar(const QString &colunas);
    ConsultaRelatorio &ordenar(const QString &colunas);
    // " ROWS 1 TO :<parametro>" after the order: the first `linhas` rows (none below 1).
    ConsultaRelatorio &limitar(const QString &parametro, int linhas);

    QString sql() const;
    const QList<QPair<QString, QVariant>> &parametros() const { return m_parametros; }

private:
    void juntar(const QString &expressao);

    QString m_base;
    QString m_condicoes;
    bool m_temWhere;
    QString m_agrupar;
    QString m_ordenar;
    QString m_limite;
    QList<QPair<QString, QVariant>> m_parametros;
};

// ---- code look-ups ----------------------------------------------------------------

// The entities, their look-ups and search profiles are the search
// catalogue's (kit/search/Entidades.h); some forms use another "not
// found" wording: pass it in the Consulta.
using search::buscarNome;
using search::Cadeia;
using search::Consulta;
using search::consultaDe;
using search::Entidade;
using search::PerfilPesquisa;
using search::perfilPesquisa;
using search::ResultadoBusca;

// ---- empty results -----------------------------------------------------------------

enum class MensagemVazio {
    NadaNoPeriodo,       // "Nada encontrado no período informado! Tecle <ENTER>."
    NadaNosDados,        // "Nada encontrado nos dados informados! Tecle <ENTER>."
    NadaNosDadosPonto,   // "Nada encontrado nos dados informados. Tecle <ENTER>."
    SemDados,            // "Não existem dados sobre os parametros informados! Tecle <ENTER>."
    SemVendas,
    SemCompras,
    SemItens,
    SemOrcamentos,
    NadaASerImpresso,    // "Nada a ser impresso nos parâmetros informados! Tecle <ENTER>."
    Nenhuma,             // the report simply shows nothing
};
QString textoVazio(MensagemVazio mensagem);

// ---- company -----------------------------------------------------------------------

// The company's legal name for the page headers, read once (the old reports
// joined DADOSEMPRESA into every row without a condition, which multiplies the
// rows when the table does not hold exactly one).
QString razaoSocial(fb::Connection &conexao);
QString razaoSocial(TDados &dados);
// The company's trade name (FANTASIA), read once the same way.
QString nomeFantasia(fb::Connection &conexao);

} // namespace relatorios
