#include "platform/report/template/TemplateReport.h"

#include "platform/report/ReportPreview.h"
#include "platform/report/template/Expression.h"
#include "platform/widgets/Messages.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace qel::report {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Everything an expression may read while the pages are laid out.
struct EvalContext {
    QList<QPair<QString, const DataSource *>> datasets;
    QString masterName;
    const DataSource *master = nullptr;
    ValueRequest request;
    QList<TemplateVariable> defaults;
    QDateTime now;

    const DataSource *dataset(const QString &name) const
    {
        for (const auto &[n, rows] : datasets)
            if (sameName(n, name))
                return rows;
        return nullptr;
    }

    std::optional<QVariant> value(const QString &name) const
    {
        if (request)
            if (auto answer = request(name))
                return answer;
        for (const TemplateVariable &v : defaults)
            if (sameName(v.name, name))
                return v.defaultValue;
        return std::nullopt;
    }
};

// Names read from one row of one dataset and from its master row; other
// datasets give their first row.
class RowScope : public ExpressionScope {
public:
    RowScope(const EvalContext &ctx, const DataSource *rows, int row, int masterRow = 0)
        : m_ctx(ctx), m_rows(rows), m_row(row), m_masterRow(masterRow)
    {
    }

    std::optional<QVariant> resolve(const QString &qualifier, const QString &name) const override
    {
        if (!qualifier.isEmpty()) {
            const DataSource *source = m_ctx.dataset(qualifier);
            if (!source)
                return std::nullopt;
            const int field = source->fieldIndex(name);
            if (field < 0)
                return std::nullopt;
            const int row = source == m_rows ? m_row : source == m_ctx.master ? m_masterRow : 0;
            return row >= 0 && row < source->rowCount() ? source->value(row, field) : QVariant();
        }
        if (m_rows) {
            const int field = m_rows->fieldIndex(name);
            if (field >= 0)
                return m_row >= 0 && m_row < m_rows->rowCount() ? m_rows->value(m_row, field) : QVariant();
        }
        if (m_ctx.master && m_ctx.master != m_rows) {
            const int field = m_ctx.master->fieldIndex(name);
            if (field >= 0)
                return m_masterRow >= 0 && m_masterRow < m_ctx.master->rowCount() ? m_ctx.master->value(m_masterRow, field)
                                                                                 : QVariant();
        }
        return m_ctx.value(name);
    }

    QVariant aggregate(DatasetAggregate function, const QString &dataset, const QString &field) const override
    {
        const DataSource *source = m_ctx.dataset(dataset);
        if (!source)
            return {};
        if (function == DatasetAggregate::Count)
            return qint64(source->rowCount());
        const int index = source->fieldIndex(field);
        if (index < 0)
            return {};
        double sum = 0, minimum = 0, maximum = 0;
        qint64 count = 0;
        for (int r = 0; r < source->rowCount(); ++r) {
            const QVariant v = source->value(r, index);
            bool ok = false;
            const double d = v.toDouble(&ok);
            if (v.isNull() || !ok)
                continue;
            minimum = count ? std::min(minimum, d) : d;
            maximum = count ? std::max(maximum, d) : d;
            sum += d;
            ++count;
        }
        switch (function) {
        case DatasetAggregate::Sum: return std::round(sum * 10000.0) / 10000.0; // amounts: four decimals
        case DatasetAggregate::Average: return count ? sum / double(count) : 0.0;
        case DatasetAggregate::Minimum: return count ? QVariant(minimum) : QVariant();
        case DatasetAggregate::Maximum: return count ? QVariant(maximum) : QVariant();
        case DatasetAggregate::Count: break;
        }
        return {};
    }

    QDateTime now() const override { return m_ctx.now; }

private:
    const EvalContext &m_ctx;
    const DataSource *m_rows;
    int m_row;
    int m_masterRow;
};

