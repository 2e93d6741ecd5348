#include "platform/report/Exports.h"

#define POINTERHOLDER_TRANSITION 4 // qpdf: std::shared_ptr throughout

#include "platform/report/Painting.h"
#include "platform/report/PdfCompression.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <qpdf/QPDF.hh>
#include <qpdf/Buffer.hh>
#include <xlsxwriter.h>

namespace qel::report {

QString exportCancelledMessage()
{
    return QStringLiteral("Exportação cancelada.");
}

namespace {

constexpr double kMmPerInch = 25.4;

QString cannotWrite(const QString &path, const QString &reason = {})
{
    QString message = QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        message += u' ' + reason;
    return message;
}

QPageLayout layoutFor(const QSizeF &sizeMm)
{
    const bool landscape = sizeMm.width() > sizeMm.height();
    const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Sinks that write files and can take their output back when the job stops.
class FileSink : public PageSink {
public:
    virtual void discard() = 0;
};

class PdfSink : public FileSink {
public:
    explicit PdfSink(const QString &path) : m_path(path) {}

    bool begin(const Report &report, int) override
    {
        m_title = report.title;
        return true;
    }

    bool addPage(const RenderedPage &page) override
    {
        const PdfCompression compression; // the previous page is compressed here
        if (!m_writer) {
            m_writer = std::make_unique<QPdfWriter>(m_path);
            m_writer->setResolution(600);
            m_writer->setTitle(m_title);
            m_writer->setCreator(QStringLiteral("QelVendas"));
            m_writer->setPageLayout(layoutFor(page.size));
            if (!m_painter.begin(m_writer.get())) {
                m_error = cannotWrite(m_path);
                return false;
            }
        } else {
            m_writer->setPageLayout(layoutFor(page.size));
            if (!m_writer->newPage()) {
                m_error = cannotWrite(m_path);
                return false;
            }
        }
        paintPage(m_painter, page, m_writer->resolution() / kMmPerInch);
        return true;
    }

    bool finish() override
    {
        const PdfCompression compression; // the last page and the fonts
        if (!m_writer) { // no page at all still gives a valid, empty document
            m_writer = std::make_unique<QPdfWriter>(m_path);
            if (!m_painter.begin(m_writer.get())) {
                m_error = cannotWrite(m_path);
                return false;
            }
        }
        m_painter.end();
        m_writer.reset();
        if (!QFileInfo(m_path).isFile() || QFileInfo(m_path).size() == 0) {
            m_error = cannotWrite(m_path);
            return false;
        }
        return true;
    }

    void discard() override
    {
        if (m_painter.isActive())
            m_painter.end();
        m_writer.reset();
        QFile::remove(m_path);
    }

private:
    QString m_path, m_title;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
};

// The old forms' display pattern to an Excel number format: digit places,
// separators and sections pass, other text becomes quoted literal.
QString excelNumberFormat(const QString &pattern)
{
    QString out;
    QString literal;
    const auto flush = [&] {
        if (!literal.isEmpty()) {
            out += u'"' + literal + u'"';
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            literal += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end;
        } else if (QStringLiteral("0#.,;%").contains(c)) {
            flush();
            out += c;
        } else {
            literal += c;
        }
    }
    flush();
    return out;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// The spreadsheet keeps the table of the report: the column heads once, the
// group heads, the detail rows and the sums, one sheet row per line of a band,
// the cells in the columns of the detail band. Page furniture is left out.
class XlsxSink : public FileSink {
public:
    explicit XlsxSink(const QString &path) : m_path(path) {}
    ~XlsxSink() override
    {
        if (m_workbook)
            workbook_close(m_workbook);
    }

    bool begin(const Report &report, int) override
    {
        m_report = report;
        if (!m_temp.isValid()) {
            m_error = cannotWrite(m_path);
            return false;
        }
        m_tempPath = QFile::encodeName(m_temp.path());
        const QByteArray path = QFile::encodeName(m_path);
        lxw_workbook_options options = {};
        options.constant_memory = 1; // rows go to disk as they are written
        options.tmpdir = m_tempPath.data();
        m_workbook = workbook_new_opt(path.constData(), &options);
        if (!m_workbook) {
            m_error = cannotWrite(m_path);
            return false;
        }
        QString name = report.title.left(31);
        for (QChar c : QStringLiteral("[]:*?/\\"))
            name.replace(c, u' ');
        m_sheetName = (name.trimmed().isEmpty() ? QStringLiteral("Relatório") : name.trimmed()).toUtf8();
        m_sheet = workbook_add_worksheet(m_workbook, m_sheetName.constData());
        m_bold = workbook_add_format(m_workbook);
        format_set_bold(m_bold);

        for (const Band &band : report.bands) {
            if (band.kind != BandKind::Detail)
                continue;
            for (const Element &e : band.elements)
                if (e.kind == ElementKind::Text)
                    m_columns.append({e.rect.left(), e.rect.right()});
            break;
        }
        std::sort(m_columns.begin(), m_columns.end());
        for (int i = 0; i < m_columns.size(); ++i)
            worksheet_set_column(m_sheet, lxw_col_t(i), lxw_col_t(i),
                                 std::max(8.0, (m_columns[i].second - m_columns[i].first) / 1.9), nullptr);
        for (const Band &band : report.bands)
            m_kinds.insert(band.name.toUpper(), band.kind);
        if (!report.title.isEmpty()) {
            worksheet_write_string(m_sheet, m_row++, 0, report.title.toUtf8().constData(), m_bold);
            ++m_row;
        }
        return true;
    }

    bool addPage(const RenderedPage &page) override
    {
        for (const PlacedBand &band : page.bands) {
            if (!wanted(band))
                continue;
            const bool strong = band.kind != BandKind::Detail && band.kind != BandKind::SubDetail
                                && band.kind != BandKind::Child;
            writeBand(band, strong);
            if (m_row >= 1048576) {
                m_error = QStringLiteral("O relatório tem mais linhas do que uma planilha comporta.");
                return false;
            }
        }
        return true;
    }

    bool finish() override
    {
        const lxw_error rc = workbook_close(m_workbook);
        m_workbook = nullptr;
        if (rc != LXW_NO_ERROR) {
            m_error = cannotWrite(m_path, QString::fromUtf8(lxw_strerror(rc)));
            return false;
        }
        return true;
    }

    void discard() override
    {
        if (m_workbook)
            workbook_close(m_workbook);
        m_workbook = nullptr;
        QFile::remove(m_path);
    }

private:
    bool wanted(const PlacedBand &band)
    {
        BandKind kind = band.kind;
        if (kind == BandKind::Child) {
            kind = BandKind::Detail;
            for (const Band &b : m_report.bands)
                if (b.name.compare(band.name, Qt::CaseInsensitive) == 0)
                    kind = m_kinds.value(b.parent.toUpper(), BandKind::Detail);
        }
        switch (kind) {
        case BandKind::Title: case BandKind::PageHeader: case BandKind::PageFooter:
            return false;
        case BandKind::ColumnHeader:
            if (m_headerWritten)
                return false;
            m_headerWritten = true;
            return true;
        default:
            return true;
        }
    }

    // A text that starts where a detail column starts belongs to it; others go
    // to the column they overlap most, or the nearest.
    int columnOf(double left, double right) const
    {
        for (int i = 0; i < m_columns.size(); ++i)
            if (std::fabs(left - m_columns[i].first) < 1.0)
                return i;
        int best = -1;
        double bestOverlap = 0, bestDistance = 1e9;
        int nearest = 0;
        for (int i = 0; i < m_columns.size(); ++i) {
            const double overlap = std::min(right, m_columns[i].second) - std::max(left, m_columns[i].first);
            if (overlap > bestOverlap) {
                bestOverlap = overlap;
                best = i;
            }
            const double distance = std::fabs(left - m_columns[i].first);
            if (distance < bestDistance) {
                bestDistance = distance;
                nearest = i;
            }
        }
        return best >= 0 ? best : nearest;
    }

    lxw_format *numberFormat(const QString &pattern, bool bold)
    {
        const QString key = pattern + (bold ? u'B' : u'N');
        auto it = m_formats.find(key);
        if (it != m_formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(m_workbook);
        if (bold)
            format_set_bold(f);
        const QByteArray code = pattern.toUtf8();
        if (!pattern.isEmpty())
            format_set_num_format(f, code.constData());
        m_formats.emplace(key, f);
        return f;
    }

    void writeBand(const PlacedBand &band, bool strong)
    {
        std::map<long, QList<const Primitive *>> lines;
        for (const Primitive &item : band.items)
            if (item.kind == PrimitiveKind::Text && !item.text.trimmed().isEmpty())
                lines[std::lround((item.rect.top() - band.rect.top()) * 2)].append(&item);
        for (const auto &[top, items] : lines) {
            Q_UNUSED(top);
            QMap<int, QList<const Primitive *>> cells;
            for (const Primitive *item : items)
                cells[columnOf(item->rect.left() - band.rect.left(), item->rect.right() - band.rect.left())]
                    .append(item);
            for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
                const lxw_col_t col = lxw_col_t(std::max(0, it.key()));
                const QList<const Primitive *> &parts = it.value();
                if (parts.size() == 1 && isNumber(parts.first()->value)) {
                    const Primitive *p = parts.first();
                    worksheet_write_number(m_sheet, m_row, col, p->value.toDouble(),
                                           numberFormat(excelNumberFormat(p->displayFormat), strong));
                } else if (parts.size() == 1 && parts.first()->value.typeId() == QMetaType::QDate
                           && parts.first()->value.toDate().isValid()) {
                    const QDate d = parts.first()->value.toDate();
                    lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(m_sheet, m_row, col, &dt, numberFormat(QStringLiteral("dd/mm/yyyy"), strong));
                } else {
                    QStringList texts;
                    for (const Primitive *p : parts)
                        texts << p->text.trimmed();
                    worksheet_write_string(m_sheet, m_row, col, texts.join(u' ').toUtf8().constData(),
                                           strong ? m_bold : nullptr);
                }
            }
            ++m_row;
        }
    }

    QString m_path;
    QTemporaryDir m_temp;
    QByteArray m_tempPath, m_sheetName;
    Report m_report;
    QHash<QString, BandKind> m_kinds;
    lxw_workbook *m_workbook = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_bold = nullptr;
    std::map<QString, lxw_format *> m_formats;
    QList<std::pair<double, double>> m_columns;
    lxw_row_t m_row = 0;
    bool m_headerWritten = false;
};

// Rich text: every page a run of positioned frames (texts at their places,
// lines and boxes as frame borders), pages split by page breaks.
class RtfSink : public FileSink {
public:
    explicit RtfSink(const QString &path) : m_file(path) {}

    bool begin(const Report &report, int) override
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_error = cannotWrite(m_file.fileName(), m_file.errorString());
            return false;
        }
        m_fonts << QStringLiteral("DejaVu Sans");
        for (const Band &band : report.bands)
            for (const Element &e : band.elements)
                if (!m_fonts.contains(e.font.family))
                    m_fonts << e.font.family;
        return true;
    }

    bool addPage(const RenderedPage &page) override
    {
        QByteArray out;
        if (m_pages == 0) {
            out += "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
            for (int i = 0; i < m_fonts.size(); ++i)
                out += "{\\f" + QByteArray::number(i) + "\\fswiss " + escape(m_fonts.at(i)) + ";}";
            out += "}\n\\paperw" + twips(page.size.width()) + "\\paperh" + twips(page.size.height())
                   + "\\margl0\\margr0\\margt0\\margb0";
            if (page.size.width() > page.size.height())
                out += "\\landscape";
            out += "\n";
        } else {
            out += "{\\pard\\plain\\page\\par}\n";
        }
        ++m_pages;
        for (const PlacedBand &band : page.bands)
            for (const Primitive &item : band.items)
                out += frame(item);
        if (m_file.write(out) != out.size()) {
            m_error = cannotWrite(m_file.fileName(), m_file.errorString());
            return false;
        }
        return true;
    }

    bool finish() override
    {
        if (m_pages == 0)
            m_file.write("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\n");
        m_file.write("}\n");
        if (!m_file.flush()) {
            m_error = cannotWrite(m_file.fileName(), m_file.errorString());
            return false;
        }
        m_file.close();
        return true;
    }

    void discard() override
    {
        m_file.close();
        m_file.remove();
    }

private:
    static QByteArray twips(double mm) { return QByteArray::number(qint64(std::lround(mm * 1440 / kMmPerInch))); }

    static QByteArray escape(const QString &text)
    {
        QByteArray out;
        for (QChar c : text) {
            const ushort u = c.unicode();
            if (c == u'\\' || c == u'{' || c == u'}') {
                out += '\\';
                out += char(u);
            } else if (c == u'\n') {
                out += "\\line ";
            } else if (u >= 32 && u < 128) {
                out += char(u);
            } else if (u >= 128) {
                out += "\\u" + QByteArray::number(qint16(u)) + '?';
            }
        }
        return out;
    }

    QByteArray frame(const Primitive &item) const
    {
        QRectF r = item.rect.normalized();
        QByteArray borders;
        QByteArray body;
        switch (item.kind) {
        case PrimitiveKind::Text: {
            if (item.text.isEmpty() && !item.frame.any())
                return {};
            const QByteArray w = QByteArray::number(std::max(1L, std::lround(item.frame.width * 56.7)));
            if (item.frame.top) borders += "\\brdrt\\brdrs\\brdrw" + w;
            if (item.frame.bottom) borders += "\\brdrb\\brdrs\\brdrw" + w;
            if (item.frame.left) borders += "\\brdrl\\brdrs\\brdrw" + w;
            if (item.frame.right) borders += "\\brdrr\\brdrs\\brdrw" + w;
            body += item.align == Align::Right ? "\\qr" : item.align == Align::Center ? "\\qc" : "\\ql";
            body += "\\f" + QByteArray::number(std::max<qsizetype>(0, m_fonts.indexOf(item.font.family)));
            body += "\\fs" + QByteArray::number(std::lround(item.font.pointSize * 2));
            if (item.font.bold) body += "\\b";
            if (item.font.italic) body += "\\i";
            if (item.font.underline) body += "\\ul";
            body += ' ' + escape(item.text);
            break;
        }
        case PrimitiveKind::Line: {
            const QByteArray w = QByteArray::number(std::max(1L, std::lround(item.lineWidth * 56.7)));
            if (r.height() < 0.01)
                borders += "\\brdrt\\brdrs\\brdrw" + w;
            else if (r.width() < 0.01)
                borders += "\\brdrl\\brdrs\\brdrw" + w;
            else
                return {};
            r.setWidth(std::max(r.width(), 0.5));
            r.setHeight(std::max(r.height(), 0.5));
            body += "\\fs2 ";
            break;
        }
        case PrimitiveKind::Box:
            borders += "\\box\\brdrs\\brdrw" + QByteArray::number(std::max(1L, std::lround(item.lineWidth * 56.7)));
            body += "\\fs2 ";
            break;
        case PrimitiveKind::Image:
        case PrimitiveKind::Barcode:
            return {}; // pictures and bar codes stay in the PDF and image exports
        }
        return "{\\pard\\plain\\pvpg\\phpg\\posx" + twips(r.left()) + "\\posy" + twips(r.top()) + "\\absw"
               + twips(r.width()) + "\\absh-" + twips(std::max(r.height(), 0.5)) + borders + body + "\\par}\n";
    }

    QFile m_file;
    QStringList m_fonts;
    int m_pages = 0;
};

class JpegSink : public FileSink {
public:
    JpegSink(const QString &path, int dpi) : m_path(path), m_dpi(dpi) {}

