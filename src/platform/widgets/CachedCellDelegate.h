#pragma once
// Item delegate for grids repainted often (a sales counter redraws its lines
// at every scan): each cell is drawn once by the style, exactly as the
// standard delegate draws it, into an image kept by what it shows (text,
// size, colours, font, alignment, state); a repaint then copies the image
// instead of laying out and drawing the text again.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace qel {

class CachedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Key {
        QString text;
        QFont font;
        QSize size;
        qreal ratio;
        int state;
        int alignment;
        QRgb text_color;
        QRgb background;
        QRgb base;
        QRgb highlight;
        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.font, k.size.width(), k.size.height(), k.state, k.alignment,
                              k.text_color, k.background);
        }
    };

    mutable QCache<Key, QPixmap> m_cells{8 * 1024}; // KiB of images
};

} // namespace qel
