/*
 * Prints sales grouped by the user who recorded them, with net, gross and commission totals per
 * user and for the whole report. Imprimir reads the dates, has consulta build the filtered query,
 * fills the period text of the layout and hands query and layout to mostrar. A date or hour that
 * cannot be read ends the run before any layout is built. The layout finds its data by field name,
 * so the column aliases in the SQL and the bracketed names in the bands must change together.
 */
#include "reports/untReportOrcamentoFuncionario.h"

#include "platform/widgets/Messages.h"
#include "reports/FiltrosVenda.h"
#include "util/untBiblioteca.h"

using namespace qel::report;
using relatorios::Coluna;

namespace {
constexpr double kLargura = 190;
}

// The caller picks the group key and heading, but its query must also return the fields named in
// the columns below plus COMISSAOPAGAR, which only the totals use.
Report TfrmReportOrcamentoFuncionario::layout(const QString &titulo, const QString &chave, const QString &cabecalho)
{
    // The widths add up to the 190 of kLargura, so widening one column means narrowing another.
    // The totals address columns by position: 5 is the net total and 6 the gross one, and moving a
    // column shifts them.
    static const QList<Coluna> colunas{
        {QStringLiteral("Nº Orç."), QStringLiteral("[ID_CONTROLE]"), 14},
        {QStringLiteral("Data "), QStringLiteral("[DATA]"), 19},
        {QStringLiteral("Nome do Cliente"), QStringLiteral("[NOME_CLI]"), 32},
        {QStringLiteral("Forma de Pagamento"), QStringLiteral("[DESCRICAO]"), 39},
        {QStringLiteral("Desconto"), QStringLiteral("[DESCONTO]"), 17, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Total Liquido"), QStringLiteral("[TOTAL_VENDA]"), 24, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Total Bruto"), QStringLiteral("[TOTAL_BRUTO]"), 22, QStringLiteral("#,0.00"), true},
        {QStringLiteral("Observações"), QStringLiteral("[NOTA]"), 23},
    };
    Report r;
    r.title = titulo;
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    relatorios::grupo(r, chave, cabecalho, kLargura);
    // Builds the same two lines of totals for the group footer and the summary. The suffix
    // completes the aggregate names, so "Grupo" gives [LiquidoGrupo] and "Total" gives
    // [LiquidoTotal].
    const auto somas = [&](Band &banda, double y, const QString &rotulo, const QString &sufixo) {
        banda.add(relatorios::rotuloAntes(colunas, 5, y, rotulo))
            .add(relatorios::sobColuna(colunas, 5, y, "[Liquido" + sufixo + "]"))
            .add(relatorios::sobColuna(colunas, 6, y, "[Bruto" + sufixo + "]"))
            .add(Element::textAt(0, y, 40, 5, "Qtd. Itens : [Itens" + sufixo + "]").bold())
            .add(relatorios::rotuloAntes(colunas, 5, y + 5, QStringLiteral("Comissão :")))
            .add(relatorios::sobColuna(colunas, 5, y + 5, "[Comissao" + sufixo + "]"));
    };
    somas(r.addBand(BandKind::GroupFooter, 11), 0, QStringLiteral("Sub Total :"), QStringLiteral("Grupo"));
    relatorios::adicionarColunas(r, colunas);
    Band &resumo = r.addBand(BandKind::Summary, 13);
    resumo.add(Element::line(0, 1, kLargura, 1));
    somas(resumo, 2, QStringLiteral("Total :"), QStringLiteral("Total"));
    // Registers every aggregate twice under the suffixes used by somas above: the Grupo set starts
    // again with each group, the Total set runs through the report.
    for (const auto &[sufixo, zera] : {std::pair{QStringLiteral("Grupo"), AggregateReset::Group},
                                       std::pair{QStringLiteral("Total"), AggregateReset::Report}}) {
        r.addAggregate("Liquido" + sufixo, AggregateFunction::Sum, QStringLiteral("TOTAL_VENDA"), zera);
        r.addAggregate("Bruto" + sufixo, AggregateFunction::Sum, QStringLiteral("TOTAL_BRUTO"), zera);
        r.addAggregate("Itens" + sufixo, AggregateFunction::Count, {}, zera);
        r.addAggregate("Comissao" + sufixo, AggregateFunction::Sum, QStringLiteral("COMISSAOPAGAR"), zera);
    }
    return r;
}