    bool addPage(const RenderedPage &page) override
    {
        ++m_pages;
        if (m_pages == 2) {
            // A second page turns "name.jpg" into the numbered series.
            const QString first = numbered(1);
            QFile::remove(first);
            if (!QFile::rename(m_path, first)) {
                m_error = cannotWrite(first);
                return false;
            }
            m_written.removeAll(m_path);
            m_written << first;
        }
        const QString target = m_pages == 1 ? m_path : numbered(m_pages);
        if (!pageImage(page, m_dpi).save(target, "JPG", 90)) {
            m_error = cannotWrite(target);
            return false;
        }
        m_written << target;
        return true;
    }

    void discard() override
    {
        for (const QString &file : m_written)
            QFile::remove(file);
    }

private:
    QString numbered(int page) const
    {
        const QFileInfo info(m_path);
        const QString suffix = info.suffix().isEmpty() ? QStringLiteral("jpg") : info.suffix();
        return info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(page).arg(suffix));
    }

    QString m_path;
    int m_dpi;
    int m_pages = 0;
    QStringList m_written;
};

QString finishExport(bool ok, FileSink &sink)
{
    if (ok)
        return {};
    const QString error = sink.errorString();
    sink.discard();
    return error.isEmpty() ? exportCancelledMessage() : error;
}

// ---- The PDF of a long report, painted by several threads.
//
// Writing a PDF page is nearly all Qt's PDF engine (glyph positions, then
// the page's compression), one page after another. A long report is cut into
// runs of pages, each painted into a PDF of its own by a thread of its own.
// The threads lay their pages out themselves when the data may be read by
// several at once; otherwise this thread lays them all out (it alone reads
// the data) and hands them over. The runs are then joined into one file,
// streamed page by page without decompressing them, so any length can be
// painted by several threads in bounded memory.

constexpr int kMinPagesPerRun = 24;
constexpr int kMaxRuns = 8;
constexpr size_t kQueuedPages = 4; // per run: bounded memory whatever the length
// A run longer than this is painted into several files, one after another:
// the join reads back one file at a time, and its memory follows the file's
// length, not the report's.
constexpr int kMaxPagesPerPart = 160;

// Pages handed from the layout to one painting thread.
class PageQueue {
public:
    bool tryPush(RenderedPage &page)
    {
        std::lock_guard lock(m_mutex);
        if (m_pages.size() >= kQueuedPages)
            return false;
        m_pages.push_back(std::move(page));
        m_changed.notify_all();
        return true;
    }
    std::optional<RenderedPage> pop(std::condition_variable &room)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_stopped || m_closed || !m_pages.empty(); });
        if (m_stopped || m_pages.empty())
            return std::nullopt;
        RenderedPage page = std::move(m_pages.front());
        m_pages.pop_front();
        room.notify_all();
        return page;
    }
    // A painted page goes back to the layout's thread to be freed there:
    // freeing another thread's memory would make both wait on its heap.
    void giveBack(RenderedPage &&page)
    {
        std::lock_guard lock(m_mutex);
        m_spent.push_back(std::move(page));
    }
    void freeSpent()
    {
        std::vector<RenderedPage> spent;
        {
            std::lock_guard lock(m_mutex);
            spent.swap(m_spent);
        }
    }
    void close()
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_changed.notify_all();
    }
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_pages.clear();
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<RenderedPage> m_pages;
    std::vector<RenderedPage> m_spent;
    bool m_closed = false, m_stopped = false;
};