// A dataset with the row-dependent expressions of the template as extra fields.
class ComputedSource : public DataSource {
public:
    ComputedSource(std::shared_ptr<const EvalContext> ctx, const DataSource *base) : m_ctx(std::move(ctx)), m_base(base)
    {
        if (m_base)
            m_fields = m_base->fieldNames();
        m_baseCount = int(m_fields.size());
    }

    // A sub-detail linked to the master: its rows know their master row.
    void setLink(const QString &masterField, const QString &detailField)
    {
        m_masterField = masterField;
        m_detailField = detailField;
    }

    QString addColumn(const Expression &expression, int number)
    {
        const QString name = QStringLiteral("__X%1").arg(number);
        m_fields.append(name);
        m_columns.push_back(expression);
        return name;
    }

    int rowCount() const override { return m_base ? m_base->rowCount() : 0; }
    QStringList fieldNames() const override { return m_fields; }
    QVariant value(int row, int field) const override
    {
        if (field < m_baseCount)
            return m_base ? m_base->value(row, field) : QVariant();
        const size_t column = size_t(field - m_baseCount);
        if (column >= m_columns.size())
            return {};
        return m_columns.at(column).evaluate(RowScope(*m_ctx, m_base, row, masterRowOf(row)));
    }
    int fieldIndex(const QString &name) const override
    {
        if (name.startsWith(u"__X")) {
            for (int i = m_baseCount; i < m_fields.size(); ++i)
                if (m_fields.at(i) == name)
                    return i;
            return -1;
        }
        return m_base ? m_base->fieldIndex(name) : -1;
    }
    const DataSource *base() const { return m_base; }

private:
    int masterRowOf(int row) const
    {
        const DataSource *master = m_ctx->master;
        if (!master || master == m_base)
            return row;
        if (m_masterField.isEmpty() || m_detailField.isEmpty() || !m_base)
            return 0;
        if (!m_indexed) {
            const int field = master->fieldIndex(m_masterField);
            for (int r = master->rowCount() - 1; field >= 0 && r >= 0; --r)
                m_masterRows.insert(master->value(r, field).toString().trimmed(), r);
            m_indexed = true;
        }
        return m_masterRows.value(m_base->value(row, m_detailField).toString().trimmed(), -1);
    }

    QString m_masterField, m_detailField;
    mutable bool m_indexed = false;
    mutable QHash<QString, int> m_masterRows; // link key -> first master row

    std::shared_ptr<const EvalContext> m_ctx;
    const DataSource *m_base;
    QStringList m_fields;
    int m_baseCount = 0;
    std::vector<Expression> m_columns;
};

// Finds the "]" closing the bracket opened at `open`, skipping quoted text.
qsizetype closingBracket(const QString &text, qsizetype open)
{
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\'')
            quoted = !quoted;
        else if (c == u']' && !quoted)
            return i;
    }
    return -1;
}

qsizetype formatBar(const QString &inner)
{
    bool quoted = false;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner.at(i) == u'\'')
            quoted = !quoted;
        else if (inner.at(i) == u'|' && !quoted)
            return i;
    }
    return -1;
}

class Translator {
public:
    Translator(std::shared_ptr<const EvalContext> ctx, Report &report) : m_ctx(std::move(ctx)), m_report(report) {}

    // Rewrites the brackets holding expressions into references the engine
    // resolves: a computed field of the band's dataset, or a constant.
    // `firstRow`: bands printed before any row (title, page and column headers)
    // read the first row of their dataset, as a constant.
    QString translate(const QString &text, ComputedSource *rows, const QString &rowsName, bool firstRow = false)
    {
        if (!text.contains(u'['))
            return text;
        QString out;
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            if (c != u'[') {
                out += c;
                ++i;
                continue;
            }
            if (i + 1 < text.size() && text.at(i + 1) == u'[') {
                out += QStringLiteral("[[");
                i += 2;
                continue;
            }
            const qsizetype end = closingBracket(text, i);
            if (end < 0) {
                out += text.mid(i);
                break;
            }
            const QString inner = text.mid(i + 1, end - i - 1);
            i = end + 1;
            const qsizetype bar = formatBar(inner);
            const QString body = bar < 0 ? inner : inner.left(bar);
            const QString format = bar < 0 ? QString() : inner.mid(bar); // with its "|"
            const bool plain = isPlainReference(body);
            const std::optional<Expression> expression = Expression::parse(body);
            if (plain && !(firstRow && expression && rowDependent(*expression, rows, rowsName))) {
                out += u'[' + inner + u']';
                continue;
            }
            if (!expression) {
                out += QStringLiteral("[[") + inner + u']'; // not ours to run: printed as written
                continue;
            }
            QString name;
            if (!rowDependent(*expression, rows, rowsName))
                name = constant(*expression, nullptr);
            else if (firstRow)
                name = constant(*expression, rows->base());
            else
                name = rows->addColumn(*expression, ++m_count);
            out += u'[' + name + format + u']';
        }
        return out;
    }

