#pragma once
// The end-user designer of report templates: a tree of bands and objects, a
// page canvas where objects are placed, moved and resized with the mouse on a
// millimetre grid, a property panel, a picker of the fields of the band's
// dataset and of the variables the calling form answers, page settings, a
// preview with made-up rows, undo, Save and Save As. Every change goes through
// the undo stack as a snapshot of the whole template (templates are small).
// The designer edits a TemplateReport's model; the report does not know it.

#include "platform/report/template/TemplateReport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QUndoStack;

namespace qel::report {

// What the designer offers for binding: the calling form's datasets (with
// their fields) and the names its value request answers.
struct DesignOffer {
    struct Dataset {
        QString name;
        QStringList fields;
    };
    QList<Dataset> datasets;
    QStringList variables;
    QString saveAsFolder; // where "Salvar como" starts
    QString expectedName; // the file name the program loads
};

// Opens the designer modally on the report's template, offering also the
// datasets added to the report; what the user saves becomes the report's
// model too. True when something was saved.
bool design(TemplateReport &report, QWidget *parent, const DesignOffer &offer);

// The load message (if any), then the preview offering "Editar": it closes
// the preview for the designer, and the preview comes back with what was
// saved there.
void showOfferingEdit(TemplateReport &report, QWidget *parent, const DesignOffer &offer);

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(const Template &model, const QString &path, const DesignOffer &offer, QWidget *parent = nullptr);
    ~ReportDesigner() override;

    const Template &model() const { return m_model; }
    QString path() const { return m_path; }
    bool saved() const { return m_saved; }
    QUndoStack *undoStack() const { return m_undo; }
    QGraphicsView *canvas() const { return m_view; }
    QTreeWidget *tree() const { return m_tree; }

    static constexpr double kGrid = 1.0;          // mm
    static constexpr double kPixelsPerMm = 96.0 / 25.4;

    // The operations behind the tool bar and the mouse; indices are positions
    // in the template's band list and in a band's element list.
    int addBand(BandKind kind, double height = 10);
    void bindBand(int band, const QString &dataset);
    int addElement(int band, ElementKind kind, QPointF topLeft = {});
    int addField(int band, const QString &name, QPointF topLeft = {}); // a text "[name]"
    void moveElement(int band, int element, QPointF topLeft);          // snapped to the grid
    void resizeElement(int band, int element, QSizeF size);
    void setElement(int band, int element, const Element &value);
    void setBand(int band, const Band &bandValue);
    void deleteElement(int band, int element);
    void deleteBand(int band);
    void setPage(const Page &page, const QString &title);
    void select(int band, int element = -1);
    int selectedBand() const { return m_band; }
    int selectedElement() const { return m_element; }

    QStringList fieldsOf(int band) const;  // the fields of the band's dataset
    QStringList pickerNames(int band) const; // fields, then variables and page values
    PageList previewPages() const;         // the preview's pages, with made-up rows

public slots:
    bool save();
    bool saveAs(const QString &path);
    void saveAsInteractive();
    void showPreview();
    void deleteSelection();

protected:
    void reject() override;

private:
    friend class ElementItem;
    friend class BandItem;
    friend class SnapshotCommand;

    void change(const Template &next, const QString &text);
    void apply(const Template &model); // from the undo stack
    void rebuild();
    void refreshPanel();
    void applyElementPanel();
    void applyBandPanel();
    void applyPagePanel();
    void pickName(const QString &name);
    QString datasetOf(int band) const;
    double bandTop(int band) const; // mm on the canvas
    QWidget *buildElementPanel();
    QWidget *buildBandPanel();
    QWidget *buildPagePanel();

    Template m_model;
    QString m_path;
    DesignOffer m_offer;
    bool m_saved = false;
    int m_band = -1, m_element = -1;
    bool m_updating = false;
    QString m_shownFamily;

    QUndoStack *m_undo = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsView *m_view = nullptr;
    QTreeWidget *m_tree = nullptr;
    QListWidget *m_picker = nullptr;
    QStackedWidget *m_panels = nullptr;

    struct {
        QLineEdit *text, *format, *printWhen;
        QFontComboBox *font;
        QDoubleSpinBox *size, *x, *y, *w, *h, *lineWidth;
        QCheckBox *bold, *italic, *underline, *left, *top, *right, *bottom, *wrap, *stretch;
        QComboBox *align, *valign, *barcode, *rotation;
    } m_e{};
    struct {
        QLineEdit *name, *groupKey, *parent, *masterField, *detailField, *printWhen;
        QDoubleSpinBox *height;
        QComboBox *dataset;
        QSpinBox *level;
        QCheckBox *keepTogether, *newPage, *atBottom;
    } m_b{};
    struct {
        QLineEdit *title;
        QComboBox *paper;
        QDoubleSpinBox *width, *height, *left, *top, *right, *bottom, *gap;
        QCheckBox *landscape;
        QSpinBox *columns;
    } m_p{};
};

// Portuguese caption of a band kind ("Dados", "Cabeçalho de grupo"...).
QString bandCaption(BandKind kind);

} // namespace qel::report
