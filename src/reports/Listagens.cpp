/*
 * Builds band-based report models in two shapes: a table with one line per row, and a form-like
 * block per row. For a table, colunas returns a finished report that linhaAcima and agruparPor can
 * then extend. For a block, blocos creates an empty detail band, bloco finds it again, and campo
 * and secao place captions, values and rules on it. Positions are in the same unit as kLargura.
 */
#include "reports/Listagens.h"

#include "kit/impressao/FonteRelatorio.h"
#include "platform/report/Elementos.h"

using namespace qel::report;

namespace listagens {

Report colunas(const QString &titulo, const QList<Coluna> &colunas, const QString &total)
{
    Report r;
    r.title = titulo;
    relatorios::cabecalhoPadrao(r, kLargura);
    Band cabeca;
    cabeca.kind = BandKind::ColumnHeader;
    cabeca.height = 6;
    Band linha;
    linha.kind = BandKind::Detail;
    linha.name = QStringLiteral("Detalhe");
    linha.height = 4.5;
    // Running left edge: widths 90 and 30 put the columns at 0 and 90, and the next one at 120.
    // The sum is not checked against kLargura.
    double x = 0;
    for (const Coluna &c : colunas) {
        Element cabecalho = negrito(x, 0, c.largura, 5, c.titulo);
        Element valor = texto(x, 0, c.largura, 4.5, c.texto);
        if (!c.formato.isEmpty())
            valor.format(c.formato);
        if (c.direita) {
            cabecalho.alignRight();
            valor.alignRight();
        }
        cabeca.add(cabecalho);
        linha.add(valor);
        x += c.largura;
    }
    cabeca.add(Element::line(0, 5.5, kLargura, 5.5));
    r.bands.append(cabeca);
    r.bands.append(linha);
    r.addBand(BandKind::Summary, 8)
        .add(Element::line(0, 1, kLargura, 1))
        .add(negrito(0, 2, 100, 5, total + QStringLiteral(" [TotalListados]")));
    r.addAggregate(QStringLiteral("TotalListados"), AggregateFunction::Count, {});
    return r;
}

// Moves the existing heads down by 6 and makes the band 6 taller, so a head band of 6 becomes 12.
// The new text is prepended after the move, otherwise it would shift too. A report without a
// column header band is left unchanged.
void linhaAcima(Report &relatorio, const QString &valor)
{
    for (Band &banda : relatorio.bands) {
        if (banda.kind != BandKind::ColumnHeader)
            continue;
        for (Element &e : banda.elements)
            e.rect.translate(0, 6);
        banda.elements.prepend(negrito(0, 0, kLargura, 5, valor));
        banda.height += 6;
        return;
    }
}

Report blocos(const QString &titulo)
{
    Report r;
    r.title = titulo;
    relatorios::cabecalhoPadrao(r, kLargura);
    r.addBand(BandKind::Detail, 10, QStringLiteral("Detalhe")).keepTogether = true;
    return r;
}

// The reference points into relatorio.bands, so fetch it again after adding or inserting a band,
// for instance through agruparPor.
Band &bloco(Report &relatorio)
{
    for (Band &banda : relatorio.bands)
        if (banda.kind == BandKind::Detail)
            return banda;
    return relatorio.addBand(BandKind::Detail, 10, QStringLiteral("Detalhe"));
}

void campo(Band &banda, double x, double y, double larguraRotulo, const QString &rotulo, double largura,
           const QString &valor, const QString &formato)
{
    banda.add(negrito(x, y, larguraRotulo, kLinha, rotulo));
    Element e = texto(x + larguraRotulo, y, largura, kLinha, valor);
    if (!formato.isEmpty())
        e.format(formato);
    banda.add(e);
}

void secao(Band &banda, double y, const QString &titulo)
{
    banda.add(negrito(0, y, 60, kLinha, titulo, 9));
    banda.add(Element::line(0, y + kLinha, kLargura, y + kLinha, 0.1));
}

// A second call lands between the first group head and the detail band, so add the outer group
// first. Without a detail band the head goes last.
void agruparPor(Report &relatorio, const QString &chave, const QString &texto)
{
    Band grupo;
    grupo.kind = BandKind::GroupHeader;
    grupo.name = QStringLiteral("Grupo");
    grupo.height = 7;
    grupo.groupKey = chave;
    grupo.add(negrito(0, 1.5, kLargura, 5, texto));
    // Group heads go before the detail band.
    int posicao = 0;
    while (posicao < relatorio.bands.size() && relatorio.bands.at(posicao).kind != BandKind::Detail)
        ++posicao;
    relatorio.bands.insert(posicao, grupo);
}

} // namespace listagens
