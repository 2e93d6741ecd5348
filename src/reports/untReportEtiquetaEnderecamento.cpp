/*
 * Lays address labels out two across on A4 and opens a preview of them. Imprimir reads the stored
 * sheet geometry, has the addresses turned into a list of cells from the chosen position, and
 * wraps that list in a row source. For each cell the layout asks the source for three fields,
 * whose text comes from the etiquetas rules. Without a stored geometry it warns and stops before
 * any of this.
 */
#include "reports/untReportEtiquetaEnderecamento.h"

#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"
#include "platform/report/Renderer.h"
#include "platform/widgets/Messages.h"

#include <QWidget>

using namespace qel::report;

namespace {

// The layout's units: pixels at 96 per inch.
constexpr double mm(double unidades) { return unidades * 25.4 / 96.0; }

// The label cells as report rows.
class FonteEtiquetas : public DataSource {
public:
    explicit FonteEtiquetas(const QList<etiquetas::Endereco> &celulas) : m_celulas(celulas) {}
    int rowCount() const override { return int(m_celulas.size()); }
    QStringList fieldNames() const override
    {
        return {QStringLiteral("LINHA1"), QStringLiteral("LINHA2"), QStringLiteral("LINHA3")};
    }
    QVariant value(int row, int field) const override
    {
        const etiquetas::Endereco &e = m_celulas.at(row);
        // The numbers follow the order of fieldNames, so the two lists change together.
        switch (field) {
        case 0: return etiquetas::linha1(e);
        case 1: return etiquetas::linha2(e);
        default: return etiquetas::linha3(e);
        }
    }

private:
    // A reference, not a copy: the list has to outlive the source, so Imprimir holds it in a named
    // local.
    const QList<etiquetas::Endereco> &m_celulas;
};

} // namespace

TfrmReportEtiquetaEnderecamento::TfrmReportEtiquetaEnderecamento(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
{
}

Report TfrmReportEtiquetaEnderecamento::layout(const etiquetas::Geometria &geometria)
{
    Report r;
    r.title = QStringLiteral("Etiqueta de Endereçamento");
    r.page.paper = PaperSize::A4;
    r.page.marginLeft = geometria.margemEsquerda;
    r.page.marginTop = geometria.margemSuperior;
    r.page.marginRight = 3;
    r.page.marginBottom = 0;
    r.page.columns = 2;
    r.page.columnGap = geometria.coluna;
    r.page.columnOrder = ColumnOrder::AcrossThenDown;
    // 366 units are 366 * 25.4 / 96 = 96.84 mm; two labels take 193.7 mm of the sheet's 210, and
    // the side margins and the gap share the rest.
    const double largura = mm(366);
    const double altura = geometria.alturaMm();
    // Lines 2 and 3 take up to two lines each, cut to the label's height.
    const auto alto = [&](double topo, double linhas) { return std::max(0.0, std::min(linhas, altura - topo)); };
    r.addBand(BandKind::Detail, altura, QStringLiteral("Etiqueta"))
        .add(texto(0, mm(14), largura, alto(mm(14), mm(17)), QStringLiteral("[LINHA1]"), 9).alignCenter())
        .add(texto(0, mm(32), largura, alto(mm(32), mm(34)), QStringLiteral("[LINHA2]"), 9).alignCenter().wrap(false))
        .add(texto(0, mm(68), largura, alto(mm(68), mm(34)), QStringLiteral("[LINHA3]"), 9).alignCenter().wrap(false));
    return r;
}

bool TfrmReportEtiquetaEnderecamento::Imprimir(const QList<etiquetas::Endereco> &enderecos, const QString &Inicio)
{
    const std::optional<etiquetas::Geometria> geometria = etiquetas::geometriaGravada();
    if (!geometria) {
        qel::msg::warning(QString::fromUtf8(etiquetas::kMsgGeometria), m_parent);
        return false;
    }
    // Text that is not a whole number converts to 0.
    const QList<etiquetas::Endereco> celulas = etiquetas::celulas(enderecos, Inicio.trimmed().toInt());
    FonteEtiquetas fonte(celulas);
    ReportData dados;
    dados.master = &fonte;
    relatorios::visualizar(layout(*geometria), dados, m_parent);
    return true;
}