struct PdfRun {
    int from = 0, to = 0;
    std::vector<QString> paths; // its files, each of at most kMaxPagesPerPart pages
    PageQueue queue;
    std::unique_ptr<PageStream> pages;
    std::optional<RenderedPage> ready; // laid out, waiting for room in the queue
    bool fed = false;                  // every page handed over
    std::atomic<int> painted{0};
    std::atomic<bool> failed{false};
    QString error;
    std::unique_ptr<QThread> thread;
};

// The runs' files joined into one, a run at a time and an object at a
// time: every object a run's pages reach is written out as it is read (its
// stream copied without decoding, references renumbered), so only the place
// of each object written stays in memory, never the pages themselves. The
// first run's catalog (and what it names besides the pages) stays the
// document's.
class PdfJoin {
public:
    explicit PdfJoin(const QString &path) : m_file(path) {}

    void open()
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw std::runtime_error(m_file.errorString().toStdString());
        m_offsets.assign(size_t(kFirstFree), 0);
    }

    void append(const QString &runPath, bool first)
    {
        // Read whole (a part is at most kMaxPagesPerPart pages): qpdf reading
        // from the file seeks and reads once per object.
        QFile part(runPath);
        if (!part.open(QIODevice::ReadOnly))
            throw std::runtime_error(part.errorString().toStdString());
        const QByteArray bytes = part.readAll();
        part.close();
        QPDF run;
        const QByteArray file = QFile::encodeName(runPath);
        run.processMemoryFile(file.constData(), bytes.constData(), size_t(bytes.size()));
        run.pushInheritedAttributesToPage();
        if (first) {
            m_version = run.getPDFVersion();
            put(QByteArray("%PDF-") + m_version.c_str() + "\n%\xE2\xE3\xCF\xD3\n");
        }
        m_ids.clear();
        QPDFObjectHandle root = run.getRoot();
        QPDFObjectHandle tree = root.getKey("/Pages");
        m_ids[root.getObjGen()] = kCatalog;
        if (tree.isIndirect())
            m_ids[tree.getObjGen()] = kPages;
        for (const QPDFObjectHandle &page : run.getAllPages()) {
            m_kids.push_back(idOf(page));
            drain();
        }
        if (first) {
            QByteArray catalog = "<<";
            for (const std::string &key : root.getKeys()) {
                catalog += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
                catalog += key == "/Pages" ? QByteArray("2 0 R") : direct(root.getKey(key));
            }
            m_catalog = catalog + " >>";
            drain();
        }
    }

    void finish(const QString &title)
    {
        m_offsets[size_t(kPages)] = m_at;
        QByteArray kids = QByteArray::number(kPages) + " 0 obj\n<< /Type /Pages /Kids [ ";
        for (const int id : m_kids) {
            kids += QByteArray::number(id) + " 0 R ";
            if (kids.size() > 16000) {
                put(kids);
                kids.clear();
            }
        }
        put(kids + "] /Count " + QByteArray::number(qsizetype(m_kids.size())) + " >>\nendobj\n");
        writeObject(kCatalog, m_catalog);
        writeObject(kInfo, "<< /Title "
                               + QByteArray::fromStdString(QPDFObjectHandle::newUnicodeString(title.toStdString()).unparse())
                               + " /Creator "
                               + QByteArray::fromStdString(QPDFObjectHandle::newUnicodeString("QelVendas").unparse())
                               + " >>");
        const qint64 xref = m_at;
        // The table a piece at a time: a long document's would take megabytes.
        QByteArray table = "xref\n0 " + QByteArray::number(qsizetype(m_offsets.size())) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < m_offsets.size(); ++i) {
            table += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n \n";
            if (table.size() > 16000) {
                put(table);
                table.clear();
            }
        }
        put(table);
        put("trailer\n<< /Size " + QByteArray::number(qsizetype(m_offsets.size())) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n"
            + QByteArray::number(xref) + "\n%%EOF\n");
        if (!m_file.flush())
            throw std::runtime_error(m_file.errorString().toStdString());
        m_file.close();
    }

