/*
 * Shows and prints reports over dataset rows and supplies the layout pieces that report forms
 * share. Previews made here go through visualizar and direct prints through imprimirDireto; either
 * hands the work to a replacement function when one is set and does it with the engine otherwise.
 * mostrarConsulta loads the dataset, stops when it has no rows, and continues in mostrarLinhas,
 * which puts the company name into its own copy of the report. The column helpers work out
 * positions by adding up widths, so heads, cells, totals and labels line up when they are given
 * the same column list.
 */
#include "kit/impressao/FonteRelatorio.h"

#include "data/untDados.h"
#include "platform/format/DisplayFormat.h"
#include "platform/textprint/Printers.h"
#include "platform/widgets/Messages.h"
#include "util/untBiblioteca.h"

#include <QApplication>
#include <QPrinter>

namespace relatorios {

namespace {
// A static inside the function is built on the first call, so it is ready even for code that runs
// during start-up. An empty function stands for the real preview.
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
    // ReportData keeps just the address of the source, so the source must live at least until
    // visualizar returns.
    dados.master = &fonte;
    if (empresa)
        relatorio.variables.insert(QStringLiteral("Empresa"), razaoSocial(*empresa));
    visualizar(relatorio, dados, parent);
}
} // namespace

QStringList FonteDataSet::fieldNames() const
{
    // Names are listed by field index, so a position in this list is the number that value() takes
    // as `field`.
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
    // A replacement takes over completely: it gets the report without the beep.
    if (visualizadorAtual()) {
        visualizadorAtual()(relatorio, dados, parent);
        return;
    }
    QApplication::beep();
    qel::report::ReportPreview::preview(relatorio, dados, parent);
}

Visualizador definirVisualizador(Visualizador visualizador)
{
    // The old function is moved out before the new one is stored. Passing the returned value back
    // in restores the earlier state, an empty one included.
    Visualizador anterior = std::move(visualizadorAtual());
    visualizadorAtual() = std::move(visualizador);
    return anterior;
}

