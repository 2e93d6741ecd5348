#include "platform/widgets/CachedCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace qel {

void CachedCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    if (opt.rect.isEmpty() || opt.features & QStyleOptionViewItem::HasDecoration
        || opt.features & QStyleOptionViewItem::HasCheckIndicator) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active)                              ? QPalette::Normal
                                                                           : QPalette::Inactive;
    const int estados = int(opt.state & (QStyle::State_Selected | QStyle::State_Enabled | QStyle::State_Active
                                         | QStyle::State_HasFocus | QStyle::State_MouseOver));
    const Key key{opt.text,
                  opt.font,
                  opt.rect.size(),
                  ratio,
                  estados,
                  int(opt.displayAlignment),
                  opt.palette.color(group, QPalette::Text).rgba(),
                  opt.backgroundBrush.style() == Qt::NoBrush ? 0u : opt.backgroundBrush.color().rgba(),
                  opt.palette.color(group, QPalette::Base).rgba(),
                  opt.palette.color(group, QPalette::Highlight).rgba()};
    if (const QPixmap *pronto = m_cells.object(key)) {
        painter->drawPixmap(opt.rect.topLeft(), *pronto);
        return;
    }
    // The view has filled its viewport with the base colour: the image starts
    // from it, so copying it is the same as drawing over it.
    auto imagem = std::make_unique<QPixmap>(opt.rect.size() * ratio);
    imagem->setDevicePixelRatio(ratio);
    imagem->fill(opt.palette.color(group, QPalette::Base));
    {
        QPainter celula(imagem.get());
        QStyleOptionViewItem local = opt;
        local.rect = QRect(QPoint(0, 0), opt.rect.size());
        style->drawControl(QStyle::CE_ItemViewItem, &local, &celula, widget);
    }
    painter->drawPixmap(opt.rect.topLeft(), *imagem);
    const int custo = qMax(1, imagem->width() * imagem->height() * 4 / 1024);
    m_cells.insert(key, imagem.release(), custo);
}

} // namespace qel
