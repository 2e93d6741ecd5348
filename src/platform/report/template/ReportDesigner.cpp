#include "platform/report/template/ReportDesigner.h"

#include "platform/report/Painting.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cmath>

namespace qel::report {

namespace {

constexpr double S = ReportDesigner::kPixelsPerMm;
constexpr double kBandGap = 5; // mm between bands on the canvas, where the band's caption goes

double snap(double mm)
{
    return std::round(mm / ReportDesigner::kGrid) * ReportDesigner::kGrid;
}

int printRank(BandKind kind)
{
    switch (kind) {
    case BandKind::PageHeader: return 0;
    case BandKind::Title: return 1;
    case BandKind::ColumnHeader: return 2;
    case BandKind::GroupHeader: return 3;
    case BandKind::Detail: return 4;
    case BandKind::SubDetailHeader: return 5;
    case BandKind::SubDetail: return 6;
    case BandKind::SubDetailFooter: return 7;
    case BandKind::Child: return 7;
    case BandKind::GroupFooter: return 8;
    case BandKind::Summary: return 9;
    case BandKind::PageFooter: return 10;
    }
    return 4;
}

QString elementCaption(const Element &e)
{
    switch (e.kind) {
    case ElementKind::Text: return QStringLiteral("Texto: %1").arg(e.text.left(40));
    case ElementKind::Line: return QStringLiteral("Linha");
    case ElementKind::Box: return QStringLiteral("Caixa");
    case ElementKind::Picture: return QStringLiteral("Figura: %1").arg(e.text);
    case ElementKind::Barcode: return QStringLiteral("Código de barras: %1").arg(e.text);
    }
    return {};
}

bool isDataBand(BandKind kind)
{
    return kind == BandKind::Detail || kind == BandKind::SubDetail;
}

} // namespace

QString bandCaption(BandKind kind)
{
    switch (kind) {
    case BandKind::Title: return QStringLiteral("Título");
    case BandKind::PageHeader: return QStringLiteral("Cabeçalho de página");
    case BandKind::ColumnHeader: return QStringLiteral("Cabeçalho de coluna");
    case BandKind::GroupHeader: return QStringLiteral("Cabeçalho de grupo");
    case BandKind::Detail: return QStringLiteral("Dados");
    case BandKind::SubDetailHeader: return QStringLiteral("Cabeçalho de subdetalhe");
    case BandKind::SubDetail: return QStringLiteral("Subdetalhe");
    case BandKind::SubDetailFooter: return QStringLiteral("Rodapé de subdetalhe");
    case BandKind::GroupFooter: return QStringLiteral("Rodapé de grupo");
    case BandKind::Summary: return QStringLiteral("Sumário");
    case BandKind::PageFooter: return QStringLiteral("Rodapé de página");
    case BandKind::Child: return QStringLiteral("Filha");
    }
    return {};
}

// One undoable step: the template before and after.
class SnapshotCommand : public QUndoCommand {
public:
    SnapshotCommand(ReportDesigner *designer, Template before, Template after, const QString &text)
        : QUndoCommand(text), m_designer(designer), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void redo() override { m_designer->apply(m_after); }
    void undo() override { m_designer->apply(m_before); }

private:
    ReportDesigner *m_designer;
    Template m_before, m_after;
};

// A band on the canvas; clicking it selects the band.
class BandItem : public QGraphicsRectItem {
public:
    BandItem(ReportDesigner *designer, int band, const QRectF &rect, const QString &caption)
        : QGraphicsRectItem(rect), m_designer(designer), m_band(band), m_caption(caption)
    {
        setPen(QPen(QColor(150, 150, 150), 0, Qt::DashLine));
        setBrush(QColor(250, 250, 245));
    }
    int band() const { return m_band; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        QGraphicsRectItem::paint(painter, option, widget);
        painter->save();
        const QRectF r = rect();
        const bool selected = m_designer->selectedBand() == m_band && m_designer->selectedElement() < 0;
        painter->fillRect(QRectF(r.left(), r.top() - kBandGap * S, r.width(), kBandGap * S - 1),
                          selected ? QColor(190, 210, 240) : QColor(225, 225, 225));
        QFont f = painter->font();
        f.setPixelSize(int(3 * S));
        painter->setFont(f);
        painter->setPen(Qt::black);
        painter->drawText(QRectF(r.left() + 4, r.top() - kBandGap * S, r.width() - 8, kBandGap * S),
                          Qt::AlignVCenter | Qt::AlignLeft, m_caption);
        painter->restore();
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        m_designer->select(m_band);
        event->accept();
    }

private:
    ReportDesigner *m_designer;
    int m_band;
    QString m_caption;
};

// An object on the canvas: dragged to move, dragged by its lower-right corner to resize.
class ElementItem : public QGraphicsRectItem {
public:
    ElementItem(ReportDesigner *designer, int band, int element, const Element &e, QGraphicsItem *parent)
        : QGraphicsRectItem(parent), m_designer(designer), m_band(band), m_element(element), m_e(e)
    {
        const QRectF r = e.rect.normalized();
        setRect(0, 0, std::max(r.width(), 1.0) * S, std::max(r.height(), 1.0) * S);
        setPos(r.left() * S, r.top() * S);
        setFlag(ItemIsSelectable);
        setAcceptHoverEvents(true);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->save();
        const QRectF r = rect();
        const bool selected = m_designer->selectedBand() == m_band && m_designer->selectedElement() == m_element;
        switch (m_e.kind) {
        case ElementKind::Line: {
            painter->setPen(QPen(m_e.color, std::max(1.0, m_e.lineWidth * S)));
            const QRectF l = m_e.rect;
            painter->drawLine(QPointF((l.left() - l.normalized().left()) * S, (l.top() - l.normalized().top()) * S),
                              QPointF((l.right() - l.normalized().left()) * S, (l.bottom() - l.normalized().top()) * S));
            break;
        }
        case ElementKind::Box:
            painter->setPen(QPen(m_e.color, std::max(1.0, m_e.lineWidth * S)));
            painter->setBrush(m_e.background.isValid() ? QBrush(m_e.background) : Qt::NoBrush);
            painter->drawRect(r);
            break;
        case ElementKind::Picture:
        case ElementKind::Barcode:
            painter->fillRect(r, QColor(235, 235, 250));
            painter->setPen(Qt::darkGray);
            painter->drawText(r, Qt::AlignCenter | Qt::TextWordWrap,
                              (m_e.kind == ElementKind::Picture ? QStringLiteral("Figura\n") : QStringLiteral("Código de barras\n"))
                                  + m_e.text);
            break;
        case ElementKind::Text: {
            if (m_e.background.isValid())
                painter->fillRect(r, m_e.background);
            QFont f = toQFont(m_e.font);
            f.setPixelSize(std::max(1, int(std::round(m_e.font.pointSize * 25.4 / 72.0 * S))));
            painter->setFont(f);
            painter->setPen(m_e.color);
            int flags = m_e.align == Align::Right ? Qt::AlignRight : m_e.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            flags |= m_e.valign == VAlign::Bottom ? Qt::AlignBottom : m_e.valign == VAlign::Middle ? Qt::AlignVCenter : Qt::AlignTop;
            if (m_e.wordWrap)
                flags |= Qt::TextWordWrap;
            if (m_e.rotation != 0) {
                painter->save();
                painter->translate(QRectF(r).center());
                painter->rotate(m_e.rotation == 90 ? -90 : 90);
                painter->drawText(QRectF(-r.height() / 2.0, -r.width() / 2.0, r.height(), r.width()), flags, m_e.text);
                painter->restore();
            } else {
                painter->drawText(r, flags, m_e.text);
            }
            painter->setPen(QPen(Qt::black, 1));
            if (m_e.frame.left) painter->drawLine(r.topLeft(), r.bottomLeft());
            if (m_e.frame.top) painter->drawLine(r.topLeft(), r.topRight());
            if (m_e.frame.right) painter->drawLine(r.topRight(), r.bottomRight());
            if (m_e.frame.bottom) painter->drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        }
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(selected ? QColor(30, 90, 200) : QColor(180, 180, 180), 1, selected ? Qt::SolidLine : Qt::DotLine));
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        if (selected)
            painter->fillRect(handle(), QColor(30, 90, 200));
        painter->restore();
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        m_designer->select(m_band, m_element);
        m_resizing = handle().adjusted(-2, -2, 2, 2).contains(event->pos());
        m_pressScene = event->scenePos();
        m_startPos = pos();
        m_startSize = rect().size();
        event->accept();
    }
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        const QPointF delta = event->scenePos() - m_pressScene;
        if (m_resizing) {
            const double w = std::max(kGridPx(), std::round((m_startSize.width() + delta.x()) / kGridPx()) * kGridPx());
            const double h = std::max(kGridPx(), std::round((m_startSize.height() + delta.y()) / kGridPx()) * kGridPx());
            prepareGeometryChange();
            setRect(0, 0, w, h);
        } else {
            setPos(std::round((m_startPos.x() + delta.x()) / kGridPx()) * kGridPx(),
                   std::round((m_startPos.y() + delta.y()) / kGridPx()) * kGridPx());
        }
    }
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override
    {
        // The canvas is rebuilt by the change: leave this item's handler first.
        ReportDesigner *designer = m_designer;
        const int band = m_band, element = m_element;
        if (m_resizing && rect().size() != m_startSize) {
            const QSizeF size(rect().width() / S, rect().height() / S);
            QMetaObject::invokeMethod(designer, [=] { designer->resizeElement(band, element, size); }, Qt::QueuedConnection);
        } else if (!m_resizing && pos() != m_startPos) {
            const QPointF at(pos().x() / S, pos().y() / S);
            QMetaObject::invokeMethod(designer, [=] { designer->moveElement(band, element, at); }, Qt::QueuedConnection);
        }
        m_resizing = false;
    }

private:
    static double kGridPx() { return ReportDesigner::kGrid * S; }
    QRectF handle() const { return QRectF(rect().right() - 6, rect().bottom() - 6, 6, 6); }