private:
    static constexpr int kCatalog = 1, kPages = 2, kInfo = 3, kFirstFree = 4;

    void put(const QByteArray &bytes)
    {
        if (m_file.write(bytes) != bytes.size())
            throw std::runtime_error(m_file.errorString().toStdString());
        m_at += bytes.size();
    }

    void writeObject(int id, const QByteArray &body)
    {
        m_offsets[size_t(id)] = m_at;
        put(QByteArray::number(id) + " 0 obj\n" + body + "\nendobj\n");
    }

    // The new number of an object of the run, queued to be written the
    // first time it is named.
    int idOf(const QPDFObjectHandle &object)
    {
        const auto [it, added] = m_ids.try_emplace(object.getObjGen(), 0);
        if (added) {
            it->second = int(m_offsets.size());
            m_offsets.push_back(0);
            m_queue.push_back({object, it->second});
        }
        return it->second;
    }

    // An object written in place, its references to others renumbered; the
    // top one (`body`) is the object being written itself.
    QByteArray direct(QPDFObjectHandle object, bool page = false, bool body = false)
    {
        if (!body && object.isIndirect())
            return QByteArray::number(idOf(object)) + " 0 R";
        if (object.isDictionary()) {
            QByteArray out = "<<";
            for (const std::string &key : object.getKeys()) {
                out += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
                out += page && key == "/Parent" ? QByteArray("2 0 R") : direct(object.getKey(key));
            }
            return out + " >>";
        }
        if (object.isArray()) {
            QByteArray out = "[";
            for (QPDFObjectHandle item : object.aitems())
                out += ' ' + direct(item);
            return out + " ]";
        }
        return QByteArray::fromStdString(object.unparse());
    }

    void drain()
    {
        while (!m_queue.empty()) {
            auto [object, id] = m_queue.front();
            m_queue.pop_front();
            if (object.isStream()) {
                const std::shared_ptr<Buffer> data = object.getRawStreamData();
                QPDFObjectHandle dict = object.getDict();
                QByteArray out = "<<";
                for (const std::string &key : dict.getKeys()) {
                    if (key == "/Length")
                        continue;
                    out += ' ' + QByteArray::fromStdString(QPDFObjectHandle::newName(key).unparse()) + ' ';
                    out += direct(dict.getKey(key));
                }
                out += " /Length " + QByteArray::number(qulonglong(data->getSize())) + " >>\nstream\n";
                m_offsets[size_t(id)] = m_at;
                put(QByteArray::number(id) + " 0 obj\n" + out);
                put(QByteArray::fromRawData(reinterpret_cast<const char *>(data->getBuffer()), qsizetype(data->getSize())));
                put("\nendstream\nendobj\n");
            } else {
                const bool page = object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Page");
                writeObject(id, direct(object, page, true));
            }
        }
    }

    QFile m_file;
    qint64 m_at = 0;
    std::string m_version;
    std::vector<qint64> m_offsets; // of every object written, by its new number
    std::vector<int> m_kids;       // the pages, in order
    std::map<QPDFObjGen, int> m_ids; // the current run's objects already numbered
    std::deque<std::pair<QPDFObjectHandle, int>> m_queue;
    QByteArray m_catalog;
};

