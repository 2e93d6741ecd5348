/*
 * Builds and previews a printed list of sales with a closing block of totals. The layout is fixed
 * and names its contents in square brackets: row fields in the detail band, report variables in
 * the header and summary. The class fills those variables from two data sets, one holding the
 * sales and the other the totals per payment form, and the sales set also feeds the detail rows. A
 * bracketed name and the field or variable behind it must therefore be changed together.
 */
#include "sales/balcao/untReportBaixaOrcamento.h"

#include "kit/impressao/FonteRelatorio.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/ColumnMap.h"
#include "sales/balcao/BaixaOrcamentoRules.h"

#include <QWidget>

using namespace qel::report;

namespace {

constexpr double kLargura = 190; // A4 portrait less 10 mm each side

// Base for the text helpers below: places the text and sets the font family and size, leaving
// bold, alignment and wrapping to be chained by the caller. Positions are in the same millimetres
// as kLargura.
Element texto(double x, double y, double w, double h, const QString &t, const QString &fonte, double tamanho)
{
    Element e = Element::textAt(x, y, w, h, t);
    e.font.family = fonte;
    e.font.pointSize = tamanho;
    return e;
}

Element times(double x, double y, double w, double h, const QString &t, double tamanho = 9)
{
    return texto(x, y, w, h, t, QStringLiteral("Times New Roman"), tamanho);
}

// One of the summary's payment blocks. The fixed top of 12 lies just under the two total rows,
// which start at 2 and 7 and are 5 high. Sharing top, font and size keeps the lines of the three
// blocks level with each other; wrap() allows text of several lines.
Element arial(double x, double w, const QString &t)
{
    return texto(x, 12, w, 4, t, QStringLiteral("Arial"), 8).wrap();
}

// Column positions shared by the heads and the rows.
struct Coluna {
    double x, w;
};
// Each column starts where the previous one ends: 0+16=16, 16+22=38, 38+40=78, 78+62=140,
// 140+26=166, and 166+24=190, which is kLargura. Widening one means narrowing another or moving
// those after it.
constexpr Coluna kNumero{0, 16}, kData{16, 22}, kForma{38, 40}, kCliente{78, 62}, kVendedor{140, 26},
    kTotal{166, 24};

// Describes the page without reading data, so the same layout serves any day. Heads and rows take
// their positions from the same constants and stay aligned when a width changes. The wrapped
// columns give up 1 mm of width to keep neighbouring texts apart.
Report layout()
{
    Report r;
    r.title = QStringLiteral("Vendas Realizadas");
    r.page.paper = PaperSize::A4;
    r.addBand(BandKind::PageHeader, 18, QStringLiteral("Cabecalho"))
        .add(times(0, 0, kLargura, 8, QStringLiteral("[Title]"), 14).alignCenter())
        .add(times(110, 9, 80, 4, QStringLiteral("Data/Hora : [Date] [Time]")).alignRight())
        .add(times(0, 9, 60, 4, QStringLiteral("[DataCaixa]")).bold())
        .add(Element::line(0, 17, kLargura, 17));
    r.addBand(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"))
        .add(times(kNumero.x, 0, kNumero.w, 5, QStringLiteral("Nº Orç.")).bold())
        .add(times(kData.x, 0, kData.w, 5, QStringLiteral("Data Emissão")).bold())
        .add(times(kForma.x, 0, kForma.w, 5, QStringLiteral("Forma de Pagamento")).bold())
        .add(times(kCliente.x, 0, kCliente.w, 5, QStringLiteral("Nome do Cliente")).bold())
        .add(times(kVendedor.x, 0, kVendedor.w, 5, QStringLiteral("Vendedor")).bold())
        .add(times(kTotal.x, 0, kTotal.w, 5, QStringLiteral("Valor Total")).bold().alignRight())
        .add(Element::line(0, 5.5, kLargura, 5.5));
    r.addBand(BandKind::Detail, 4.5, QStringLiteral("Vendas"))
        .add(times(kNumero.x, 0, kNumero.w, 4.5, QStringLiteral("[ID_CONTROLE]")))
        .add(times(kData.x, 0, kData.w, 4.5, QStringLiteral("[DATA]")))
        // Long names wrap (the row grows) rather than being cut.
        .add(times(kForma.x, 0, kForma.w - 1, 4.5, QStringLiteral("[DESCRICAO]")).wrap())
        .add(times(kCliente.x, 0, kCliente.w - 1, 4.5, QStringLiteral("[NOME_CLI]")).wrap())
        .add(times(kVendedor.x, 0, kVendedor.w - 1, 4.5, QStringLiteral("[NOME]")).wrap())
        .add(times(kTotal.x, 0, kTotal.w, 4.5, QStringLiteral("[TOTAL_VENDA]"))
                 .format(QStringLiteral("R$ #,0.00"))
                 .alignRight());
    // The totals per payment form are three blocks of text side by side, as
    // the old printout laid them out with blanks.
    r.addBand(BandKind::Summary, 18, QStringLiteral("Totais"))
        .add(Element::line(0, 1, kLargura, 1))
        .add(times(110, 2, 30, 5, QStringLiteral("Valor Total")).bold())
        .add(times(140, 2, 50, 5, QStringLiteral("[ValorTotal]")).format(QStringLiteral("R$ #,0.00")).alignRight().bold())
        .add(times(110, 7, 30, 5, QStringLiteral("Qtd. Orç.:")).bold())
        .add(times(140, 7, 50, 5, QStringLiteral("[QuantidadeVendas]")).alignRight().bold())
        .add(arial(0, 78, QStringLiteral("[qrmmPagamento]")))
        .add(arial(80, 56, QStringLiteral("[qrmmValores]")))
        .add(arial(136, 54, QStringLiteral("[qrmmValores1]")));
    return r;
}

} // namespace

// Keeps references to both sets, not copies, so they must outlive this object. The parent widget
// owns the object and is also passed to the preview.
TfrmReportBaixaOrcamento::TfrmReportBaixaOrcamento(const ds::ClientDataSet &vendas,
                                                   const ds::ClientDataSet &pagamentos, QWidget *parent)
    : QObject(parent)
    , m_vendas(vendas)
    , m_pagamentos(pagamentos)
    , m_parent(parent)
{
}

TfrmReportBaixaOrcamento::~TfrmReportBaixaOrcamento() = default;

// Reads both sets row by row, then adds the results to a fresh layout as variables. The sets are
// reached through const references and stay unchanged.
Report TfrmReportBaixaOrcamento::qckrpRelatorioNormal(const QString &dia, bool mostrarTotal2) const
{
    QList<vendas::TotalPagamento> totais;
    for (int linha = 0; linha < m_pagamentos.recordCount(); ++linha) {
        // Looks a field up by name for the current row, so the order of the columns in the set
        // doesn't matter.
        const auto campo = [&](const char *nome) {
            return m_pagamentos.valueAt(linha, m_pagamentos.fieldByName(QLatin1String(nome)).index());
        };
        totais.append({campo("COD_PAGAMENTO").toLongLong(), campo("DESCRICAO").toString(),
                       ds::moneyOf(campo("VALOR1")),
                       ds::moneyOf(campo("VALOR2"))});
    }
    // Turns the rows into the three parallel text blocks; mostrarTotal2 is passed on for it to
    // decide about the second totals.
    const vendas::TextosPagamento textos = vendas::textosPagamento(totais, mostrarTotal2);

    qel::Money soma;
    // The column index is the same for all rows, so it is looked up once before the loop.
    const int total = m_vendas.fieldByName(QStringLiteral("TOTAL_VENDA")).index();
    for (int linha = 0; linha < m_vendas.recordCount(); ++linha)
        soma += ds::moneyOf(m_vendas.valueAt(linha, total));

    Report r = layout();
    r.variables.insert(QStringLiteral("DataCaixa"), dia);
    // The sum is kept in Money and converted once at the end, so adding many rows gathers no
    // floating-point error. Two sales of 10.00 and 25.50 give 35.50 here and a count of 2 below.
    r.variables.insert(QStringLiteral("ValorTotal"), soma.toDouble());
    r.variables.insert(QStringLiteral("QuantidadeVendas"), m_vendas.recordCount());
    // Each list becomes one text with a line per entry, which the summary prints as a block.
    r.variables.insert(QStringLiteral("qrmmPagamento"), textos.qrmmPagamento.join(QLatin1Char('\n')));
    r.variables.insert(QStringLiteral("qrmmValores"), textos.qrmmValores.join(QLatin1Char('\n')));
    r.variables.insert(QStringLiteral("qrmmValores1"), textos.qrmmValores1.join(QLatin1Char('\n')));
    return r;
}

void TfrmReportBaixaOrcamento::ImprimirBaixa(const QString &dia, bool mostrarTotal2)
{
    // The preview beeps before it opens.
    relatorios::FonteDataSet fonte(m_vendas);
    // dados holds just a pointer to fonte, a local, so the preview has to be finished with it
    // before this method returns.
    ReportData dados;
    dados.master = &fonte;
    relatorios::visualizar(qckrpRelatorioNormal(dia, mostrarTotal2), dados, m_parent);
}