    ReportDesigner *m_designer;
    int m_band, m_element;
    Element m_e;
    bool m_resizing = false;
    QPointF m_pressScene, m_startPos;
    QSizeF m_startSize;
};

ReportDesigner::ReportDesigner(const Template &model, const QString &path, const DesignOffer &offer, QWidget *parent)
    : QDialog(parent), m_model(model), m_path(path), m_offer(offer)
{
    setWindowTitle(path.isEmpty() ? QStringLiteral("Editor de Relatórios")
                                  : QStringLiteral("Editor de Relatórios - %1").arg(QFileInfo(path).fileName()));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    m_undo = new QUndoStack(this);

    auto *layout = new QVBoxLayout(this);
    auto *tools = new QToolBar(this);
    layout->addWidget(tools);

    const auto icon = [](const char *name) { return QIcon::fromTheme(QLatin1String(name)); };
    QAction *saveAction = tools->addAction(icon("document-save"), QStringLiteral("Salvar"), this, [this] { save(); });
    saveAction->setShortcut(QKeySequence::Save);
    tools->addAction(icon("document-save-as"), QStringLiteral("Salvar como..."), this, &ReportDesigner::saveAsInteractive);
    tools->addSeparator();
    QAction *undo = m_undo->createUndoAction(this, QStringLiteral("Desfazer"));
    undo->setIcon(icon("edit-undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = m_undo->createRedoAction(this, QStringLiteral("Refazer"));
    redo->setIcon(icon("edit-redo"));
    redo->setShortcut(QKeySequence::Redo);
    tools->addAction(undo);
    tools->addAction(redo);
    tools->addSeparator();

    auto *bandButton = new QToolButton(this);
    bandButton->setText(QStringLiteral("Nova banda"));
    bandButton->setIcon(icon("list-add"));
    bandButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto *bandMenu = new QMenu(bandButton);
    for (BandKind kind : {BandKind::PageHeader, BandKind::Title, BandKind::ColumnHeader, BandKind::GroupHeader,
                          BandKind::Detail, BandKind::SubDetailHeader, BandKind::SubDetail, BandKind::SubDetailFooter,
                          BandKind::GroupFooter, BandKind::Summary, BandKind::PageFooter, BandKind::Child})
        bandMenu->addAction(bandCaption(kind), this, [this, kind] { select(addBand(kind)); });
    bandButton->setMenu(bandMenu);
    tools->addWidget(bandButton);

    const auto adder = [this](ElementKind kind) {
        return [this, kind] {
            if (m_band < 0)
                msg::information(QStringLiteral("Selecione uma banda para receber o objeto."), this);
            else
                select(m_band, addElement(m_band, kind));
        };
    };
    tools->addAction(icon("insert-text"), QStringLiteral("Texto"), this, adder(ElementKind::Text));
    tools->addAction(icon("draw-line"), QStringLiteral("Linha"), this, adder(ElementKind::Line));
    tools->addAction(icon("draw-rectangle"), QStringLiteral("Caixa"), this, adder(ElementKind::Box));
    tools->addAction(icon("insert-image"), QStringLiteral("Figura"), this, adder(ElementKind::Picture));
    tools->addAction(icon("view-barcode"), QStringLiteral("Código de barras"), this, adder(ElementKind::Barcode));
    QAction *remove = tools->addAction(icon("edit-delete"), QStringLiteral("Excluir"), this, &ReportDesigner::deleteSelection);
    remove->setShortcut(QKeySequence::Delete);
    tools->addSeparator();
    tools->addAction(icon("document-properties"), QStringLiteral("Página"), this, [this] { select(-1); });
    tools->addAction(icon("document-preview"), QStringLiteral("Visualizar"), this, &ReportDesigner::showPreview);
    tools->addAction(icon("window-close"), QStringLiteral("Fechar"), this, &ReportDesigner::reject);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto *split = new QSplitter(this);
    layout->addWidget(split, 1);

    auto *left = new QSplitter(Qt::Vertical, split);
    m_tree = new QTreeWidget(left);
    m_tree->setHeaderLabel(QStringLiteral("Bandas e objetos"));
    auto *pickerBox = new QWidget(left);
    auto *pickerLayout = new QVBoxLayout(pickerBox);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    pickerLayout->addWidget(new QLabel(QStringLiteral("Campos e variáveis (duplo clique insere):"), pickerBox));
    m_picker = new QListWidget(pickerBox);
    pickerLayout->addWidget(m_picker);

    m_scene = new QGraphicsScene(this);
    m_view = new QGraphicsView(m_scene, split);
    m_view->setBackgroundBrush(QColor(128, 128, 128));
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_view->scale(1.5, 1.5);

    m_panels = new QStackedWidget(split);
    m_panels->addWidget(buildPagePanel());
    m_panels->addWidget(buildBandPanel());
    m_panels->addWidget(buildElementPanel());
    m_panels->setMinimumWidth(300);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 700, 320});

    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        select(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toInt());
    });
    connect(m_picker, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) { pickName(item->text()); });

    rebuild();
    refreshPanel();

    // Roomy where the screen allows, never beyond it (a 1366 x 768 laptop
    // keeps the window frame and the task bar in view).
    QSize size(1200, 800);
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(16, 40));
    resize(size.expandedTo(minimumSizeHint()));
}