bool imprimirDireto(const qel::report::Report &relatorio, const qel::report::ReportData &dados, QWidget *parent,
                    const QString &impressora, int copias)
{
    // Clamped before the choice below, so a replacement also sees at least one copy: -3 and 0 both
    // become 1.
    copias = std::max(1, copias);
    if (impressorAtual())
        return impressorAtual()(relatorio, dados, parent, impressora, copias);
    QApplication::beep();
    QPrinter printer(QPrinter::HighResolution);
    QString erro = qel::textprint::selectPrinter(printer, impressora, qel::textprint::UnknownPrinter::UseDefault);
    // An empty text means success. Choosing the printer and printing share `erro`, so whichever of
    // them fails is reported by the single message below.
    if (erro.isEmpty()) {
        printer.setCopyCount(copias);
        qel::report::PageLayout paginas(relatorio, dados);
        // A layout with nothing to print gives false without a message; a caller that wants to
        // explain it must do so itself.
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
    // The order matters: the old rows are closed before the SQL changes, and the parameters are
    // bound after the new SQL is set and before open() runs it.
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
    if (cauda.preparar) {
        // The callback may leave the cursor on another row, so it is put back on the first one.
        cauda.preparar(cliente);
        cliente.first();
    }
    // The FonteDataSet is a temporary that lasts until this call ends, and it refers to `cliente`
    // without copying rows. The company is read on the dataset's own connection.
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
    // The extra lines start at 15 and take 5 each. With two of them the last ends at 25, the rule
    // lies at 25.5 and the band is 26 high.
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

QString textoPeriodo(const QString &inicial, const QString &final_, bool doisPontos)
{
    return (doisPontos ? QStringLiteral("Período : ") : QStringLiteral("Período ")) + inicial + QStringLiteral(" até ")
           + final_;
}

Coluna moeda(const QString &titulo, const QString &campo, double largura)
{
    return {titulo, campo, largura, QStringLiteral("R$ #,0.00"), true};
}

namespace {
// Left edge of a column: with widths 20, 30 and 25, index 2 gives 50. An index equal to the list's
// size gives the full width; a larger one is out of range.
double inicioColuna(const QList<Coluna> &colunas, int indice)
{
    double x = 0;
    for (int i = 0; i < indice; ++i)
        x += colunas.at(i).largura;
    return x;
}

qel::report::Element celulaColuna(const Coluna &coluna, double x, double y, const QString &texto)
{
    qel::report::Element e = qel::report::Element::textAt(x, y, coluna.largura, 5, texto);
    if (!coluna.formato.isEmpty())
        e.format(coluna.formato);
    if (coluna.direita)
        e.alignRight();
    return e;
}
} // namespace

// The result refers to a band inside the report, so finish with it before adding another band.
qel::report::Band &linhaDetalhe(qel::report::Report &relatorio, const QList<Coluna> &colunas)
{
    qel::report::Band &detalhe = relatorio.addBand(qel::report::BandKind::Detail, 5);
    double x = 0;
    for (const Coluna &coluna : colunas) {
        detalhe.add(celulaColuna(coluna, x, 0, coluna.campo));
        x += coluna.largura;
    }
    return detalhe;
}

void adicionarColunas(qel::report::Report &relatorio, const QList<Coluna> &colunas)
{
    using namespace qel::report;
    Band &cabecas = relatorio.addBand(BandKind::ColumnHeader, 6);
    double x = 0;
    for (const Coluna &coluna : colunas) {
        Element cabeca = Element::textAt(x, 0, coluna.largura, 5, coluna.titulo).bold();
        if (coluna.direita)
            cabeca.alignRight();
        cabecas.add(cabeca);
        x += coluna.largura;
    }
    // After the loop x is the sum of the widths, so the rule ends with the last column and not at
    // the page margin.
    cabecas.add(Element::line(0, 5.5, x, 5.5));
    linhaDetalhe(relatorio, colunas);
}

qel::report::Element sobColuna(const QList<Coluna> &colunas, int indice, double y, const QString &texto)
{
    return celulaColuna(colunas.at(indice), inicioColuna(colunas, indice), y, texto).bold();
}

qel::report::Element rotuloAntes(const QList<Coluna> &colunas, int indice, double y, const QString &texto)
{
    // The label is at most 40 wide and ends at the column's edge. A column starting at 50 gives x
    // 10 and width 40; one starting at 30 gives x 0 and width 30. Index 0 leaves no room at all.
    const double fim = inicioColuna(colunas, indice);
    return qel::report::Element::textAt(std::max(0.0, fim - 40), y, std::min(40.0, fim), 5, texto).bold().alignRight();
}

qel::report::Band &grupo(qel::report::Report &relatorio, const QString &chave, const QString &cabecalho,
                         double largura)
{
    using namespace qel::report;
    Band &banda = relatorio.addBand(BandKind::GroupHeader, 7, QStringLiteral("Grupo"));
    banda.groupKey = chave;
    banda.add(Element::textAt(0, 1.5, largura, 5, cabecalho).bold());
    return banda;
}

// Dados must already exist, since the dataset is tied to its connection here. The widget is also
// the QObject parent, so it deletes the form with itself.
FormRelatorio::FormRelatorio(QWidget *parent)
    : QObject(parent)
    , m_parent(parent)
    , m_cliente(std::make_unique<ds::ClientDataSet>(Dados->Conexao))
{
}

FormRelatorio::~FormRelatorio() = default;

bool FormRelatorio::lerDatas(const QString &inicial, const QString &final_, QDate *dataInicial, QDate *dataFinal)
{
    // The texts are checked in order and the first bad one stops the loop. When the final date
    // fails, *dataInicial has already been written.
    for (const auto &[texto, data] : {std::pair{&inicial, dataInicial}, std::pair{&final_, dataFinal}}) {
        const auto lida = qel::fmt::parseDate(*texto);
        if (!lida) {
            qel::msg::warning(QStringLiteral("'%1' não é uma data válida.").arg(AllTrim(*texto)), m_parent);
            return false;
        }
        *data = *lida;
    }
    return true;
}

bool FormRelatorio::mostrar(const ConsultaRelatorio &consulta, qel::report::Report relatorio, MensagemVazio vazio,
                            bool empresa, std::function<void(ds::ClientDataSet &)> preparar)
{
    return mostrarConsulta(*m_cliente, consulta, std::move(relatorio), m_parent,
                           {.seVazio = textoVazio(vazio), .empresa = empresa, .preparar = std::move(preparar)});
}

} // namespace relatorios