private:
    bool rowDependent(const Expression &e, ComputedSource *rows, const QString &rowsName) const
    {
        if (!rows || !rows->base())
            return false;
        const DataSource *master = m_ctx->master;
        for (const ExpressionName &n : e.names()) {
            if (!n.qualifier.isEmpty() ? sameName(n.qualifier, rowsName) : rows->base()->fieldIndex(n.name) >= 0)
                return true;
            // A sub-detail's rows read their own master row.
            if (master && master != rows->base()
                && (!n.qualifier.isEmpty() ? sameName(n.qualifier, m_ctx->masterName) : master->fieldIndex(n.name) >= 0))
                return true;
        }
        return false;
    }

    QString constant(const Expression &e, const DataSource *rows)
    {
        const QString name = QStringLiteral("__X%1").arg(++m_count);
        m_report.variables.insert(name, e.evaluate(RowScope(*m_ctx, rows, 0)));
        return name;
    }

    std::shared_ptr<const EvalContext> m_ctx;
    Report &m_report;
    int m_count = 0;
};

} // namespace

TemplateReport::TemplateReport(Template builtIn) : m_builtIn(std::move(builtIn)), m_model(m_builtIn) {}

namespace {

// The first bracket whose expression nests beyond the parser's limit, as a
// short excerpt; "" when there is none.
QString tooDeepExpression(const Template &t)
{
    const auto scan = [](const QString &text) -> QString {
        qsizetype i = text.indexOf(u'[');
        while (i >= 0 && i < text.size()) {
            if (i + 1 < text.size() && text.at(i + 1) == u'[') {
                i = text.indexOf(u'[', i + 2);
                continue;
            }
            const qsizetype end = closingBracket(text, i);
            if (end < 0)
                return {};
            const QString inner = text.mid(i + 1, end - i - 1);
            const qsizetype bar = formatBar(inner);
            bool tooDeep = false;
            Expression::parse(bar < 0 ? inner : inner.left(bar), nullptr, &tooDeep);
            if (tooDeep)
                return text.mid(i, 40) + QStringLiteral("...");
            i = text.indexOf(u'[', end + 1);
        }
        return {};
    };
    for (const Band &band : t.report.bands) {
        for (const QString &text : {band.printWhen, band.groupKey})
            if (const QString found = scan(text); !found.isEmpty())
                return found;
        for (const Element &e : band.elements)
            for (const QString &text : {e.text, e.printWhen})
                if (const QString found = scan(text); !found.isEmpty())
                    return found;
    }
    return {};
}

} // namespace