ReportDesigner::~ReportDesigner()
{
    // The stack's commands point back here: drop them before the rest goes.
    m_undo->clear();
}

void ReportDesigner::change(const Template &next, const QString &text)
{
    if (next == m_model)
        return;
    m_undo->push(new SnapshotCommand(this, m_model, next, text));
}

void ReportDesigner::apply(const Template &model)
{
    m_model = model;
    if (m_band >= m_model.report.bands.size())
        m_band = int(m_model.report.bands.size()) - 1;
    if (m_band < 0 || m_element >= m_model.report.bands.at(m_band).elements.size())
        m_element = -1;
    rebuild();
    refreshPanel();
}

double ReportDesigner::bandTop(int band) const
{
    double y = m_model.report.page.marginTop;
    for (int i = 0; i <= band && i < m_model.report.bands.size(); ++i) {
        y += kBandGap;
        if (i < band)
            y += m_model.report.bands.at(i).height;
    }
    return y;
}

void ReportDesigner::rebuild()
{
    m_scene->clear();
    const Page &page = m_model.report.page;
    const QSizeF sheet = page.size();
    const double width = sheet.width() / std::max(1, page.copiesAcross);
    const double contentWidth = width - page.marginLeft - page.marginRight;
    const double cellWidth = (contentWidth - (std::max(1, page.columns) - 1) * page.columnGap) / std::max(1, page.columns);
    double bottom = bandTop(int(m_model.report.bands.size()));
    const double height = std::max(sheet.height(), bottom + page.marginBottom);
    auto *paper = m_scene->addRect(QRectF(0, 0, sheet.width() * S, height * S), QPen(Qt::black, 0), Qt::white);
    paper->setZValue(-2);
    // Margins and the grid, lightly.
    QPen marginPen(QColor(200, 200, 255), 0, Qt::DashLine);
    m_scene->addRect(QRectF(page.marginLeft * S, page.marginTop * S, contentWidth * S,
                            (sheet.height() - page.marginTop - page.marginBottom) * S), marginPen)->setZValue(-1);

    for (int b = 0; b < m_model.report.bands.size(); ++b) {
        const Band &band = m_model.report.bands.at(b);
        QString caption = bandCaption(band.kind);
        if (!band.name.isEmpty())
            caption += QStringLiteral(" \"%1\"").arg(band.name);
        if (isDataBand(band.kind))
            caption += band.dataSource.isEmpty() ? QStringLiteral(" - sem conjunto de dados")
                                                 : QStringLiteral(" - %1").arg(band.dataSource);
        if (band.kind == BandKind::GroupHeader && !band.groupKey.isEmpty())
            caption += QStringLiteral(" - %1").arg(band.groupKey);
        const bool cell = band.kind == BandKind::Detail && page.columns > 1;
        auto *item = new BandItem(this, b, QRectF(0, 0, (cell ? cellWidth : contentWidth) * S, band.height * S), caption);
        item->setPos(page.marginLeft * S, bandTop(b) * S);
        m_scene->addItem(item);
        for (int e = 0; e < band.elements.size(); ++e)
            new ElementItem(this, b, e, band.elements.at(e), item);
    }
    m_scene->setSceneRect(QRectF(-10, -10, sheet.width() * S + 20, height * S + 20));

    m_tree->clear();
    for (int b = 0; b < m_model.report.bands.size(); ++b) {
        const Band &band = m_model.report.bands.at(b);
        QString text = bandCaption(band.kind);
        if (!band.name.isEmpty())
            text += QStringLiteral(" \"%1\"").arg(band.name);
        if (!band.dataSource.isEmpty())
            text += QStringLiteral(" [%1]").arg(band.dataSource);
        auto *bandItem = new QTreeWidgetItem(m_tree, {text});
        bandItem->setData(0, Qt::UserRole, b);
        bandItem->setData(0, Qt::UserRole + 1, -1);
        for (int e = 0; e < band.elements.size(); ++e) {
            auto *child = new QTreeWidgetItem(bandItem, {elementCaption(band.elements.at(e))});
            child->setData(0, Qt::UserRole, b);
            child->setData(0, Qt::UserRole + 1, e);
            if (b == m_band && e == m_element)
                m_tree->setCurrentItem(child);
        }
        if (b == m_band && m_element < 0)
            m_tree->setCurrentItem(bandItem);
    }
    m_tree->expandAll();
}

