#pragma once
// The shared frame of the report pairs (parameter form + report form), the
// parts without widgets: the period check, the building of a report's query
// from the given parameters, the code look-ups and search profiles, and the
// empty-result messages.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class TDados;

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
    ConsultaRelatorio &agrupar(const QString &colunas);
    ConsultaRelatorio &ordenar(const QString &colunas);

    QString sql() const;
    const QList<QPair<QString, QVariant>> &parametros() const { return m_parametros; }

private:
    void juntar(const QString &expressao);

    QString m_base;
    QString m_condicoes;
    bool m_temWhere;
    QString m_agrupar;
    QString m_ordenar;
    QList<QPair<QString, QVariant>> m_parametros;
};

// ---- code look-ups ----------------------------------------------------------------

enum class Cadeia { Auxiliar, Secundario };

struct Consulta {
    QString tabela;
    QString chave;
    bool chaveTexto = false; // bound as text (product and account codes), else as a whole number
    QString nome;
    Cadeia cadeia = Cadeia::Auxiliar;
    QString naoEncontrado;
};

enum class Entidade { Cliente, Fornecedor, Produto, Grupo, Funcionario, Usuario, PlanoConta, FormaPagamento };

// The look-up of an entity, with its default "not found" message (some
// forms use another wording: pass it to buscarNome).
Consulta consultaDe(Entidade entidade);

struct ResultadoBusca {
    bool encontrado = false;
    QString nome;
    QString chaveGravada; // the key as stored (product codes are written back)
};

// Looks the typed code up through the data module's chain. A code that is not
// a number where the key is numeric is simply not found.
ResultadoBusca buscarNome(TDados &dados, const Consulta &consulta, const QString &codigo);

// The quick-search profile of an entity (arguments of ConfigurarPesquisa).
struct PerfilPesquisa {
    QString titulo, tabela, orderBy, where, campos, titulos;
    int numColunas = 0;
    QList<int> larguras; // eight
};
PerfilPesquisa perfilPesquisa(Entidade entidade);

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
QString razaoSocial(TDados &dados);

} // namespace relatorios
