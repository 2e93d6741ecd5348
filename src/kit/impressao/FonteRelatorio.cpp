#include "kit/impressao/FonteRelatorio.h"

#include "data/untDados.h"
#include "platform/textprint/Printers.h"
#include "platform/widgets/Messages.h"

#include <QApplication>
#include <QPrinter>

namespace relatorios {

namespace {
Visualizador &visualizadorAtual()
{
    static Visualizador atual;
    return atual;
}

Impressor &impressorAtual()
{
    static Impressor atual;
    return atual;
}

// The company's name is read from `empresa` (none when null).
void mostrarLinhas(const qel::report::DataSource &fonte, qel::report::Report relatorio, QWidget *parent,
                   fb::Connection *empresa)
{
    qel::report::ReportData dados;
    dados.master = &fonte;
    if (empresa)
        relatorio.variables.insert(QStringLiteral("Empresa"), razaoSocial(*empresa));
    visualizar(relatorio, dados, parent);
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

bool imprimirDireto(const qel::report::Report &relatorio, const qel::report::ReportData &dados, QWidget *parent,
                    const QString &impressora, int copias)
{
    copias = std::max(1, copias);
    if (impressorAtual())
        return impressorAtual()(relatorio, dados, parent, impressora, copias);
    QApplication::beep();
    QPrinter printer(QPrinter::HighResolution);
    QString erro = qel::textprint::selectPrinter(printer, impressora, qel::textprint::UnknownPrinter::UseDefault);
    if (erro.isEmpty()) {
        printer.setCopyCount(copias);
        qel::report::PageLayout paginas(relatorio, dados);
        if (!paginas.count() || paginas.pageCount() == 0)
            return false;
        erro = qel::report::printPages(paginas, printer);
    }
    if (!erro.isEmpty()) {
        qel::msg::error(erro, parent);
        return false;
    }
    return true;
}

Impressor definirImpressor(Impressor impressor)
{
    Impressor anterior = std::move(impressorAtual());
    impressorAtual() = std::move(impressor);
    return anterior;
}

bool mostrarConsulta(ds::ClientDataSet &cliente, const QString &sql, const QList<QPair<QString, QVariant>> &parametros,
                     qel::report::Report relatorio, QWidget *parent, const Cauda &cauda)
{
    cliente.close();
    cliente.setSql(sql);
    for (const auto &[nome, valor] : parametros)
        cliente.setParam(nome, valor);
    cliente.open();
    if (cliente.recordCount() < 1) {
        if (!cauda.seVazio.isEmpty())
            qel::msg::warning(cauda.seVazio, parent);
        return false;
    }
    mostrarLinhas(FonteDataSet(cliente), std::move(relatorio), parent, cauda.empresa ? &cliente.connection() : nullptr);
    return true;
}

void mostrarFonte(const qel::report::DataSource &fonte, qel::report::Report relatorio, QWidget *parent, bool empresa)
{
    mostrarLinhas(fonte, std::move(relatorio), parent, empresa ? &Dados->Conexao : nullptr);
}

void cabecalhoPadrao(qel::report::Report &relatorio, double largura, const QStringList &linhas)
{
    using namespace qel::report;
    const double fim = 15.5 + 5 * linhas.size();
    Band &banda = relatorio.addBand(BandKind::PageHeader, fim + 0.5, QStringLiteral("Cabecalho"));
    banda.add(Element::textAt(0, 0, largura - 45, 5, QStringLiteral("[Empresa]")).bold().size(10))
        .add(Element::textAt(largura - 45, 0, 45, 5, QStringLiteral("Data : [Date]")).alignRight())
        .add(Element::textAt(0, 6, largura - 45, 6, QStringLiteral("[Title]")).bold().size(12))
        .add(Element::textAt(largura - 45, 5, 45, 5, QStringLiteral("Hora : [Time]")).alignRight())
        .add(Element::textAt(largura - 45, 10, 45, 5, QStringLiteral("Pagina : [Page] de [Pages]")).alignRight());
    for (int i = 0; i < linhas.size(); ++i)
        banda.add(Element::textAt(0, 15 + 5 * i, largura, 5, linhas.at(i)));
    banda.add(Element::line(0, fim, largura, fim, 0.3));
}

} // namespace relatorios