void ReportDesigner::select(int band, int element)
{
    if (band < 0 || band >= m_model.report.bands.size()) {
        band = -1;
        element = -1;
    } else if (element >= m_model.report.bands.at(band).elements.size()) {
        element = -1;
    }
    m_band = band;
    m_element = element;
    m_scene->update();
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == band && (*it)->data(0, Qt::UserRole + 1).toInt() == element)
            m_tree->setCurrentItem(*it);
    refreshPanel();
}

QString ReportDesigner::datasetOf(int band) const
{
    if (band < 0 || band >= m_model.report.bands.size())
        return {};
    const Band *owner = &m_model.report.bands.at(band);
    for (int depth = 0; depth < 8 && owner && !isDataBand(owner->kind) && !owner->parent.isEmpty(); ++depth) {
        const Band *next = nullptr;
        for (const Band &b : m_model.report.bands)
            if (b.name.compare(owner->parent, Qt::CaseInsensitive) == 0)
                next = &b;
        owner = next;
    }
    if (owner && owner->kind == BandKind::SubDetail)
        return owner->dataSource;
    for (const Band &b : m_model.report.bands)
        if (b.kind == BandKind::Detail)
            return b.dataSource;
    return {};
}

QStringList ReportDesigner::fieldsOf(int band) const
{
    const QString dataset = datasetOf(band);
    for (const DesignOffer::Dataset &d : m_offer.datasets)
        if (d.name.compare(dataset, Qt::CaseInsensitive) == 0)
            return d.fields;
    return {};
}

QStringList ReportDesigner::pickerNames(int band) const
{
    QStringList names = fieldsOf(band);
    QStringList variables = m_offer.variables;
    for (const TemplateVariable &v : m_model.variables)
        if (!variables.contains(v.name, Qt::CaseInsensitive))
            variables << v.name;
    for (const Aggregate &a : m_model.report.aggregates)
        variables << a.name;
    names += variables;
    names << QStringLiteral("Page") << QStringLiteral("Pages") << QStringLiteral("Date") << QStringLiteral("Time");
    return names;
}

void ReportDesigner::pickName(const QString &name)
{
    if (m_band < 0)
        return;
    const QString reference = u'[' + name + u']';
    if (m_element >= 0 && m_model.report.bands.at(m_band).elements.at(m_element).kind == ElementKind::Text) {
        Element e = m_model.report.bands.at(m_band).elements.at(m_element);
        e.text += reference;
        setElement(m_band, m_element, e);
        return;
    }
    // A new text after the band's last object, on the same line when it fits.
    const Band &band = m_model.report.bands.at(m_band);
    double x = 0;
    for (const Element &e : band.elements)
        x = std::max(x, e.rect.right());
    select(m_band, addField(m_band, name, QPointF(snap(x + (band.elements.isEmpty() ? 0 : 1)), 0)));
}

int ReportDesigner::addBand(BandKind kind, double height)
{
    Template next = m_model;
    auto &bands = next.report.bands;
    Band band;
    band.kind = kind;
    band.height = height;
    if (kind == BandKind::SubDetail || kind == BandKind::Detail) {
        for (int n = 1;; ++n) {
            const QString name = QStringLiteral("Dados%1").arg(n);
            bool used = false;
            for (const Band &b : bands)
                used = used || b.name.compare(name, Qt::CaseInsensitive) == 0;
            if (!used) {
                band.name = name;
                break;
            }
        }
    }
    if (kind == BandKind::GroupHeader || kind == BandKind::GroupFooter) {
        int level = 0;
        for (const Band &b : bands)
            if (b.kind == kind)
                level = std::max(level, b.groupLevel + 1);
        band.groupLevel = level;
    }
    if (m_band >= 0 && (kind == BandKind::Child || kind == BandKind::SubDetailHeader || kind == BandKind::SubDetailFooter))
        band.parent = m_model.report.bands.at(m_band).name;
    qsizetype at = bands.size();
    for (qsizetype i = 0; i < bands.size(); ++i)
        if (printRank(bands.at(i).kind) > printRank(kind)) {
            at = i;
            break;
        }
    bands.insert(at, band);
    change(next, QStringLiteral("Nova banda"));
    return int(at);
}

void ReportDesigner::bindBand(int band, const QString &dataset)
{
    if (band < 0 || band >= m_model.report.bands.size())
        return;
    Band b = m_model.report.bands.at(band);
    b.dataSource = dataset;
    setBand(band, b);
}

int ReportDesigner::addElement(int band, ElementKind kind, QPointF topLeft)
{
    if (band < 0 || band >= m_model.report.bands.size())
        return -1;
    Template next = m_model;
    Band &b = next.report.bands[band];
    const double x = snap(topLeft.x()), y = snap(topLeft.y());
    Element e;
    switch (kind) {
    case ElementKind::Text: e = Element::textAt(x, y, 40, 5, QStringLiteral("Texto")); break;
    case ElementKind::Line: e = Element::line(x, y, x + 50, y); break;
    case ElementKind::Box: e = Element::box(x, y, 50, std::max(5.0, b.height - y)); break;
    case ElementKind::Picture: e = Element::picture(x, y, 30, std::max(5.0, std::min(20.0, b.height - y)), QString()); break;
    case ElementKind::Barcode:
        e = Element::barcodeAt(x, y, 50, std::max(5.0, std::min(12.0, b.height - y)), BarcodeType::Code128, QString());
        break;
    }
    e.font = Template::defaultFont();
    b.elements.append(e);
    change(next, QStringLiteral("Novo objeto"));
    return int(m_model.report.bands.at(band).elements.size()) - 1;
}