QString joinPdfs(const std::vector<std::unique_ptr<PdfRun>> &runs, const QString &path, const QString &title)
{
    try {
        PdfJoin join(path);
        join.open();
        bool first = true;
        for (const auto &run : runs)
            for (const QString &part : run->paths) {
                join.append(part, first);
                first = false;
            }
        join.finish(title);
    } catch (const std::exception &e) {
        return cannotWrite(path, QString::fromLocal8Bit(e.what()));
    }
    return {};
}

QString writePdf(PageLayout &layout, const QString &path, const Progress &progress)
{
    if (!layout.count(progress))
        return exportCancelledMessage();
    const int total = layout.pageCount();
    const int runCount = std::min({kMaxRuns, std::max(1, QThread::idealThreadCount()), total / kMinPagesPerRun});
    if (runCount <= 1) {
        PdfSink sink(path);
        return finishExport(layout.render(sink, progress), sink);
    }
    {
        // Known before the work, not after it: can the file be written at all?
        QFile target(path);
        if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return cannotWrite(path, target.errorString());
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        QFile::remove(path);
        return cannotWrite(path);
    }
    const QString title = layout.report().title;
    const bool ownLayout = layout.concurrentReads();
    std::atomic<bool> stop{false};
    std::mutex roomMutex;
    std::condition_variable room; // a page was taken, or a run ended
    std::vector<std::unique_ptr<PdfRun>> runs;
    for (int i = 0; i < runCount; ++i) {
        auto run = std::make_unique<PdfRun>();
        run->from = 1 + qint64(i) * total / runCount;
        run->to = qint64(i + 1) * total / runCount;
        const int partCount = (run->to - run->from + kMaxPagesPerPart) / kMaxPagesPerPart;
        for (int k = 0; k < partCount; ++k)
            run->paths.push_back(folder.filePath(QStringLiteral("parte-%1-%2.pdf").arg(i + 1).arg(k + 1)));
        PdfRun *r = run.get();
        // Data that several threads may read: each run lays its pages out
        // itself. Otherwise this thread lays them all out and hands them over.
        if (!ownLayout)
            run->pages = std::make_unique<PageStream>(layout, run->from);
        run->thread.reset(QThread::create([r, title, &room, &layout, ownLayout, &stop] {
            PaintingThread painting;
            Report named;
            named.title = title;
            const int length = r->to - r->from + 1;
            const int parts = int(r->paths.size());
            int part = 0;
            auto sink = std::make_unique<PdfSink>(r->paths.front());
            sink->begin(named, 0);
            std::unique_ptr<PageStream> own = ownLayout ? std::make_unique<PageStream>(layout, r->from) : nullptr;
            for (;;) {
                std::optional<RenderedPage> page;
                if (own) {
                    if (!stop && r->painted < length)
                        page = own->next();
                } else {
                    page = r->queue.pop(room);
                }
                if (!page)
                    break;
                if (const int wanted = int(qint64(r->painted) * parts / length); wanted != part) {
                    if (!sink->finish()) {
                        r->error = sink->errorString();
                        r->failed = true;
                        break;
                    }
                    part = wanted;
                    sink = std::make_unique<PdfSink>(r->paths[size_t(part)]);
                    sink->begin(named, 0);
                }
                if (!sink->addPage(*page)) {
                    r->error = sink->errorString();
                    r->failed = true;
                    break;
                }
                if (!own)
                    r->queue.giveBack(std::move(*page));
                ++r->painted;
                if (own)
                    room.notify_all();
            }
            const bool complete = !r->failed && r->painted == length;
            if (complete && !sink->finish()) {
                r->error = sink->errorString();
                r->failed = true;
            }
            if (r->failed || !complete)
                sink->discard();
            room.notify_all();
        }));
        runs.push_back(std::move(run));
    }
    for (auto &run : runs)
        run->thread->start();

    bool cancelled = false, failed = false;
    int previous = -1;
    for (;;) {
        // Each run gets its next page when its queue has room; this thread
        // waits only when every queue is full.
        bool handed = false, pending = false;
        for (auto &run : runs) {
            if (run->fed || ownLayout)
                continue;
            if (!run->ready) {
                run->ready = run->pages->next();
                if (!run->ready || run->ready->number > run->to) {
                    run->ready.reset();
                    run->fed = true;
                    run->queue.close();
                    continue;
                }
            }
            pending = true;
            const int number = run->ready->number;
            if (run->queue.tryPush(*run->ready)) {
                run->ready.reset();
                handed = true;
                if (number == run->to) {
                    run->fed = true;
                    run->queue.close();
                }
            }
        }
        int painted = 0;
        bool busy = false;
        for (const auto &run : runs) {
            run->queue.freeSpent();
            painted += run->painted;
            failed = failed || run->failed;
            busy = busy || !run->thread->isFinished();
        }
        if (painted != previous && progress && !progress(painted, total))
            cancelled = true;
        previous = painted;
        if (cancelled || failed || (!pending && !busy))
            break;
        if (!handed) {
            std::unique_lock lock(roomMutex);
            room.wait_for(lock, std::chrono::milliseconds(20));
        }
    }
    if (cancelled || failed)
        stop = true;
    for (auto &run : runs) {
        if (cancelled || failed)
            run->queue.stop();
        run->thread->wait();
        run->queue.freeSpent();
    }
    QString error;
    for (const auto &run : runs)
        if (run->failed && error.isEmpty())
            error = run->error.isEmpty() ? cannotWrite(path) : run->error;
    if (cancelled || !error.isEmpty()) {
        QFile::remove(path);
        return cancelled ? exportCancelledMessage() : error;
    }
    error = joinPdfs(runs, path, title);
    if (!error.isEmpty())
        QFile::remove(path);
    return error;
}

} // namespace

