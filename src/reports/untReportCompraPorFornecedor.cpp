/*
 * Prints the quantities of one supplier as a table of products by month, for a period or a whole
 * year. Imprimir runs the select from consulta, which gives one row per item with its month
 * number, and spreads these rows over twelve month fields in the in-memory dataset m_cliente.
 * layout then adds them up per product through group aggregates. The month names from meses tie
 * the steps together, serving as dataset fields, aggregate sources and parts of the aggregate
 * names. The dataset is reopened empty on each run that finds rows.
 */
#include "reports/untReportCompraPorFornecedor.h"

#include "data/untDados.h"
#include "kit/impressao/FonteRelatorio.h"
#include "platform/firebird/Statement.h"
#include "platform/report/Elementos.h"
#include "platform/widgets/Messages.h"
#include "reports/LeituraRelatorio.h"
#include "util/untBiblioteca.h"

#include <QWidget>

#include <exception>

using namespace qel::report;
using relatorios::ConsultaRelatorio;

namespace {

constexpr double kLargura = 277; // A4 landscape less 10 mm each side

// The position is the month number less one, so month 3 is at(2), MARCO. The names go into SQL as
// column aliases and are looked up again as fields, hence plain capitals without the cedilla; the
// printed headings have their own list in layout.
const QStringList &meses()
{
    static const QStringList nomes{
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARCO"),    QStringLiteral("ABRIL"),
        QStringLiteral("MAIO"),    QStringLiteral("JUNHO"),     QStringLiteral("JULHO"),    QStringLiteral("AGOSTO"),
        QStringLiteral("SETEMBRO"), QStringLiteral("OUTUBRO"),  QStringLiteral("NOVEMBRO"), QStringLiteral("DEZEMBRO")};
    return nomes;
}

// The rows' fourteen columns and their total, from a select that finds no row.
QString vazio()
{
    QString colunas;
    // Each month borrows the type of PRECO_CUSTO, which makes it a numeric field that can take a
    // quantity. The prices themselves are never read, as the condition matches no product.
    for (const QString &mes : meses())
        colunas += QStringLiteral("PRECO_CUSTO AS %1, ").arg(mes);
    return QStringLiteral("Select ID_PRODUTO, DESCRICAO_PRODUTO, %1PRECO_CUSTO AS TOTAL from PRODUTO where "
                          "ID_PRODUTO is null")
        .arg(colunas);
}

Report layout()
{
    Report r;
    r.title = QStringLiteral("Relatório de Compras por Fornecedor");
    r.page.landscape = true;
    relatorios::cabecalhoPadrao(r, kLargura, {QStringLiteral("[Periodo]")});
    // Relies on cabecalhoPadrao having just added the page header as the last band, so this must
    // come before any other addBand. The period text is cut to 90 mm to make room on its line for
    // the supplier (90 to 187) and the shown type (187 to 277).
    Band &cabecalho = r.bands.last();
    for (Element &e : cabecalho.elements)
        if (e.text == QLatin1String("[Periodo]"))
            e.rect.setWidth(90);
    cabecalho.add(Element::textAt(90, 15, 97, 5, QStringLiteral("[Fornecedor]")).alignCenter())
        .add(Element::textAt(187, 15, 90, 5, QStringLiteral("[TipoExibido]")).alignRight());

    const QStringList titulos{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                              QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                              QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                              QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    // 61 + 12 * 16 + 24 = 277, exactly kLargura. Widening one column means taking the same amount
    // from another.
    constexpr double descricao = 61, mes = 16, total = 24;
    Band &cabecas = r.addBand(BandKind::ColumnHeader, 6);
    cabecas.add(negrito(0, 0, descricao, 5, QStringLiteral("Descrição"), 7));
    for (int i = 0; i < 12; ++i)
        cabecas.add(negrito(descricao + i * mes, 0, mes, 5, titulos.at(i), 7).alignRight());
    cabecas.add(negrito(descricao + 12 * mes, 0, total, 5, QStringLiteral("Total"), 7).alignRight())
        .add(Element::line(0, 5.5, kLargura, 5.5));

    // The rows print nothing themselves: each product is its group's footer line.
    r.addBand(BandKind::GroupHeader, 0, QStringLiteral("Produto")).groupKey = QStringLiteral("[ID_PRODUTO]");
    // The detail band has no height but must be there: the rows still pass through it and feed the
    // aggregates.
    r.addBand(BandKind::Detail, 0);
    Band &produto = r.addBand(BandKind::GroupFooter, 5);
    produto.add(texto(0, 0, descricao, 5, QStringLiteral("[DESCRICAO_PRODUTO]")));
    Band &geral = r.addBand(BandKind::Summary, 8);
    geral.add(Element::line(0, 1, kLargura, 1)).add(negrito(0, 2, descricao, 5, QStringLiteral("Total Geral :")));
    // Thirteen steps: twelve months and then the total. For i = 12, x is 61 + 192 = 253, the left
    // edge of the total column, which is wider than a month. Each step adds the product's cell,
    // the grand total's cell and the two aggregates behind them, so P_ and G_ names always match.
    for (int i = 0; i <= 12; ++i) {
        const QString campo = i < 12 ? meses().at(i) : QStringLiteral("TOTAL");
        const double x = descricao + i * mes;
        const double largura = i < 12 ? mes : total;
        produto.add(texto(x, 0, largura, 5, QStringLiteral("[P_%1]").arg(campo)).alignRight());
        geral.add(negrito(x, 2, largura, 5, QStringLiteral("[G_%1]").arg(campo)).alignRight());
        r.addAggregate(QStringLiteral("P_") + campo, AggregateFunction::Sum, campo, AggregateReset::Group);
        r.addAggregate(QStringLiteral("G_") + campo, AggregateFunction::Sum, campo);
    }
    return r;
}

} // namespace

// Dados must already exist with its connection, since the dataset is bound to it here. The widget
// is both the owner of this object and the parent for the messages and the preview.
TfrmReportCompraPorFornecedor::TfrmReportCompraPorFornecedor(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
}

TfrmReportCompraPorFornecedor::~TfrmReportCompraPorFornecedor() = default;

relatorios::Selecao TfrmReportCompraPorFornecedor::consulta(bool anual, const QDate &inicial, const QDate &final_,
                                                          int ano, const QString &fornecedor, const QString &grupo,
                                                          int tipoLancamento, int exibir)
{
    QStringList selects;
    QList<QPair<QString, QVariant>> parametros;
    // The month number goes in twice through %1, as the value of MES and as the filter, so an item
    // falls into exactly one of the twelve selects. Only the month is kept: in a period from
    // January of one year to January of the next, both Januaries land in the same column.
    for (int mes = 1; mes <= 12; ++mes) {
        ConsultaRelatorio parte(QStringLiteral(
            "Select P.ID_PRODUTO, P.DESCRICAO_PRODUTO, I.QUANTIDADE, %1 AS MES from ESTOQUE_PRODUTO E, "
            "ITEM_ESTOQUE_PRODUTO I, PRODUTO P, FORNECEDOR F where E.ID_ESTOQUE = I.ID_ESTOQUE and E.CODIGO_FOR = "
            "F.CODIGO_FOR and I.ID_PRODUTO = P.ID_PRODUTO and EXTRACT(MONTH FROM E.DATA) = %1")
                                    .arg(mes));
        if (!anual)
            parte.periodo(QStringLiteral("E.DATA"), QStringLiteral("DataIni"), QStringLiteral("DataFim"), inicial,
                          final_);
        else
            parte.condicao(QStringLiteral("EXTRACT(YEAR FROM E.DATA) = :ANO"), QStringLiteral("ANO"), ano);
        // The supplier is always a condition, even when its text is blank, whereas a blank group
        // is left out.
        parte.condicao(QStringLiteral("E.CODIGO_FOR = :FORNECEDOR"), QStringLiteral("FORNECEDOR"),
                       relatorios::codigoInteiro(fornecedor));
        if (!AllTrim(grupo).isEmpty())
            parte.condicao(QStringLiteral("P.COD_GRUPO = :GRUPO"), QStringLiteral("GRUPO"),
                           relatorios::codigoInteiro(grupo));
        // Only 0 means entries; any other value asks for exits. There is no choice here that shows
        // both.
        parte.condicao(QStringLiteral("E.TIPO_ESTOQUE = :EXIBIR"), QStringLiteral("EXIBIR"),
                       exibir == 0 ? QStringLiteral("E") : QStringLiteral("S"));
        if (tipoLancamento == 1 || tipoLancamento == 2)
            parte.condicao(QStringLiteral("I.TIPO = :TIPO"), QStringLiteral("TIPO"),
                           tipoLancamento == 1 ? QStringLiteral("N") : QStringLiteral("S"));
        selects << parte.sql();
        parametros = parte.parametros(); // the same names and values in every select
    }
    // UNION ALL keeps equal rows, which matters because two items of the same product, quantity
    // and month are separate purchases; a plain UNION would count them once. A union is sorted by
    // column position: 2 is the description and 1 the product code.
    return {selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" order by 2, 1"), parametros};
}