int ReportDesigner::addField(int band, const QString &name, QPointF topLeft)
{
    if (band < 0 || band >= m_model.report.bands.size())
        return -1;
    Template next = m_model;
    Element e = Element::textAt(snap(topLeft.x()), snap(topLeft.y()), 30, 5, u'[' + name + u']');
    e.font = Template::defaultFont();
    next.report.bands[band].elements.append(e);
    change(next, QStringLiteral("Novo campo"));
    return int(m_model.report.bands.at(band).elements.size()) - 1;
}

void ReportDesigner::moveElement(int band, int element, QPointF topLeft)
{
    if (band < 0 || band >= m_model.report.bands.size() || element < 0
        || element >= m_model.report.bands.at(band).elements.size())
        return;
    Element e = m_model.report.bands.at(band).elements.at(element);
    const QPointF target(snap(topLeft.x()), snap(topLeft.y()));
    const QRectF normal = e.rect.normalized();
    e.rect.translate(target - normal.topLeft());
    Template next = m_model;
    next.report.bands[band].elements[element] = e;
    change(next, QStringLiteral("Mover objeto"));
}

void ReportDesigner::resizeElement(int band, int element, QSizeF size)
{
    if (band < 0 || band >= m_model.report.bands.size() || element < 0
        || element >= m_model.report.bands.at(band).elements.size())
        return;
    Element e = m_model.report.bands.at(band).elements.at(element);
    e.rect.setSize(QSizeF(std::max(kGrid, snap(size.width())), std::max(e.kind == ElementKind::Line ? 0.0 : kGrid, snap(size.height()))));
    Template next = m_model;
    next.report.bands[band].elements[element] = e;
    change(next, QStringLiteral("Redimensionar objeto"));
}

void ReportDesigner::setElement(int band, int element, const Element &value)
{
    if (band < 0 || band >= m_model.report.bands.size() || element < 0
        || element >= m_model.report.bands.at(band).elements.size())
        return;
    Template next = m_model;
    next.report.bands[band].elements[element] = value;
    change(next, QStringLiteral("Alterar objeto"));
}

void ReportDesigner::setBand(int band, const Band &value)
{
    if (band < 0 || band >= m_model.report.bands.size())
        return;
    Template next = m_model;
    next.report.bands[band] = value;
    change(next, QStringLiteral("Alterar banda"));
}

void ReportDesigner::deleteElement(int band, int element)
{
    if (band < 0 || band >= m_model.report.bands.size() || element < 0
        || element >= m_model.report.bands.at(band).elements.size())
        return;
    Template next = m_model;
    next.report.bands[band].elements.removeAt(element);
    m_element = -1;
    change(next, QStringLiteral("Excluir objeto"));
}

void ReportDesigner::deleteBand(int band)
{
    if (band < 0 || band >= m_model.report.bands.size())
        return;
    Template next = m_model;
    next.report.bands.removeAt(band);
    m_band = -1;
    m_element = -1;
    change(next, QStringLiteral("Excluir banda"));
}

void ReportDesigner::deleteSelection()
{
    if (m_element >= 0)
        deleteElement(m_band, m_element);
    else if (m_band >= 0)
        deleteBand(m_band);
}

void ReportDesigner::setPage(const Page &page, const QString &title)
{
    Template next = m_model;
    next.report.page = page;
    next.report.title = title;
    change(next, QStringLiteral("Configurar página"));
}

bool ReportDesigner::save()
{
    if (m_path.isEmpty()) {
        saveAsInteractive();
        return m_saved && m_undo->isClean();
    }
    return saveAs(m_path);
}

bool ReportDesigner::saveAs(const QString &path)
{
    const QString error = saveTemplate(m_model, path);
    if (!error.isEmpty()) {
        msg::error(error, this);
        return false;
    }
    m_path = path;
    m_saved = true;
    m_undo->setClean();
    setWindowTitle(QStringLiteral("Editor de Relatórios - %1").arg(QFileInfo(path).fileName()));
    return true;
}

void ReportDesigner::saveAsInteractive()
{
    const QString folder = m_offer.saveAsFolder.isEmpty() ? QFileInfo(m_path).absolutePath() : m_offer.saveAsFolder;
    const QString name = m_offer.expectedName.isEmpty() ? QFileInfo(m_path).fileName() : m_offer.expectedName;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar modelo como"), QDir(folder).filePath(name),
                                                      QStringLiteral("Modelos de relatório (*.fr3);;Todos os arquivos (*)"));
    if (!path.isEmpty())
        saveAs(path);
}

namespace {

// The model with made-up rows for each dataset the caller offers.
std::vector<std::unique_ptr<RowSet>> withSamples(TemplateReport &report, const Template &model,
                                                 const DesignOffer &offer)
{
    report.setModel(model);
    std::vector<std::unique_ptr<RowSet>> samples;
    for (const DesignOffer::Dataset &d : offer.datasets) {
        samples.push_back(sampleRows(d.fields));
        report.addDataset(d.name, samples.back().get());
    }
    return samples;
}

} // namespace

PageList ReportDesigner::previewPages() const
{
    TemplateReport report(m_model);
    const auto samples = withSamples(report, m_model, m_offer);
    return report.pages();
}

void ReportDesigner::showPreview()
{
    TemplateReport report(m_model);
    const auto samples = withSamples(report, m_model, m_offer);
    report.show(this);
}

void ReportDesigner::reject()
{
    // A save that failed (its message was shown) or was cancelled keeps the
    // designer open with the work.
    if (!m_undo->isClean() && msg::question(QStringLiteral("Deseja salvar as alterações do modelo?"), this) && !save())
        return;
    QDialog::reject();
}

// ---- Property panels --------------------------------------------------------