std::unique_ptr<PageSink> makeExportSink(ExportFormat format, const QString &path, int jpegDpi)
{
    switch (format) {
    case ExportFormat::Pdf: return std::make_unique<PdfSink>(path);
    case ExportFormat::Xlsx: return std::make_unique<XlsxSink>(path);
    case ExportFormat::Rtf: return std::make_unique<RtfSink>(path);
    case ExportFormat::Jpeg: return std::make_unique<JpegSink>(path, jpegDpi);
    }
    return nullptr;
}

QString exportReport(const Report &report, const ReportData &data, ExportFormat format, const QString &path,
                     const Progress &progress)
{
    if (format == ExportFormat::Pdf) {
        PageLayout layout(report, data);
        return writePdf(layout, path, progress);
    }
    auto sink = makeExportSink(format, path);
    const bool ok = render(report, data, *sink, progress);
    return finishExport(ok, static_cast<FileSink &>(*sink));
}

QString exportLayout(PageLayout &layout, ExportFormat format, const QString &path, const Progress &progress)
{
    if (format == ExportFormat::Pdf)
        return writePdf(layout, path, progress);
    auto sink = makeExportSink(format, path);
    const bool ok = layout.render(*sink, progress);
    return finishExport(ok, static_cast<FileSink &>(*sink));
}

