#include "reports/ColunasRelatorio.h"

#include <algorithm>

namespace relatorios {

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
    cabecas.add(Element::line(0, 5.5, x, 5.5));
    linhaDetalhe(relatorio, colunas);
}

qel::report::Element sobColuna(const QList<Coluna> &colunas, int indice, double y, const QString &texto)
{
    return celulaColuna(colunas.at(indice), inicioColuna(colunas, indice), y, texto).bold();
}

qel::report::Element rotuloAntes(const QList<Coluna> &colunas, int indice, double y, const QString &texto)
{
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

} // namespace relatorios
