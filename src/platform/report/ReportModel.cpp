#include "platform/report/ReportModel.h"

#include <QHashFunctions>

namespace qel::report {

size_t qHash(const Font &font, size_t seed)
{
    return qHashMulti(seed, font.family, font.pointSize, font.bold, font.italic, font.underline);
}

int Element::normalRotation(int degrees)
{
    const int turned = ((degrees % 360) + 360) % 360;
    return turned == 90 || turned == 270 ? turned : 0;
}

Element Element::textAt(double x, double y, double w, double h, const QString &text)
{
    Element e;
    e.kind = ElementKind::Text;
    e.rect = QRectF(x, y, w, h);
    e.text = text;
    return e;
}

Element Element::line(double x1, double y1, double x2, double y2, double width)
{
    Element e;
    e.kind = ElementKind::Line;
    e.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    e.lineWidth = width;
    return e;
}

Element Element::box(double x, double y, double w, double h, double width)
{
    Element e;
    e.kind = ElementKind::Box;
    e.rect = QRectF(x, y, w, h);
    e.lineWidth = width;
    return e;
}

Element Element::picture(double x, double y, double w, double h, const QString &source)
{
    Element e;
    e.kind = ElementKind::Picture;
    e.rect = QRectF(x, y, w, h);
    e.text = source;
    return e;
}

Element Element::barcodeAt(double x, double y, double w, double h, BarcodeType type, const QString &data)
{
    Element e;
    e.kind = ElementKind::Barcode;
    e.rect = QRectF(x, y, w, h);
    e.barcode = type;
    e.text = data;
    return e;
}

QSizeF Page::size() const
{
    QSizeF portrait;
    switch (paper) {
    case PaperSize::A4: portrait = QSizeF(210, 297); break;
    case PaperSize::Letter: portrait = QSizeF(215.9, 279.4); break;
    case PaperSize::Custom: portrait = QSizeF(width, height); break;
    }
    return landscape ? portrait.transposed() : portrait;
}

Page Page::custom(double width, double height)
{
    Page p;
    p.paper = PaperSize::Custom;
    p.width = width;
    p.height = height;
    return p;
}

Band &Report::addBand(BandKind kind, double height, const QString &name)
{
    Band band;
    band.kind = kind;
    band.height = height;
    band.name = name;
    bands.append(band);
    return bands.last();
}

Aggregate &Report::addAggregate(const QString &name, AggregateFunction function, const QString &field,
                                AggregateReset reset, int groupLevel)
{
    aggregates.append(Aggregate{name, function, field, QString(), reset, groupLevel});
    return aggregates.last();
}

} // namespace qel::report
