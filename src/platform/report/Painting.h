#pragma once
// Drawing rendered pages on any paint device (screen image, printer, PDF).

#include "platform/report/Pages.h"

#include <QFont>
#include <QPainter>

namespace qel::report {

QFont toQFont(const Font &font);

// Height in mm that a text needs at that width (one line when not wrapped).
double textHeight(const Font &font, const QString &text, double width, bool wordWrap);
double textWidth(const Font &font, const QString &text);

// Paints the page with `dotsPerMm` device pixels per millimetre, its top-left
// corner at `origin` (device pixels). Fonts follow the device's resolution,
// so an image for the screen must carry its dots-per-metre.
void paintPage(QPainter &painter, const RenderedPage &page, double dotsPerMm, QPointF origin = {});

// A page as an image at `dpi`, white background.
QImage pageImage(const RenderedPage &page, double dpi);

// Painting keeps the fonts and laid-out lines it uses. On the GUI thread they
// live as long as the application; another thread that paints creates one of
// these first, and its fonts and lines go when it is destroyed.
class PaintingThread {
public:
    PaintingThread();
    ~PaintingThread();
    PaintingThread(const PaintingThread &) = delete;
    PaintingThread &operator=(const PaintingThread &) = delete;
};

} // namespace qel::report
