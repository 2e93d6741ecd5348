/*
 * Prints a break-even statement from the cash entries of a period. somar adds up credits and
 * debits per account type, PontoEquilibrio turns these sums into the statement lines and a closing
 * label, and Imprimir copies the lines into an in-memory row set for the report. Unlike a report
 * that runs straight from a query, the printed rows are computed here first, and the layout reads
 * them by the column names of that row set.
 */
#include "reports/untReportPontoEquilibrio.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Statement.h"
#include "platform/report/Elementos.h"
#include "reports/LeituraRelatorio.h"

#include <QWidget>

using namespace qel::report;

namespace {

constexpr double kLargura = 190;

Report layout()
{
    Report r;
    r.title = QStringLiteral("Ponto de Equilíbrio");
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // The period at the left of the header's last line, what is shown at its right.
    Band &cabecalho = r.bands.last();
    // Narrows the period text to 190 - 80 = 110, leaving the right 80 free for [Exibir]. Both
    // changes go through a reference to the last band and so are finished before further bands are
    // added, which could invalidate it.
    for (Element &e : cabecalho.elements)
        if (e.text == QLatin1String("[Periodo]"))
            e.rect.setWidth(kLargura - 80);
    cabecalho.add(Element::textAt(kLargura - 80, 15, 80, 5, QStringLiteral("[Exibir]")).alignRight());
    r.addBand(BandKind::ColumnHeader, 7)
        .add(negrito(0, 0, 100, 5, QStringLiteral("Demonstração de Resultados")))
        .add(negrito(100, 0, 40, 5, QStringLiteral("Porcentagem")).alignRight())
        .add(negrito(140, 0, 50, 5, QStringLiteral("[TituloValor]")).alignRight())
        .add(Element::line(0, 6, kLargura, 6));
    r.addBand(BandKind::Detail, 5)
        .add(texto(0, 0, 100, 5, QStringLiteral("[DESCRICAO]")))
        .add(texto(100, 0, 40, 5, QStringLiteral("[PORCENTAGEM]")).format(QStringLiteral("#,0.00%")).alignRight())
        .add(texto(140, 0, 50, 5, QStringLiteral("[VALOR]")).format(QStringLiteral("R$ #,0.00")).alignRight());
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(negrito(0, 2, kLargura, 5, QStringLiteral("[Ponto]"), 9));
    return r;
}

} // namespace

// The widget is also the QObject parent, so when one is given it deletes this object with itself.
TfrmReportPontoEquilibrio::TfrmReportPontoEquilibrio(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

// Returns the period's sums by account type. A type with no entries yields no row and leaves its
// sum as SomasCaixa initialises it.
relatorios::SomasCaixa TfrmReportPontoEquilibrio::somar(fb::Connection &conexao, const QDate &inicial,
                                                        const QDate &final_)
{
    relatorios::ConsultaRelatorio consulta(QStringLiteral(
        "Select P.TIPO_LANCAMENTO, SUM(C.CREDITO) AS CREDITO, SUM(C.DEBITO) AS DEBITO from CAIXA C, PLANO_CONTA P "
        "where C.ID_PLANO_CONTA = P.ID_PLANO_CONTA"));
    consulta.periodo(QStringLiteral("C.DATA"), QStringLiteral("pDataInicial"), QStringLiteral("pDataFinal"), inicial,
                     final_);
    // Gives one row per account type, which the plain assignments in the loop rely on; with
    // several rows per type, the last would overwrite the others.
    consulta.agrupar(QStringLiteral("P.TIPO_LANCAMENTO"));
    relatorios::SomasCaixa somas;
    relatorios::lerLinhas(conexao, consulta, [&](const fb::ResultSet &linha) {
        const QString tipo = linha.value(QStringLiteral("TIPO_LANCAMENTO")).toString();
        const qel::Money credito = relatorios::dinheiro(linha, QStringLiteral("CREDITO"));
        const qel::Money debito = relatorios::dinheiro(linha, QStringLiteral("DEBITO"));
        // Credits on purchase accounts count as revenue.
        if (tipo == QLatin1String("C") || tipo == QLatin1String("R"))
            somas.receita += credito;
        // A "C" row is used twice, its credit for revenue above and its debit for purchases here.
        // Revenue needs += because two types feed it: credits of 50.00 on "C" and 1000.00 on "R"
        // give 1050.00. Types not listed are ignored.
        if (tipo == QLatin1String("I"))
            somas.impostos = debito;
        else if (tipo == QLatin1String("C"))
            somas.compras = debito;
        else if (tipo == QLatin1String("F"))
            somas.fixas = debito;
        else if (tipo == QLatin1String("V"))
            somas.variaveis = debito;
        else if (tipo == QLatin1String("P"))
            somas.pessoal = debito;
    });
    return somas;
}

void TfrmReportPontoEquilibrio::Imprimir(const QString &DataInicial, const QString &DataFinal, const QString &ExibirPor)
{
    QDate inicial, final_;
    if (!relatorios::lerDatas(DataInicial, DataFinal, &inicial, &final_, m_parent))
        return;
    const relatorios::PontoEquilibrio pe(somar(Dados->Conexao, inicial, final_));
    // Six lines in the order of making; no standing order.
    qel::report::RowSet linhas({QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"), QStringLiteral("PORCENTAGEM")});
    // The values must follow the order of the column names given to the row set. They become
    // doubles only at this point, after the calculation is done.
    for (const relatorios::LinhaEquilibrio &l : pe.linhas())
        linhas.appendRow({l.descricao, l.valor.toDouble(), l.porcentagem.toDouble()});
    Report relatorio = layout();
    // Only the exact text "0" selects the value captions; anything else, an empty text included,
    // selects the quantity captions.
    const bool valor = ExibirPor == QLatin1String("0");
    relatorio.variables.insert(QStringLiteral("Ponto"), pe.rotulo());
    relatorio.variables.insert(QStringLiteral("Periodo"), QStringLiteral("Período de : ") + DataInicial
                                                              + QStringLiteral(" até ") + DataFinal);
    relatorio.variables.insert(QStringLiteral("Exibir"), valor ? QStringLiteral("Demonstrativo por Valor")
                                                               : QStringLiteral("Demonstrativo por Quantidade"));
    relatorio.variables.insert(QStringLiteral("TituloValor"), valor ? QStringLiteral("Valores") : QStringLiteral("Quantidade"));
    relatorios::mostrarFonte(linhas, std::move(relatorio), m_parent);
}
