#include "reports/FonteRelatorio.h"

#include <QApplication>

namespace relatorios {

namespace {
Visualizador &visualizadorAtual()
{
    static Visualizador atual;
    return atual;
}
} // namespace

QStringList FonteDataSet::fieldNames() const
{
    QStringList nomes;
    for (int i = 0; i < m_dataSet.fieldCount(); ++i)
        nomes << m_dataSet.field(i).name();
    return nomes;
}

int FonteDataSet::fieldIndex(const QString &name) const
{
    const ds::Field *field = m_dataSet.findField(name);
    return field ? field->index() : -1;
}

void visualizar(const qel::report::Report &relatorio, const qel::report::ReportData &dados, QWidget *parent)
{
    if (visualizadorAtual()) {
        visualizadorAtual()(relatorio, dados, parent);
        return;
    }
    QApplication::beep();
    qel::report::ReportPreview::preview(relatorio, dados, parent);
}

Visualizador definirVisualizador(Visualizador visualizador)
{
    Visualizador anterior = std::move(visualizadorAtual());
    visualizadorAtual() = std::move(visualizador);
    return anterior;
}

void cabecalhoPadrao(qel::report::Report &relatorio, double largura)
{
    using namespace qel::report;
    relatorio.addBand(BandKind::PageHeader, 16, QStringLiteral("Cabecalho"))
        .add(Element::textAt(0, 0, largura - 45, 5, QStringLiteral("[Empresa]")).bold().size(10))
        .add(Element::textAt(largura - 45, 0, 45, 5, QStringLiteral("Data : [Date]")).alignRight())
        .add(Element::textAt(0, 6, largura - 45, 6, QStringLiteral("[Title]")).bold().size(12))
        .add(Element::textAt(largura - 45, 5, 45, 5, QStringLiteral("Hora : [Time]")).alignRight())
        .add(Element::textAt(largura - 45, 10, 45, 5, QStringLiteral("Pagina : [Page] de [Pages]")).alignRight())
        .add(Element::line(0, 15.5, largura, 15.5, 0.3));
}

} // namespace relatorios