namespace {

QDoubleSpinBox *millimetres(QWidget *parent, double maximum = 2000)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(-maximum, maximum);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

QWidget *ReportDesigner::buildElementPanel()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    form->addRow(new QLabel(QStringLiteral("<b>Objeto</b>"), panel));
    m_e.text = new QLineEdit(panel);
    m_e.text->setToolTip(QStringLiteral("Texto com [CAMPO], [Variavel] ou [expressão|formato]"));
    form->addRow(QStringLiteral("Texto ou expressão:"), m_e.text);
    m_e.format = new QLineEdit(panel);
    m_e.format->setPlaceholderText(QStringLiteral("#,0.00"));
    form->addRow(QStringLiteral("Formato:"), m_e.format);
    m_e.font = new QFontComboBox(panel);
    form->addRow(QStringLiteral("Fonte:"), m_e.font);
    m_e.size = new QDoubleSpinBox(panel);
    m_e.size->setRange(4, 96);
    m_e.size->setDecimals(1);
    m_e.size->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Tamanho:"), m_e.size);
    auto *styles = new QHBoxLayout;
    m_e.bold = new QCheckBox(QStringLiteral("Negrito"), panel);
    m_e.italic = new QCheckBox(QStringLiteral("Itálico"), panel);
    m_e.underline = new QCheckBox(QStringLiteral("Sublinhado"), panel);
    styles->addWidget(m_e.bold);
    styles->addWidget(m_e.italic);
    styles->addWidget(m_e.underline);
    form->addRow(styles);
    m_e.align = new QComboBox(panel);
    m_e.align->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    form->addRow(QStringLiteral("Alinhamento:"), m_e.align);
    m_e.valign = new QComboBox(panel);
    m_e.valign->addItems({QStringLiteral("Topo"), QStringLiteral("Meio"), QStringLiteral("Base")});
    form->addRow(QStringLiteral("Vertical:"), m_e.valign);
    m_e.rotation = new QComboBox(panel);
    m_e.rotation->setObjectName(QStringLiteral("cmbRotacao"));
    m_e.rotation->addItems({QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("270°")});
    form->addRow(QStringLiteral("Rotação:"), m_e.rotation);
    auto *frame = new QHBoxLayout;
    m_e.left = new QCheckBox(QStringLiteral("Esq."), panel);
    m_e.top = new QCheckBox(QStringLiteral("Topo"), panel);
    m_e.right = new QCheckBox(QStringLiteral("Dir."), panel);
    m_e.bottom = new QCheckBox(QStringLiteral("Base"), panel);
    for (QCheckBox *c : {m_e.left, m_e.top, m_e.right, m_e.bottom})
        frame->addWidget(c);
    form->addRow(QStringLiteral("Moldura:"), frame);
    m_e.wrap = new QCheckBox(QStringLiteral("Quebrar linhas"), panel);
    m_e.stretch = new QCheckBox(QStringLiteral("Esticar (a banda cresce com o texto)"), panel);
    form->addRow(m_e.wrap);
    form->addRow(m_e.stretch);
    m_e.x = millimetres(panel);
    m_e.y = millimetres(panel);
    m_e.w = millimetres(panel);
    m_e.h = millimetres(panel);
    form->addRow(QStringLiteral("Esquerda:"), m_e.x);
    form->addRow(QStringLiteral("Topo:"), m_e.y);
    form->addRow(QStringLiteral("Largura:"), m_e.w);
    form->addRow(QStringLiteral("Altura:"), m_e.h);
    m_e.lineWidth = millimetres(panel, 10);
    m_e.lineWidth->setDecimals(2);
    m_e.lineWidth->setSingleStep(0.1);
    form->addRow(QStringLiteral("Espessura:"), m_e.lineWidth);
    m_e.barcode = new QComboBox(panel);
    m_e.barcode->addItems({QStringLiteral("EAN-13"), QStringLiteral("Code 128"), QStringLiteral("2 de 5 intercalado")});
    form->addRow(QStringLiteral("Código de barras:"), m_e.barcode);
    m_e.printWhen = new QLineEdit(panel);
    m_e.printWhen->setPlaceholderText(QStringLiteral("[VALOR > 0]"));
    form->addRow(QStringLiteral("Imprimir quando:"), m_e.printWhen);

    const auto apply = [this] { applyElementPanel(); };
    for (QLineEdit *edit : {m_e.text, m_e.format, m_e.printWhen})
        connect(edit, &QLineEdit::editingFinished, this, apply);
    connect(m_e.font, &QFontComboBox::currentFontChanged, this, apply);
    for (QDoubleSpinBox *box : {m_e.size, m_e.x, m_e.y, m_e.w, m_e.h, m_e.lineWidth})
        connect(box, &QDoubleSpinBox::valueChanged, this, apply);
    for (QCheckBox *box : {m_e.bold, m_e.italic, m_e.underline, m_e.left, m_e.top, m_e.right, m_e.bottom, m_e.wrap, m_e.stretch})
        connect(box, &QCheckBox::toggled, this, apply);
    for (QComboBox *box : {m_e.align, m_e.valign, m_e.barcode, m_e.rotation})
        connect(box, &QComboBox::currentIndexChanged, this, apply);
    return panel;
}

QWidget *ReportDesigner::buildBandPanel()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    form->addRow(new QLabel(QStringLiteral("<b>Banda</b>"), panel));
    m_b.name = new QLineEdit(panel);
    form->addRow(QStringLiteral("Nome:"), m_b.name);
    m_b.height = millimetres(panel);
    m_b.height->setMinimum(0);
    form->addRow(QStringLiteral("Altura:"), m_b.height);
    m_b.dataset = new QComboBox(panel);
    form->addRow(QStringLiteral("Conjunto de dados:"), m_b.dataset);
    m_b.groupKey = new QLineEdit(panel);
    m_b.groupKey->setPlaceholderText(QStringLiteral("[COD_GRUPO]"));
    form->addRow(QStringLiteral("Condição do grupo:"), m_b.groupKey);
    m_b.level = new QSpinBox(panel);
    m_b.level->setRange(0, 9);
    form->addRow(QStringLiteral("Nível do grupo:"), m_b.level);
    m_b.parent = new QLineEdit(panel);
    form->addRow(QStringLiteral("Banda dona:"), m_b.parent);
    m_b.masterField = new QLineEdit(panel);
    form->addRow(QStringLiteral("Campo do mestre:"), m_b.masterField);
    m_b.detailField = new QLineEdit(panel);
    form->addRow(QStringLiteral("Campo do detalhe:"), m_b.detailField);
    m_b.keepTogether = new QCheckBox(QStringLiteral("Manter junto na página"), panel);
    m_b.newPage = new QCheckBox(QStringLiteral("Cada grupo em nova página"), panel);
    m_b.atBottom = new QCheckBox(QStringLiteral("No pé da última página"), panel);
    form->addRow(m_b.keepTogether);
    form->addRow(m_b.newPage);
    form->addRow(m_b.atBottom);
    m_b.printWhen = new QLineEdit(panel);
    form->addRow(QStringLiteral("Imprimir quando:"), m_b.printWhen);

    const auto apply = [this] { applyBandPanel(); };
    for (QLineEdit *edit : {m_b.name, m_b.groupKey, m_b.parent, m_b.masterField, m_b.detailField, m_b.printWhen})
        connect(edit, &QLineEdit::editingFinished, this, apply);
    connect(m_b.height, &QDoubleSpinBox::valueChanged, this, apply);
    connect(m_b.level, &QSpinBox::valueChanged, this, apply);
    connect(m_b.dataset, &QComboBox::currentIndexChanged, this, apply);
    for (QCheckBox *box : {m_b.keepTogether, m_b.newPage, m_b.atBottom})
        connect(box, &QCheckBox::toggled, this, apply);
    return panel;
}

