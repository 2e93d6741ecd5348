#include "platform/report/Painting.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <cmath>

namespace qel::report {

namespace {

constexpr double kMeasureDpi = 600;
constexpr double kMmPerInch = 25.4;

// Text is measured on one fixed high-resolution device, so that the layout
// does not depend on the screen the report happens to be built on.
const QImage &measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = int(std::lround(kMeasureDpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

int textFlags(Align align, VAlign valign, bool wordWrap)
{
    int flags = wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    switch (align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    }
    switch (valign) {
    case VAlign::Top: flags |= Qt::AlignTop; break;
    case VAlign::Middle: flags |= Qt::AlignVCenter; break;
    case VAlign::Bottom: flags |= Qt::AlignBottom; break;
    }
    return flags;
}

QPen penOf(const QColor &color, double widthMm, double dotsPerMm)
{
    QPen pen(color);
    pen.setWidthF(std::max(1.0, widthMm * dotsPerMm));
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void paintBarcode(QPainter &painter, const BarcodeShape &shape, const QRectF &target)
{
    if (shape.size.width() <= 0 || shape.size.height() <= 0)
        return;
    const double sx = target.width() / shape.size.width();
    const double sy = target.height() / shape.size.height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : shape.bars)
        painter.drawRect(QRectF(target.left() + bar.left() * sx, target.top() + bar.top() * sy,
                                bar.width() * sx, bar.height() * sy));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    for (const auto &label : shape.labels) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(std::max(1, int(std::lround(label.fontSize * sy))));
        painter.setFont(font);
        const QFontMetricsF metrics(font, painter.device());
        const double width = metrics.horizontalAdvance(label.text);
        double x = target.left() + label.position.x() * sx;
        if (label.halign == 0)
            x -= width / 2;
        else if (label.halign == 2)
            x -= width;
        painter.drawText(QPointF(x, target.top() + label.position.y() * sy), label.text);
    }
}

} // namespace

QFont toQFont(const Font &font)
{
    QFont f(font.family);
    f.setPointSizeF(font.pointSize > 0 ? font.pointSize : 9);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double textHeight(const Font &font, const QString &text, double width, bool wordWrap)
{
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    const double dotsPerMm = kMeasureDpi / kMmPerInch;
    if (!wordWrap || text.isEmpty())
        return metrics.height() / dotsPerMm;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width * dotsPerMm, 1e7),
                                               Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    return bounds.height() / dotsPerMm;
}

double textWidth(const Font &font, const QString &text)
{
    const QFontMetricsF metrics(toQFont(font), &measureDevice());
    return metrics.horizontalAdvance(text) / (kMeasureDpi / kMmPerInch);
}

void paintPage(QPainter &painter, const RenderedPage &page, double dotsPerMm, QPointF origin)
{
    const auto toDevice = [&](const QRectF &mm) {
        return QRectF(origin.x() + mm.left() * dotsPerMm, origin.y() + mm.top() * dotsPerMm,
                      mm.width() * dotsPerMm, mm.height() * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PlacedBand &band : page.bands) {
        for (const Primitive &item : band.items) {
            const QRectF r = toDevice(item.rect);
            switch (item.kind) {
            case PrimitiveKind::Text: {
                if (item.background.isValid())
                    painter.fillRect(r, item.background);
                if (!item.text.isEmpty()) {
                    painter.setFont(toQFont(item.font));
                    painter.setPen(item.color);
                    painter.drawText(r, textFlags(item.align, item.valign, item.wordWrap), item.text);
                }
                if (item.frame.any()) {
                    painter.setPen(penOf(Qt::black, item.frame.width, dotsPerMm));
                    if (item.frame.left) painter.drawLine(r.topLeft(), r.bottomLeft());
                    if (item.frame.right) painter.drawLine(r.topRight(), r.bottomRight());
                    if (item.frame.top) painter.drawLine(r.topLeft(), r.topRight());
                    if (item.frame.bottom) painter.drawLine(r.bottomLeft(), r.bottomRight());
                }
                break;
            }
            case PrimitiveKind::Line:
                painter.setPen(penOf(item.color, item.lineWidth, dotsPerMm));
                painter.drawLine(r.topLeft(), r.bottomRight());
                break;
            case PrimitiveKind::Box:
                painter.setPen(penOf(item.color, item.lineWidth, dotsPerMm));
                painter.setBrush(item.background.isValid() ? QBrush(item.background) : QBrush(Qt::NoBrush));
                painter.drawRect(r);
                painter.setBrush(Qt::NoBrush);
                break;
            case PrimitiveKind::Image: {
                QRectF target = r;
                if (item.fit == PictureFit::KeepAspect && !item.image.isNull()) {
                    QSizeF fitted = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                    target = QRectF(r.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
                }
                painter.drawImage(target, item.image);
                break;
            }
            case PrimitiveKind::Barcode:
                if (item.barcode)
                    paintBarcode(painter, *item.barcode, r);
                break;
            }
        }
    }
    painter.restore();
}

QImage pageImage(const RenderedPage &page, double dpi)
{
    const double dotsPerMm = dpi / kMmPerInch;
    QImage image(std::max(1, int(std::lround(page.size.width() * dotsPerMm))),
                 std::max(1, int(std::lround(page.size.height() * dotsPerMm))), QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, dotsPerMm);
    return image;
}

} // namespace qel::report