void TfrmReportCompraPorFornecedor::Imprimir(const QString &Tipo, const QString &DataInicial, const QString &DataFinal,
                                             const QString &CodigoFornecedor, const QString &NomeFornecedor,
                                             const QString &CodigoGrupo, const QString &Ano, int TipoLancamento,
                                             int Exibir)
{
    // Anything but "0" means the whole year. The dates are then neither read nor used, and in a
    // period run consulta ignores the year.
    const bool anual = Tipo != QLatin1String("0");
    QDate inicial, final_;
    if (!anual && !relatorios::lerDatas(DataInicial, DataFinal, &inicial, &final_, m_parent))
        return;
    struct Origem {
        QString produto, descricao;
        double quantidade;
        int mes;
    };
    // The rows are collected before the dataset is touched, so an empty result ends with a warning
    // and leaves the dataset as it was.
    QList<Origem> origem;
    relatorios::lerLinhas(Dados->Conexao,
                          consulta(anual, inicial, final_, Ano.toInt(), CodigoFornecedor, CodigoGrupo, TipoLancamento,
                                   Exibir),
                          [&](const fb::ResultSet &linha) {
                              origem.append({linha.value(0).toString(), linha.value(1).toString(),
                                             linha.value(2).toDouble(), linha.value(3).toInt()});
                          });
    if (origem.isEmpty()) {
        qel::msg::warning(relatorios::textoVazio(relatorios::MensagemVazio::NadaNosDados), m_parent);
        return;
    }
    ds::ClientDataSet &linhas = *m_cliente;
    try {
        // By description, then code: each product is one line even when two share a description.
        relatorios::abrirVazio(linhas, vazio(), QStringLiteral("DESCRICAO_PRODUTO;ID_PRODUTO"));
        for (const Origem &o : std::as_const(origem)) {
            linhas.append();
            linhas.fieldByName(QStringLiteral("ID_PRODUTO")).setValue(o.produto);
            linhas.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).setValue(o.descricao);
            // The other eleven months get 0 rather than null. An item of 5 units in March gives
            // MARCO 5, the rest 0 and TOTAL 5; a second one of 2 units in May is a row of its own,
            // and the product's footer line sums them to 5, 2 and 7.
            for (int mes = 1; mes <= 12; ++mes)
                linhas.fieldByName(meses().at(mes - 1)).setValue(mes == o.mes ? o.quantidade : 0.0);
            linhas.fieldByName(QStringLiteral("TOTAL")).setValue(o.quantidade);
            linhas.post();
        }
    } catch (const std::exception &) {
        // No preview of a part of the rows.
        linhas.close();
        qel::msg::warning(QStringLiteral("Erro ao gerar o relatório! Verifique."), m_parent);
        return;
    }
    Report relatorio = layout();
    // These three names fill the placeholders that layout set in the page header.
    relatorio.variables.insert(QStringLiteral("Fornecedor"), NomeFornecedor);
    relatorio.variables.insert(QStringLiteral("TipoExibido"),
                               QStringLiteral("Exibir : ") + (Exibir == 0 ? QStringLiteral("ENTRADA") : QStringLiteral("SAÍDA")));
    relatorio.variables.insert(QStringLiteral("Periodo"), anual ? QStringLiteral("Ano : ") + Ano
                                                                : relatorios::textoPeriodo(DataInicial, DataFinal));
    // The report reads from m_cliente, which belongs to this object and not to the call, so the
    // rows are still there once Imprimir has returned.
    relatorios::mostrarFonte(relatorios::FonteDataSet(linhas), std::move(relatorio), m_parent);
}