QString TemplateReport::load(const QString &path)
{
    m_path = path;
    m_usingBuiltIn = true;
    m_model = m_builtIn;
    m_message.clear();
    const QFileInfo info(path);
    // A shop that never had the file prints the built-in layout without a
    // word; the designer saves it there when the shop edits it.
    if (path.isEmpty() || !info.exists())
        return {};
    const auto refuse = [&](const QString &reason) {
        m_message = QStringLiteral("O modelo de relatório \"%1\" não pode ser usado: %2. Será usado o modelo padrão.")
                        .arg(path, reason);
        return m_message;
    };
    if (!info.isFile())
        return refuse(QStringLiteral("não é um arquivo"));
    if (info.size() > kMaxTemplateBytes)
        return refuse(QStringLiteral("arquivo grande demais (mais de %1 MB)").arg(kMaxTemplateBytes / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_message = QStringLiteral("Não foi possível ler o modelo de relatório \"%1\": %2. Será usado o modelo padrão.")
                        .arg(path, file.errorString());
        return m_message;
    }
    const QByteArray xml = file.read(kMaxTemplateBytes + 1);
    QString error;
    if (!templateWithinLimits(xml, &error))
        return refuse(error);
    Template loaded;
    if (!templateFromXml(xml, loaded, &error)) {
        m_message = QStringLiteral("O arquivo \"%1\" não está no formato de modelo de relatório deste sistema (%2). "
                                   "Será usado o modelo padrão.")
                        .arg(path, error);
        return m_message;
    }
    if (const QString deep = tooDeepExpression(loaded); !deep.isEmpty())
        return refuse(QStringLiteral("expressão aninhada demais (mais de %1 níveis): %2").arg(Expression::kMaxDepth).arg(deep));
    m_model = std::move(loaded);
    m_usingBuiltIn = false;
    return {};
}

void TemplateReport::addDataset(const QString &name, const DataSource *rows)
{
    for (auto &entry : m_datasets)
        if (sameName(entry.first, name)) {
            entry.second = rows;
            return;
        }
    m_datasets.append({name, rows});
}

QStringList TemplateReport::datasetNames() const
{
    QStringList names;
    for (const auto &entry : m_datasets)
        names << entry.first;
    return names;
}

const DataSource *TemplateReport::dataset(const QString &name) const
{
    for (const auto &entry : m_datasets)
        if (sameName(entry.first, name))
            return entry.second;
    return nullptr;
}

std::optional<QVariant> TemplateReport::value(const QString &name) const
{
    if (m_request)
        if (auto answer = m_request(name))
            return answer;
    if (const TemplateVariable *v = m_model.variable(name))
        return v->defaultValue;
    return std::nullopt;
}

std::unique_ptr<PreparedReport> TemplateReport::prepare() const
{
    auto prepared = std::make_unique<PreparedReport>();
    Report &report = prepared->report;
    report = m_model.report;

    auto ctx = std::make_shared<EvalContext>();
    ctx->datasets = m_datasets;
    ctx->request = m_request;
    ctx->defaults = m_model.variables;
    ctx->now = m_printedAt.isValid() ? m_printedAt : QDateTime::currentDateTime();

    const Band *detail = nullptr;
    bool anySubDetail = false;
    for (const Band &band : report.bands) {
        if (band.kind == BandKind::Detail && !detail)
            detail = &band;
        anySubDetail = anySubDetail || band.kind == BandKind::SubDetail;
    }
    static const QString kOnce = QStringLiteral("__uma_vez");
    if (detail) {
        ctx->masterName = detail->dataSource;
        ctx->master = dataset(detail->dataSource);
    } else if (anySubDetail) {
        // Data bands without a master each print once: under a hidden detail of one row.
        auto once = std::make_unique<RowSet>(QStringList{});
        once->appendRow({});
        ctx->masterName = kOnce;
        ctx->master = once.get();
        ctx->datasets.append({kOnce, once.get()});
        prepared->owned.push_back(std::move(once));
        Band hidden;
        hidden.kind = BandKind::Detail;
        hidden.height = 0;
        hidden.name = kOnce;
        hidden.dataSource = kOnce;
        report.bands.prepend(hidden);
    }

    QHash<QString, ComputedSource *> wrappers; // upper-case name
    for (const auto &[name, rows] : ctx->datasets) {
        auto wrapper = std::make_unique<ComputedSource>(ctx, rows);
        wrappers.insert(name.toUpper(), wrapper.get());
        prepared->data.sources.insert(name, wrapper.get());
        prepared->owned.push_back(std::move(wrapper));
    }
    prepared->data.master = wrappers.value(ctx->masterName.toUpper());
    for (const Band &band : report.bands)
        if (band.kind == BandKind::SubDetail)
            if (ComputedSource *sub = wrappers.value(band.dataSource.toUpper()); sub && !band.masterField.isEmpty())
                sub->setLink(band.masterField, band.detailField);

    const auto rowsNameOf = [&](const Band &band) {
        const Band *owner = &band;
        for (int depth = 0; depth < 8 && owner && owner->kind != BandKind::SubDetail && !owner->parent.isEmpty(); ++depth) {
            const Band *next = nullptr;
            for (const Band &b : report.bands)
                if (sameName(b.name, owner->parent))
                    next = &b;
            owner = next;
        }
        return owner && owner->kind == BandKind::SubDetail ? owner->dataSource : ctx->masterName;
    };

    Translator translator(ctx, report);
    for (Band &band : report.bands) {
        const QString rowsName = rowsNameOf(band);
        ComputedSource *rows = wrappers.value(rowsName.toUpper());
        const bool before = band.kind == BandKind::Title || band.kind == BandKind::PageHeader
                            || band.kind == BandKind::ColumnHeader;
        band.printWhen = translator.translate(band.printWhen, rows, rowsName, before);
        band.groupKey = translator.translate(band.groupKey, rows, rowsName);
        for (Element &e : band.elements) {
            e.text = translator.translate(e.text, rows, rowsName, before);
            e.printWhen = translator.translate(e.printWhen, rows, rowsName, before);
        }
    }

    std::shared_ptr<const EvalContext> shared = ctx;
    prepared->data.valueRequest = [shared](const QString &name) { return shared->value(name); };
    prepared->data.printedAt = ctx->now;
    return prepared;
}

PageList TemplateReport::pages() const
{
    const auto prepared = prepare();
    return renderPages(prepared->report, prepared->data);
}

QString TemplateReport::textDump() const
{
    const auto prepared = prepare();
    return qel::report::textDump(prepared->report, prepared->data);
}

void TemplateReport::show(QWidget *parent) const
{
    showMessage(parent);
    const auto prepared = prepare();
    ReportPreview::preview(prepared->report, prepared->data, parent);
}

void TemplateReport::showMessage(QWidget *parent) const
{
    if (!m_message.isEmpty())
        msg::warning(m_message, parent);
}

bool TemplateReport::previewOfferingEdit(QWidget *parent) const
{
    bool edit = false;
    const auto prepared = prepare();
    ReportPreview::preview(prepared->report, prepared->data, parent, &edit);
    return edit;
}

QString TemplateReport::exportTo(ExportFormat format, const QString &path) const
{
    const auto prepared = prepare();
    return exportReport(prepared->report, prepared->data, format, path);
}

void TemplateReport::adoptSaved(const Template &model, const QString &path)
{
    m_model = model;
    m_path = path;
    m_usingBuiltIn = false;
    m_message.clear();
}

std::unique_ptr<RowSet> sampleRows(const QStringList &fields, int rows)
{
    auto set = std::make_unique<RowSet>(fields);
    for (int r = 1; r <= rows; ++r) {
        QVariantList values;
        for (const QString &field : fields) {
            const QString f = field.toUpper();
            if (f.startsWith(u"DATA") || f.contains(u"VENCIMENTO") || f.contains(u"EMISSAO") || f.contains(u"ENTREGA"))
                values << QDate(2024, 1, r);
            else if (f.contains(u"VALOR") || f.contains(u"TOTAL") || f.contains(u"PRECO") || f.contains(u"QUANT")
                     || f.contains(u"ESTOQUE") || f.contains(u"DESCONTO") || f.contains(u"CREDITO")
                     || f.contains(u"DEBITO") || f.contains(u"SALDO"))
                values << 10.5 * r;
            else if (f.startsWith(u"ID") || f.startsWith(u"COD") || f.startsWith(u"NUM"))
                values << r;
            else
                values << QStringLiteral("%1 %2").arg(field).arg(r);
        }
        set->appendRow(values);
    }
    return set;
}

} // namespace qel::report