QWidget *ReportDesigner::buildPagePanel()
{
    auto *panel = new QWidget(this);
    auto *form = new QFormLayout(panel);
    form->addRow(new QLabel(QStringLiteral("<b>Página</b>"), panel));
    m_p.title = new QLineEdit(panel);
    form->addRow(QStringLiteral("Título do relatório:"), m_p.title);
    m_p.paper = new QComboBox(panel);
    m_p.paper->addItems({QStringLiteral("A4"), QStringLiteral("Carta"), QStringLiteral("Personalizado")});
    form->addRow(QStringLiteral("Papel:"), m_p.paper);
    // Within what a template file may hold (Template.h), so a saved page loads back.
    m_p.width = millimetres(panel);
    m_p.width->setMinimum(1);
    m_p.height = millimetres(panel);
    m_p.height->setMinimum(1);
    form->addRow(QStringLiteral("Largura:"), m_p.width);
    form->addRow(QStringLiteral("Altura:"), m_p.height);
    m_p.landscape = new QCheckBox(QStringLiteral("Paisagem"), panel);
    form->addRow(m_p.landscape);
    m_p.left = millimetres(panel);
    m_p.top = millimetres(panel);
    m_p.right = millimetres(panel);
    m_p.bottom = millimetres(panel);
    form->addRow(QStringLiteral("Margem esquerda:"), m_p.left);
    form->addRow(QStringLiteral("Margem superior:"), m_p.top);
    form->addRow(QStringLiteral("Margem direita:"), m_p.right);
    form->addRow(QStringLiteral("Margem inferior:"), m_p.bottom);
    for (QDoubleSpinBox *margin : {m_p.left, m_p.top, m_p.right, m_p.bottom})
        margin->setMinimum(0);
    m_p.columns = new QSpinBox(panel);
    m_p.columns->setRange(1, 20);
    form->addRow(QStringLiteral("Colunas:"), m_p.columns);
    m_p.gap = millimetres(panel);
    m_p.gap->setMinimum(0);
    form->addRow(QStringLiteral("Espaço entre colunas:"), m_p.gap);

    const auto apply = [this] { applyPagePanel(); };
    connect(m_p.title, &QLineEdit::editingFinished, this, apply);
    connect(m_p.paper, &QComboBox::currentIndexChanged, this, apply);
    for (QDoubleSpinBox *box : {m_p.width, m_p.height, m_p.left, m_p.top, m_p.right, m_p.bottom, m_p.gap})
        connect(box, &QDoubleSpinBox::valueChanged, this, apply);
    connect(m_p.landscape, &QCheckBox::toggled, this, apply);
    connect(m_p.columns, &QSpinBox::valueChanged, this, apply);
    return panel;
}

void ReportDesigner::refreshPanel()
{
    m_updating = true;
    m_picker->clear();
    m_picker->addItems(pickerNames(m_band));
    if (m_band >= 0 && m_element >= 0) {
        const Element &e = m_model.report.bands.at(m_band).elements.at(m_element);
        m_panels->setCurrentIndex(2);
        m_e.text->setText(e.text);
        m_e.format->setText(e.displayFormat);
        m_e.font->setCurrentFont(QFont(e.font.family));
        m_shownFamily = m_e.font->currentFont().family();
        m_e.size->setValue(e.font.pointSize);
        m_e.bold->setChecked(e.font.bold);
        m_e.italic->setChecked(e.font.italic);
        m_e.underline->setChecked(e.font.underline);
        m_e.align->setCurrentIndex(int(e.align));
        m_e.valign->setCurrentIndex(int(e.valign));
        m_e.left->setChecked(e.frame.left);
        m_e.top->setChecked(e.frame.top);
        m_e.right->setChecked(e.frame.right);
        m_e.bottom->setChecked(e.frame.bottom);
        m_e.wrap->setChecked(e.wordWrap);
        m_e.rotation->setCurrentIndex(e.rotation == 90 ? 1 : e.rotation == 270 ? 2 : 0);
        m_e.stretch->setChecked(e.stretch);
        m_e.x->setValue(e.rect.x());
        m_e.y->setValue(e.rect.y());
        m_e.w->setValue(e.rect.width());
        m_e.h->setValue(e.rect.height());
        m_e.lineWidth->setValue(e.lineWidth);
        m_e.barcode->setCurrentIndex(int(e.barcode));
        m_e.printWhen->setText(e.printWhen);
    } else if (m_band >= 0) {
        const Band &b = m_model.report.bands.at(m_band);
        m_panels->setCurrentIndex(1);
        m_b.name->setText(b.name);
        m_b.height->setValue(b.height);
        m_b.dataset->clear();
        m_b.dataset->addItem(QString());
        for (const DesignOffer::Dataset &d : m_offer.datasets)
            m_b.dataset->addItem(d.name);
        if (!b.dataSource.isEmpty() && m_b.dataset->findText(b.dataSource, Qt::MatchFixedString) < 0)
            m_b.dataset->addItem(b.dataSource);
        m_b.dataset->setCurrentIndex(std::max(0, m_b.dataset->findText(b.dataSource, Qt::MatchFixedString)));
        m_b.dataset->setEnabled(isDataBand(b.kind));
        m_b.groupKey->setText(b.groupKey);
        m_b.groupKey->setEnabled(b.kind == BandKind::GroupHeader);
        m_b.level->setValue(b.groupLevel);
        m_b.parent->setText(b.parent);
        m_b.masterField->setText(b.masterField);
        m_b.detailField->setText(b.detailField);
        m_b.keepTogether->setChecked(b.keepTogether);
        m_b.newPage->setChecked(b.newPageBefore);
        m_b.atBottom->setChecked(b.atBottom);
        m_b.printWhen->setText(b.printWhen);
    } else {
        const Page &p = m_model.report.page;
        m_panels->setCurrentIndex(0);
        m_p.title->setText(m_model.report.title);
        m_p.paper->setCurrentIndex(int(p.paper));
        m_p.width->setValue(p.width);
        m_p.height->setValue(p.height);
        m_p.width->setEnabled(p.paper == PaperSize::Custom);
        m_p.height->setEnabled(p.paper == PaperSize::Custom);
        m_p.landscape->setChecked(p.landscape);
        m_p.left->setValue(p.marginLeft);
        m_p.top->setValue(p.marginTop);
        m_p.right->setValue(p.marginRight);
        m_p.bottom->setValue(p.marginBottom);
        m_p.columns->setValue(p.columns);
        m_p.gap->setValue(p.columnGap);
    }
    m_updating = false;
}

