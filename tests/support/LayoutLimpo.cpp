#include "support/LayoutLimpo.h"

#include "platform/report/Painting.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>

using namespace qel::report;

namespace testkit {

QStringList falhasDeLayout(const PageList &pages, const QString &nome)
{
    QStringList faults;
    const auto quoted = [](const Primitive &p) { return u'"' + p.text + u'"'; };
    for (const RenderedPage &page : pages.pages) {
        const QImage image = pageImage(page, 100);
        if (image.isNull())
            faults << QStringLiteral("page %1 could not be painted").arg(page.number);
        else
            image.save(QDir(testenv::processTempDir()).filePath(QStringLiteral("%1-%2.png").arg(nome).arg(page.number)));
        for (const PlacedBand &band : page.bands) {
            QList<const Primitive *> texts;
            QList<QRectF> frames;
            for (const Primitive &item : band.items) {
                if (item.kind == PrimitiveKind::Text && !item.text.trimmed().isEmpty())
                    texts << &item;
                if (item.kind == PrimitiveKind::Box)
                    frames << item.rect;
            }
            const QRectF bandArea = band.rect.adjusted(-0.05, -0.05, 0.05, 0.05);
            for (qsizetype i = 0; i < texts.size(); ++i) {
                const Primitive &a = *texts.at(i);
                const double width = textWidth(a.font, a.text);
                // A turned text runs along its box's height.
                const bool turned = a.rotation != 0;
                const double along = turned ? a.rect.height() : a.rect.width();
                const double across = turned ? a.rect.width() : a.rect.height();
                if (!a.wordWrap && width > along + 0.05)
                    faults << QStringLiteral("%1 is %2 mm wide in a box of %3 mm").arg(quoted(a)).arg(width, 0, 'f', 1)
                                  .arg(along, 0, 'f', 1);
                if (turned && !a.wordWrap && textHeight(a.font, a.text, along, false) > across + 0.05)
                    faults << QStringLiteral("%1 is taller than its turned box of %2 mm").arg(quoted(a))
                                  .arg(across, 0, 'f', 1);
                if (a.wordWrap && textHeight(a.font, a.text, along, true) > across + 0.05)
                    faults << QStringLiteral("%1 does not fit its box of %2 x %3 mm").arg(quoted(a))
                                  .arg(along, 0, 'f', 1).arg(across, 0, 'f', 1);
                if (!bandArea.contains(a.rect))
                    faults << QStringLiteral("%1 leaves its band").arg(quoted(a));
                for (const QRectF &frame : frames) {
                    const QRectF both = a.rect.intersected(frame);
                    if (both.width() > 0.05 && both.height() > 0.05
                        && !frame.adjusted(-0.05, -0.05, 0.05, 0.05).contains(a.rect))
                        faults << QStringLiteral("%1 crosses the frame of a box").arg(quoted(a));
                }
                for (qsizetype j = i + 1; j < texts.size(); ++j) {
                    const QRectF both = a.rect.intersected(texts.at(j)->rect);
                    if (both.width() > 0.05 && both.height() > 0.05)
                        faults << QStringLiteral("%1 overlaps %2").arg(quoted(a), quoted(*texts.at(j)));
                }
            }
        }
    }
    faults.removeDuplicates();
    return faults;
}

} // namespace testkit
