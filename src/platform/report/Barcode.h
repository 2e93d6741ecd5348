#pragma once
// Bar codes through zint, kept as vector shapes so that they print sharp on
// any device.

#include "platform/report/ReportModel.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <memory>

namespace qel::report {

struct BarcodeShape {
    QSizeF size; // zint's units; drawn stretched into the element's rectangle
    QList<QRectF> bars;
    struct Label {
        QPointF position; // baseline point; halign 0 centre, 1 left, 2 right
        double fontSize = 0;
        int halign = 0;
        QString text;
    };
    QList<Label> labels;
};

// nullptr with the reason in `error` when the data does not fit the symbology
// (an EAN-13 with a wrong check digit, letters in Interleaved 2 of 5...).
std::shared_ptr<const BarcodeShape> encodeBarcode(BarcodeType type, const QString &data, bool withText,
                                                  QString *error = nullptr);

} // namespace qel::report
