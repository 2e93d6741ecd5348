#include "platform/report/Barcode.h"

#include <zint.h>

namespace qel::report {

std::shared_ptr<const BarcodeShape> encodeBarcode(BarcodeType type, const QString &data, bool withText,
                                                  QString *error)
{
    const QByteArray bytes = data.trimmed().toUtf8();
    if (bytes.isEmpty()) {
        if (error)
            *error = QStringLiteral("Código de barras vazio.");
        return nullptr;
    }
    zint_symbol *symbol = ZBarcode_Create();
    switch (type) {
    case BarcodeType::Ean13: symbol->symbology = BARCODE_EANX; break;
    case BarcodeType::Code128: symbol->symbology = BARCODE_CODE128; break;
    case BarcodeType::Interleaved2of5: symbol->symbology = BARCODE_C25INTER; break;
    }
    symbol->show_hrt = withText ? 1 : 0;
    const int rc = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char *>(bytes.constData()),
                                                     int(bytes.size()), 0);
    if (rc >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromUtf8(symbol->errtxt);
        ZBarcode_Delete(symbol);
        return nullptr;
    }
    auto shape = std::make_shared<BarcodeShape>();
    shape->size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (auto *r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour <= 0) // foreground only; white rectangles are the gaps
            shape->bars.append(QRectF(r->x, r->y, r->width, r->height));
    for (auto *s = symbol->vector->strings; s; s = s->next)
        shape->labels.append({QPointF(s->x, s->y), s->fsize, s->halign,
                              QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)});
    ZBarcode_Delete(symbol);
    return shape;
}

} // namespace qel::report