void ReportDesigner::applyElementPanel()
{
    if (m_updating || m_band < 0 || m_element < 0)
        return;
    Element e = m_model.report.bands.at(m_band).elements.at(m_element);
    e.text = m_e.text->text();
    e.displayFormat = m_e.format->text();
    if (m_e.font->currentFont().family() != m_shownFamily) // an uninstalled family shows as its stand-in
        e.font.family = m_e.font->currentFont().family();
    e.font.pointSize = m_e.size->value();
    e.font.bold = m_e.bold->isChecked();
    e.font.italic = m_e.italic->isChecked();
    e.font.underline = m_e.underline->isChecked();
    e.align = Align(m_e.align->currentIndex());
    e.valign = VAlign(m_e.valign->currentIndex());
    e.frame.left = m_e.left->isChecked();
    e.frame.top = m_e.top->isChecked();
    e.frame.right = m_e.right->isChecked();
    e.frame.bottom = m_e.bottom->isChecked();
    e.wordWrap = m_e.wrap->isChecked();
    e.rotation = m_e.rotation->currentIndex() == 1 ? 90 : m_e.rotation->currentIndex() == 2 ? 270 : 0;
    e.stretch = m_e.stretch->isChecked();
    const QRectF rect(m_e.x->value(), m_e.y->value(), m_e.w->value(), m_e.h->value());
    if (std::abs(rect.x() - e.rect.x()) > 0.05 || std::abs(rect.y() - e.rect.y()) > 0.05
        || std::abs(rect.width() - e.rect.width()) > 0.05 || std::abs(rect.height() - e.rect.height()) > 0.05)
        e.rect = rect;
    if (std::abs(m_e.lineWidth->value() - e.lineWidth) > 0.005)
        e.lineWidth = m_e.lineWidth->value();
    e.barcode = BarcodeType(m_e.barcode->currentIndex());
    e.printWhen = m_e.printWhen->text();
    setElement(m_band, m_element, e);
}

void ReportDesigner::applyBandPanel()
{
    if (m_updating || m_band < 0)
        return;
    Band b = m_model.report.bands.at(m_band);
    b.name = m_b.name->text().trimmed();
    if (std::abs(m_b.height->value() - b.height) > 0.05)
        b.height = m_b.height->value();
    if (isDataBand(b.kind))
        b.dataSource = m_b.dataset->currentText();
    b.groupKey = m_b.groupKey->text();
    b.groupLevel = m_b.level->value();
    b.parent = m_b.parent->text().trimmed();
    b.masterField = m_b.masterField->text().trimmed();
    b.detailField = m_b.detailField->text().trimmed();
    b.keepTogether = m_b.keepTogether->isChecked();
    b.newPageBefore = m_b.newPage->isChecked();
    b.atBottom = m_b.atBottom->isChecked();
    b.printWhen = m_b.printWhen->text();
    setBand(m_band, b);
}

void ReportDesigner::applyPagePanel()
{
    if (m_updating)
        return;
    Page p = m_model.report.page;
    p.paper = PaperSize(m_p.paper->currentIndex());
    if (p.paper == PaperSize::Custom) {
        if (std::abs(m_p.width->value() - p.width) > 0.05)
            p.width = m_p.width->value();
        if (std::abs(m_p.height->value() - p.height) > 0.05)
            p.height = m_p.height->value();
    }
    p.landscape = m_p.landscape->isChecked();
    const auto take = [](double &field, QDoubleSpinBox *box) {
        if (std::abs(box->value() - field) > 0.05)
            field = box->value();
    };
    take(p.marginLeft, m_p.left);
    take(p.marginTop, m_p.top);
    take(p.marginRight, m_p.right);
    take(p.marginBottom, m_p.bottom);
    take(p.columnGap, m_p.gap);
    p.columns = m_p.columns->value();
    setPage(p, m_p.title->text());
}

bool design(TemplateReport &report, QWidget *parent, const DesignOffer &offer)
{
    DesignOffer full = offer;
    for (const QString &name : report.datasetNames()) {
        bool known = false;
        for (const DesignOffer::Dataset &d : full.datasets)
            known = known || d.name.compare(name, Qt::CaseInsensitive) == 0;
        if (const DataSource *rows = report.dataset(name); !known && rows)
            full.datasets.append({name, rows->fieldNames()});
    }
    ReportDesigner designer(report.model(), report.path(), full, parent);
    designer.exec();
    if (!designer.saved())
        return false;
    report.adoptSaved(designer.model(), designer.path());
    return true;
}

void showOfferingEdit(TemplateReport &report, QWidget *parent, const DesignOffer &offer)
{
    report.showMessage(parent);
    while (report.previewOfferingEdit(parent))
        design(report, parent, offer);
}

} // namespace qel::report
