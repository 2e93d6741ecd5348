/*
 * Prints one day of the cash book, either as a plain list or grouped by account. Imprimir reads
 * the day into a CaixaDia, orders it, turns its rows into a RowSet and pairs that with the report
 * from montar. Rows and labels travel apart: linhasDoDia supplies the columns, while montar
 * supplies the balances and payment-form blocks as ready text. The ordering has to come before the
 * RowSet is built, since that fixes the printed order.
 */
#include "finance/untReportControleCaixa.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "util/untBiblioteca.h"

#include <QWidget>

#include <algorithm>

using namespace qel::report;

namespace financeiro {

namespace {

// Both layouts fill this width: the plain columns are 48 + 35 + 41 + 22 + 22 + 22 = 190.
constexpr double kLargura = 190; // A4 portrait less 10 mm each side
const QString kMono = QStringLiteral("DejaVu Sans Mono");

// Keeps a missing number as a null cell instead of a 0 that would read as a real order or title
// number.
QVariant inteiroOuNulo(const std::optional<int> &n)
{
    return n ? QVariant(*n) : QVariant();
}

QString saldoTexto(const QString &rotulo, qel::Money valor)
{
    return rotulo + QStringLiteral(" : R$ ") + qel::fmt::formatMoney(valor, QStringLiteral("###,###,##0.00"));
}

// The summary blocks are lined up with padding spaces, which works only in a fixed-pitch font.
Element mono(Element e)
{
    e.font.family = kMono;
    e.wrap(true);
    return e;
}

} // namespace

// Values are matched to columns by position, so a new column goes in the same place in both lists.
// DESCRICAO_1 is the payment form and DESCRICAO_PLANO the account. Money becomes double here for
// the report's formats and sums, and RAZAO and MES repeat on each row.
qel::report::RowSet linhasDoDia(const CaixaDia &dia)
{
    RowSet rows({QStringLiteral("ID"), QStringLiteral("DATA"), QStringLiteral("DESCRICAO"), QStringLiteral("CREDITO"),
                 QStringLiteral("DEBITO"), QStringLiteral("ID_PLANO_CONTA"), QStringLiteral("COD_PAGAMENTO"),
                 QStringLiteral("AUTOMATICO"), QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("NUM_OS"),
                 QStringLiteral("ID_CONTA_RECEBER"), QStringLiteral("ID_CONTA_PAGAR"), QStringLiteral("SALDO"),
                 QStringLiteral("DESCRICAO_1"), QStringLiteral("DESCRICAO_PLANO"), QStringLiteral("RAZAO"),
                 QStringLiteral("MES")});
    for (const LinhaCaixa &l : dia.linhas)
        rows.appendRow({l.id, l.data, l.descricao, l.credito.toDouble(), l.debito.toDouble(), l.idPlanoConta,
                        l.codPagamento, l.automatico, inteiroOuNulo(l.numeroPedido), inteiroOuNulo(l.numOs),
                        inteiroOuNulo(l.contaReceber), inteiroOuNulo(l.contaPagar), l.saldo.toDouble(),
                        l.formaPagamento, l.descricaoPlano, dia.razao, dia.mes});
    return rows;
}

// The parent widget serves twice, as the QObject owner of this object and as the parent handed to
// the preview.
TfrmReportControleCaixa::TfrmReportControleCaixa(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

// Holds the design only, with no data of the day. The two variants differ in the middle bands and
// share the page header and the summary.
Report TfrmReportControleCaixa::layout(bool agrupado)
{
    Report r;
    r.title = QStringLiteral("Fluxo de Caixa");
    r.page.paper = PaperSize::A4;
    r.addBand(BandKind::PageHeader, 22, QStringLiteral("Cabecalho"))
        .add(Element::textAt(0, 0, kLargura - 60, 5, QStringLiteral("[RAZAO_EMPRESA]")).bold().size(10))
        .add(Element::textAt(kLargura - 60, 0, 60, 5, QStringLiteral("Data/Hora : [Date] [Time]")).alignRight())
        .add(Element::textAt(0, 6, kLargura - 60, 6, QStringLiteral("[Title]")).bold().size(12))
        .add(Element::textAt(kLargura - 60, 6, 60, 5, QStringLiteral("Dia : [DIA]")).alignRight())
        .add(Element::textAt(0, 14, kLargura, 5, QStringLiteral("[SALDO_ANTERIOR]")).bold())
        .add(Element::line(0, 20.5, kLargura, 20.5, 0.3));
    const QString moeda = QStringLiteral("R$ #,0.00");
    if (!agrupado) {
        r.addBand(BandKind::ColumnHeader, 6)
            .add(Element::textAt(0, 0, 48, 5, QStringLiteral("Histórico")).bold())
            .add(Element::textAt(48, 0, 35, 5, QStringLiteral("Plano de Contas")).bold())
            .add(Element::textAt(83, 0, 41, 5, QStringLiteral("Forma de Pagamento")).bold())
            .add(Element::textAt(124, 0, 22, 5, QStringLiteral("Crédito")).bold().alignRight())
            .add(Element::textAt(146, 0, 22, 5, QStringLiteral("Débito")).bold().alignRight())
            .add(Element::textAt(168, 0, 22, 5, QStringLiteral("Saldo")).bold().alignRight())
            .add(Element::line(0, 5.5, kLargura, 5.5));
        r.addBand(BandKind::Detail, 5)
            .add(Element::textAt(0, 0, 48, 5, QStringLiteral("[DESCRICAO]")))
            .add(Element::textAt(48, 0, 35, 5, QStringLiteral("[DESCRICAO_PLANO]")))
            .add(Element::textAt(83, 0, 41, 5, QStringLiteral("[DESCRICAO_1]")))
            .add(Element::textAt(124, 0, 22, 5, QStringLiteral("[CREDITO]")).format(moeda).alignRight())
            .add(Element::textAt(146, 0, 22, 5, QStringLiteral("[DEBITO]")).format(moeda).alignRight())
            .add(Element::textAt(168, 0, 22, 5, QStringLiteral("[SALDO]")).format(moeda).alignRight());
    } else {
        // grupo refers to a band held by r, so it is completed before the next addBand call.
        Band &grupo = r.addBand(BandKind::GroupHeader, 12, QStringLiteral("Conta"));
        // The group key is the account's description, not its ID, and ordenado sorts by the same
        // field. The two must stay the same, or the rows of one account could be split over
        // several groups.
        grupo.groupKey = QStringLiteral("[DESCRICAO_PLANO]");
        grupo.add(Element::textAt(0, 0.5, kLargura, 5, QStringLiteral("[DESCRICAO_PLANO]")).bold())
            .add(Element::textAt(0, 6, 83, 5, QStringLiteral("Histórico")).bold())
            .add(Element::textAt(83, 6, 41, 5, QStringLiteral("Forma de Pagamento")).bold())
            .add(Element::textAt(124, 6, 22, 5, QStringLiteral("Crédito")).bold().alignRight())
            .add(Element::textAt(146, 6, 22, 5, QStringLiteral("Débito")).bold().alignRight())
            .add(Element::textAt(168, 6, 22, 5, QStringLiteral("Saldo")).bold().alignRight())
            .add(Element::line(0, 11.5, kLargura, 11.5));
        // The account is already in the group heading, so the history takes over its column (48 +
        // 35 = 83) and the others keep their positions.
        r.addBand(BandKind::Detail, 5)
            .add(Element::textAt(0, 0, 83, 5, QStringLiteral("[DESCRICAO]")))
            .add(Element::textAt(83, 0, 41, 5, QStringLiteral("[DESCRICAO_1]")))
            .add(Element::textAt(124, 0, 22, 5, QStringLiteral("[CREDITO]")).format(moeda).alignRight())
            .add(Element::textAt(146, 0, 22, 5, QStringLiteral("[DEBITO]")).format(moeda).alignRight())
            .add(Element::textAt(168, 0, 22, 5, QStringLiteral("[SALDO]")).format(moeda).alignRight());
        r.addBand(BandKind::GroupFooter, 7, QStringLiteral("TotalConta"))
            .add(Element::line(124, 0.5, 168, 0.5))
            .add(Element::textAt(124, 1, 22, 5, QStringLiteral("[CreditoConta]")).format(moeda).alignRight().bold())
            .add(Element::textAt(146, 1, 22, 5, QStringLiteral("[DebitoConta]")).format(moeda).alignRight().bold());
        // These sums start again with each account. The balance gets no group total, because a
        // running balance cannot be added up.
        r.addAggregate(QStringLiteral("CreditoConta"), AggregateFunction::Sum, QStringLiteral("CREDITO"),
                       AggregateReset::Group, 0);
        r.addAggregate(QStringLiteral("DebitoConta"), AggregateFunction::Sum, QStringLiteral("DEBITO"),
                       AggregateReset::Group, 0);
    }
    // The blocks last: they grow with the payment forms.
    r.addBand(BandKind::Summary, 24, QStringLiteral("Resumo"))
        .add(Element::line(0, 0.5, kLargura, 0.5, 0.3))
        .add(Element::textAt(94, 1, 30, 5, QStringLiteral("Crédito :")).bold().alignRight())
        .add(Element::textAt(124, 1, 22, 5, QStringLiteral("[TotalCredito]")).format(moeda).alignRight().bold())
        .add(Element::textAt(94, 6, 30, 5, QStringLiteral("Débito :")).bold().alignRight())
        .add(Element::textAt(146, 6, 22, 5, QStringLiteral("[TotalDebito]")).format(moeda).alignRight().bold())
        .add(Element::textAt(0, 12, kLargura, 5, QStringLiteral("[SALDO_ATUAL]")).bold())
        .add(mono(Element::textAt(0, 18, 100, 5, QStringLiteral("[FORMAS]"))))
        .add(mono(Element::textAt(105, 18, 70, 5, QStringLiteral("[VALORES]"))));
    // Without a group reset these run over the whole report, so they give the day's totals in both
    // layouts.
    r.addAggregate(QStringLiteral("TotalCredito"), AggregateFunction::Sum, QStringLiteral("CREDITO"));
    r.addAggregate(QStringLiteral("TotalDebito"), AggregateFunction::Sum, QStringLiteral("DEBITO"));
    return r;
}

// Two heading lines, then one line for each payment form in the order of dia.formas. blocoValores
// has the same structure, which is what puts a form's name beside its amounts, so a line added to
// one block is needed in the other. A day without forms gives the headings alone.
QString TfrmReportControleCaixa::blocoFormas(const CaixaDia &dia)
{
    QStringList linhas{QStringLiteral("Forma de Pagamento") + QString(20, QLatin1Char(' ')), QString(50, QLatin1Char('-'))};
    for (const TotalForma &f : dia.formas)
        linhas << AlinharEsquerda(f.descricao, 30);
    return linhas.join(QLatin1Char('\n'));
}

QString TfrmReportControleCaixa::blocoValores(const CaixaDia &dia)
{
    const QString formato = QStringLiteral("###,##0.00");
    QStringList linhas{QStringLiteral("Crédito         Débito"), QString(23, QLatin1Char('-'))};
    // Credit and debit are joined into one text first, and the pair is then aligned as a whole to
    // 28 characters.
    for (const TotalForma &f : dia.formas)
        linhas << AlinharDireita(QStringLiteral("R$ ") + qel::fmt::formatMoney(f.credito, formato) + QStringLiteral("  R$ ")
                                     + qel::fmt::formatMoney(f.debito, formato),
                                 28);
    return linhas.join(QLatin1Char('\n'));
}

// Takes the day by value, so the caller's copy keeps its order unless it was moved in. The plain
// layout returns the rows as they came.
CaixaDia TfrmReportControleCaixa::ordenado(CaixaDia dia, bool agrupado)
{
    // The running balances stay those of date order.
    if (agrupado)
        std::stable_sort(dia.linhas.begin(), dia.linhas.end(), [](const LinhaCaixa &a, const LinhaCaixa &b) {
            // The stable sort keeps the earlier order within an account. Starting from 100,
            // entries A +50, B -30 and A +100 have the balances 150, 120 and 220; grouped, A shows
            // 150 and 220 and B shows 120, so a balance need not follow from the line above it.
            return a.descricaoPlano < b.descricaoPlano;
        });
    return dia;
}

// Fills in the labels only and does not sort or carry the rows; the caller has to order the day
// itself. Each variable name must match a bracketed name in layout.
Report TfrmReportControleCaixa::montar(const CaixaDia &dia, bool agrupado)
{
    Report r = layout(agrupado);
    r.variables.insert(QStringLiteral("RAZAO_EMPRESA"), dia.razao);
    r.variables.insert(QStringLiteral("DIA"), qel::fmt::formatDate(dia.dia));
    // The balances go in as finished text, taken from Money without passing through double.
    r.variables.insert(QStringLiteral("SALDO_ANTERIOR"), saldoTexto(QStringLiteral("Saldo Anterior"), dia.saldoAnterior));
    r.variables.insert(QStringLiteral("SALDO_ATUAL"), saldoTexto(QStringLiteral("Saldo Atual"), dia.saldoAtual));
    r.variables.insert(QStringLiteral("FORMAS"), blocoFormas(dia));
    r.variables.insert(QStringLiteral("VALORES"), blocoValores(dia));
    return r;
}

void TfrmReportControleCaixa::Imprimir(const QDate &dia, bool agrupado)
{
    fb::TransactionOptions opcoes;
    // Printing only reads, so the transaction is opened read-only.
    opcoes.readOnly = true;
    fb::Transaction transacao(Dados->Conexao, opcoes);
    CaixaDia caixa = CaixaDia::ler(transacao, dia);
    // Everything needed is in memory by now, so the transaction ends before the preview opens and
    // is not held while the user looks at it.
    transacao.commit();
    // Rows and labels below both come from this ordered copy.
    caixa = ordenado(std::move(caixa), agrupado);
    const RowSet linhas = linhasDoDia(caixa);
    relatorios::mostrarFonte(linhas, montar(caixa, agrupado), m_parent, false);
}

} // namespace financeiro