namespace {

// Pages onto a printer whose painter is already active on the first page.
class PrinterSink : public PageSink {
public:
    PrinterSink(QPrinter &printer, QPainter &painter) : m_printer(printer), m_painter(painter) {}

    bool addPage(const RenderedPage &page) override
    {
        if (m_pages++ > 0) {
            m_printer.setPageLayout(layoutFor(page.size));
            if (!m_printer.newPage()) {
                m_error = QStringLiteral("Erro ao enviar a página %1 para a impressora.").arg(page.number);
                return false;
            }
        }
        paintPage(m_painter, page, m_printer.resolution() / kMmPerInch);
        return true;
    }

private:
    QPrinter &m_printer;
    QPainter &m_painter;
    int m_pages = 0;
};

} // namespace

QString printPages(PageLayout &layout, QPrinter &printer, int fromPage, int toPage, const Progress &progress)
{
    if (!layout.counted())
        layout.count();
    const int first = std::max(1, fromPage);
    const int last = toPage > 0 ? std::min(toPage, layout.pageCount()) : layout.pageCount();
    if (first > last)
        return QStringLiteral("Nada a imprimir.");
    printer.setFullPage(true); // the pages carry their own margins
    printer.setPageLayout(layoutFor(layout.report().page.size()));
    printer.setDocName(layout.report().title);
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("Não foi possível iniciar a impressão.");
    PrinterSink sink(printer, painter);
    Progress relative;
    if (progress)
        relative = [&](int done, int) { return progress(done - first + 1, last - first + 1); };
    if (!layout.render(sink, relative, first, last)) {
        const QString error = sink.errorString();
        if (error.isEmpty())
            printer.abort();
        painter.end();
        return error.isEmpty() ? QStringLiteral("Impressão cancelada.") : error;
    }
    if (!painter.end())
        return QStringLiteral("Erro ao concluir a impressão.");
    return {};
}