// Gross is rebuilt as net plus discount: 90.00 with a discount of 10.00 gives 100.00. COALESCE
// makes a null amount count as 0, since one null would turn the whole sum null. The joins are
// inner, so a sale appears only if its user, payment form and customer all exist.
std::optional<relatorios::ConsultaRelatorio>
TfrmReportOrcamentoFuncionario::consulta(const QDate &inicial, const QDate &final_, const QString &usuario,
                                         const QString &horaIni, const QString &horaFim, int status,
                                         QString *mensagem)
{
    const relatorios::JanelaHoras horas = relatorios::lerHoras(horaIni, horaFim);
    if (!horas.ok) {
        if (mensagem)
            *mensagem = horas.mensagem;
        return std::nullopt;
    }
    // The sale belongs to the user who recorded it, at that user's rate.
    relatorios::ConsultaRelatorio c(QStringLiteral(
        "Select V.ID_CONTROLE, V.DATA, V.TOTAL_VENDA, V.DESCONTO, V.NOTA, U.NOME, U.COMISSAO, F.DESCRICAO, C.NOME_CLI, "
        "(V.TOTAL_VENDA * (U.COMISSAO / 100)) as COMISSAOPAGAR, COALESCE(V.TOTAL_VENDA, 0) + COALESCE(V.DESCONTO, 0) "
        "as TOTAL_BRUTO from VENDA V, USUARIO U, FORMA_PAGAMENTO F, CLIENTE C where V.ID_USUARIO = U.ID_USUARIO and "
        "V.COD_PAGAMENTO = F.COD_PAGAMENTO and V.CODIGO_CLI = C.CODIGO_CLI "));
    // A blank user adds no condition, and the report then covers all users.
    if (!AllTrim(usuario).isEmpty())
        c.condicao(QStringLiteral("V.ID_USUARIO = :ID_USUARIO"), QStringLiteral("ID_USUARIO"), AllTrim(usuario));
    relatorios::filtrarHoras(c, horas);
    relatorios::filtrarStatus(c, status, inicial, final_);
    // The name comes first because the layout groups on [NOME]; sorted by date first, one user's
    // sales would be scattered over many groups.
    c.ordenar(QStringLiteral("U.NOME, V.DATA"));
    return c;
}

void TfrmReportOrcamentoFuncionario::Imprimir(const QString &DataIni, const QString &DataFim, const QString &Usuario,
                                              const QString &HoraIni, const QString &HoraFim, int Status)
{
    QDate inicial, final_;
    if (!lerDatas(DataIni, DataFim, &inicial, &final_))
        return;
    QString mensagem;
    const auto c = consulta(inicial, final_, Usuario, HoraIni, HoraFim, Status, &mensagem);
    if (!c) {
        qel::msg::warning(mensagem, m_parent);
        return;
    }
    Report r = layout(QStringLiteral("Relatório de Orçamentos por Funcionário"), QStringLiteral("[NOME]"),
                      QStringLiteral("Funcionário : [NOME]    Comissão : [COMISSAO|% #,0.00]"));
    // The name must match the [Periodo] placeholder in the header. It is set before mostrar,
    // because r is moved away there.
    r.variables.insert(QStringLiteral("Periodo"), QStringLiteral("Período ") + DataIni + " " + HoraIni
                                                      + QStringLiteral(" até ") + DataFim + " " + HoraFim
                                                      + relatorios::sufixoStatus(Status));
    mostrar(*c, std::move(r), relatorios::MensagemVazio::SemOrcamentos);
}