bool TextDumpSink::addPage(const RenderedPage &page)
{
    m_text += QStringLiteral("--- Página %1 ---\n").arg(page.number);
    std::map<long, QList<const Primitive *>> lines;
    for (const PlacedBand &band : page.bands)
        for (const Primitive &item : band.items)
            if (item.kind == PrimitiveKind::Text && !item.text.trimmed().isEmpty())
                lines[std::lround(item.rect.top() * 10)].append(&item);
    for (auto &[top, items] : lines) {
        Q_UNUSED(top);
        std::stable_sort(items.begin(), items.end(),
                         [](const Primitive *a, const Primitive *b) { return a->rect.left() < b->rect.left(); });
        QStringList texts;
        for (const Primitive *item : items)
            texts << (item->rotation == 0 ? item->text.trimmed()
                                          : QStringLiteral("%1 (%2°)").arg(item->text.trimmed()).arg(item->rotation));
        m_text += texts.join(QStringLiteral(" | ")) + u'\n';
    }
    return true;
}

QString textDump(const Report &report, const ReportData &data)
{
    TextDumpSink sink;
    render(report, data, sink);
    return sink.text();
}

QString textDump(const PageList &pages)
{
    TextDumpSink sink;
    replay(pages, sink);
    return sink.text();
}

QString textDump(PageLayout &layout)
{
    TextDumpSink sink;
    layout.render(sink);
    return sink.text();
}

} // namespace qel::report
