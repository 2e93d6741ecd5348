/*
 * Loads the result of one SQL statement into memory, column by column, then sorts, filters and
 * searches it there. Records are known by their load position; m_order lists them in sort order,
 * and m_view holds the part of m_order that passes the filter, so a row number is an index into
 * m_view. A contains filter runs as a pass: startFilterContains sets it up, and continueFilter
 * tests one slice per call until it returns false. Sorting finishes a running pass first, because
 * both work on m_order, m_match and m_view.
 */
#include "kit/search/SearchGrid.h"

#include "platform/firebird/Connection.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"
#include "platform/format/DisplayFormat.h"
#include "platform/format/Latin1.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

namespace search {

namespace {

constexpr qint64 kMsPerDay = 86400000;

bool isTextType(ds::FieldType type)
{
    // These three share the bytes/offsets storage. Bytes is singled out again wherever the content
    // would be shown or searched by prefix as Latin-1 text.
    return type == ds::FieldType::Text || type == ds::FieldType::Memo || type == ds::FieldType::Bytes;
}

bool isRealType(ds::FieldType type)
{
    return type == ds::FieldType::Float || type == ds::FieldType::Numeric;
}

// Upper case of every Latin-1 byte (ß and ÿ have none in Latin-1).
const std::array<unsigned char, 256> &foldTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) {
            int u = c;
            if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
                u = c - 0x20;
            t[size_t(c)] = static_cast<unsigned char>(u);
        }
        return t;
    }();
    return table;
}

// Weight of a Latin-1 byte in the Portuguese order used for sorting: case and
// accents set aside (á, Á and a weigh the same), signs before digits before
// letters. Ties between equal weights are broken by the bytes themselves.
const std::array<quint16, 256> &weightTable()
{
    static const std::array<quint16, 256> table = [] {
        static const char *bases[] = {
            "AAAAAAACEEEEIIII", // C0..CF
            "DNOOOOO*OUUUUYTS", // D0..DF (D7 is a sign)
            "AAAAAAACEEEEIIII", // E0..EF
            "DNOOOOO/OUUUUYTY", // F0..FF (F7 is a sign)
        };
        std::array<quint16, 256> t{};
        for (int c = 0; c < 256; ++c) {
            int base = c;
            if (c >= 0xC0) {
                const char b = bases[(c - 0xC0) / 16][(c - 0xC0) % 16];
                base = (b == '*' || b == '/') ? -1 : b;
            } else if (c >= 'a' && c <= 'z') {
                base = c - 0x20;
            }
            // The bands cannot overlap: signs weigh at most 248 (1 + 0xF7), digits 900 to 909,
            // letters 1000 to 1025. Ç (0xC7) maps to 'C' and weighs 1002, the same as c and C; ×
            // (0xD7) maps to -1, fails both range tests and weighs 216.
            if (base >= 'A' && base <= 'Z')
                t[size_t(c)] = quint16(1000 + (base - 'A'));
            else if (base >= '0' && base <= '9')
                t[size_t(c)] = quint16(900 + (base - '0'));
            else
                t[size_t(c)] = quint16(1 + c); // signs keep their code order
        }
        return t;
    }();
    return table;
}

// Weights decide first, then length, then raw bytes, so 0 comes back only for identical texts.
// "AÇO" sorts before "ACOS" because its three weights tie and it is shorter; the bytes are
// consulted only at equal length, as for "ACO" against "AÇO".
int compareText(const char *a, size_t alen, const char *b, size_t blen)
{
    const auto &w = weightTable();
    const size_t n = std::min(alen, blen);
    for (size_t i = 0; i < n; ++i) {
        const quint16 wa = w[static_cast<unsigned char>(a[i])];
        const quint16 wb = w[static_cast<unsigned char>(b[i])];
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (alen != blen)
        return alen < blen ? -1 : 1;
    const int raw = n ? std::memcmp(a, b, n) : 0;
    return raw < 0 ? -1 : (raw > 0 ? 1 : 0);
}

// Grows the buffer once, by one byte per character, and writes the codes straight in, which avoids
// a temporary byte array for each value loaded.
void appendLatin1(std::vector<char> &bytes, const QString &text)
{
    const qsizetype n = text.size();
    const size_t at = bytes.size();
    bytes.resize(at + size_t(n));
    const ushort *in = text.utf16();
    char *out = bytes.data() + at;
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] > 0xFF) { // only a text blob of another character set gets here
            // Drops the half-written value before appending the encoded one, whose length may
            // differ from the character count.
            bytes.resize(at);
            const QByteArray mapped = qel::latin1::encode(text);
            bytes.insert(bytes.end(), mapped.begin(), mapped.end());
            return;
        }
        out[i] = static_cast<char>(in[i]);
    }
}

// How common a byte is in shop texts (descriptions, names, addresses): the
// searcher looks for the needle's least common byte first. Rough ranks are
// enough; a wrong guess only costs a few more compares.
int commonness(unsigned char c)
{
    static const char *const byRank[] = {
        " AEOaeo",          // most common
        "RSINrsin0123.",    // very common
        "TCDMULPtcdmulp456789-/,", // common
        "BGVFHQbgvfhq",     // less common
    };
    // The test for 0 is needed because strchr also finds the terminating zero of the string, which
    // would rank a NUL byte as most common.
    for (int rank = 0; rank < 4; ++rank)
        if (std::strchr(byRank[rank], char(c)) && c != 0)
            return 4 - rank;
    return 0; // rare: K, W, X, Y, Z, accented letters, signs
}

} // namespace

// Picks the byte that foundIn looks for first. In "PARAFUSO" the F scores 1, lower than the other
// letters, so m_rare becomes 4 and m_rareByte 'F'.
TextSearcher::TextSearcher(const QByteArray &needle) : m_needle(needle)
{
    int best = 1 << 30;
    for (qsizetype i = 0; i < needle.size(); ++i) {
        const int c = commonness(static_cast<unsigned char>(needle[i]));
        if (c < best) { // the first of equals: the earliest compare fails soonest
            best = c;
            m_rare = size_t(i);
        }
    }
    m_rareByte = needle.isEmpty() ? 0 : needle[qsizetype(m_rare)];
}

// Converts typed text to the bytes the columns hold. False means some character has no Latin-1
// counterpart, so no stored text can contain it; bytes then holds only the part converted so far
// and must not be searched for.
bool typedLatin1(const QString &text, QByteArray *bytes)
{
    bytes->clear();
    bytes->reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF) {
            bytes->append(static_cast<char>(c.unicode()));
            continue;
        }
        const QString mapped = qel::latin1::nearest(QString(c));
        if (mapped == QLatin1String("?"))
            return false;
        bytes->append(mapped.toLatin1());
    }
    return true;
}

// ---------------------------------------------------------------- columns

struct SearchGrid::Column {
    // Only the vectors that suit the type are filled: bytes and offsets for text, reals for Float
    // and Numeric, ints for the other stored types. A Blob column keeps nothing but its null
    // flags.
    QString name;
    ds::FieldType type = ds::FieldType::Text;
    QString format;
    std::vector<char> bytes;       // text of every record, one after another
    std::vector<uint32_t> offsets; // record r is bytes[offsets[r], offsets[r+1])
    std::vector<qint64> ints;      // integers, booleans, dates (Julian day), times (ms), timestamps
    std::vector<double> reals;
    // Needed beside the values, because a null is stored as 0, 0.0 or an empty range and could not
    // be told from a real one.
    std::vector<bool> nulls;

    // Values of a column that is not text, as text, for the contains search;
    // built the first time that column is searched.
    mutable std::vector<char> cacheBytes;
    // Laid out like offsets, so the contains search runs the same loop over either pair. Its size
    // less one is the number of records converted so far.
    mutable std::vector<uint32_t> cacheOffsets;
    mutable bool cached = false;

    bool isText() const { return isTextType(type); }
    bool isReal() const { return isRealType(type); }
    // Blob contents are not fetched: append marks each such record null, and so it reads as null
    // everywhere else.
    bool stored() const { return type != ds::FieldType::Blob; }

    // Must run once per record on each column, in fetch order, since the position in the vectors
    // is the record number. Text columns also need the leading 0 that load puts in offsets.
    void append(const fb::ResultSet &rows, int index)
    {
        const bool null = !stored() || rows.isNull(index);
        nulls.push_back(null);
        if (isText()) {
            if (!null) {
                const QVariant v = rows.value(index);
                if (v.metaType().id() == QMetaType::QString) {
                    // Reads the string inside the variant directly; toString would hand out
                    // another QString for each value.
                    appendLatin1(bytes, *static_cast<const QString *>(v.constData()));
                } else {
                    const QByteArray raw = v.toByteArray();
                    bytes.insert(bytes.end(), raw.begin(), raw.end());
                }
            }
            // Pushed for nulls too, which gives them an empty range and keeps offsets one entry
            // longer than the record count.
            offsets.push_back(uint32_t(bytes.size()));
            return;
        }
        if (isReal()) {
            reals.push_back(null ? 0.0 : rows.value(index).toDouble());
            return;
        }
        qint64 v = 0;
        if (!null && type == ds::FieldType::Timestamp) {
            // Read as stored: no local-time QDateTime built per row.
            const auto [day, time] = rows.dayAndTime(index);
            // Day and time become one integer that sorts chronologically. Julian day 2 at 01:00 is
            // 2 * 86400000 + 3600000 = 176400000; valueOf gets the day back by division and the
            // time from the remainder.
            v = day.toJulianDay() * kMsPerDay + time.msecsSinceStartOfDay();
        } else if (!null) {
            const QVariant value = rows.value(index);
            switch (type) {
            case ds::FieldType::Date: v = value.toDate().toJulianDay(); break;
            case ds::FieldType::Time: v = value.toTime().msecsSinceStartOfDay(); break;
            case ds::FieldType::Boolean: v = value.toBool() ? 1 : 0; break;
            default: v = value.toLongLong(); break;
            }
        }
        if (type != ds::FieldType::Blob)
            ints.push_back(v);
    }

    // Rebuilds a variant of the column's own type from the packed storage; a null gives an invalid
    // variant. It takes a record number, not a row of the view.
    QVariant valueOf(int r) const
    {
        if (nulls[size_t(r)])
            return {};
        const size_t i = size_t(r);
        switch (type) {
        case ds::FieldType::Text:
        case ds::FieldType::Memo:
            return QString::fromLatin1(bytes.data() + offsets[i], qsizetype(offsets[i + 1] - offsets[i]));
        case ds::FieldType::Bytes:
            return QByteArray(bytes.data() + offsets[i], qsizetype(offsets[i + 1] - offsets[i]));
        case ds::FieldType::Float:
        case ds::FieldType::Numeric: return reals[i];
        case ds::FieldType::Integer: return int(ints[i]);
        case ds::FieldType::LargeInt: return ints[i];
        case ds::FieldType::Date: return QDate::fromJulianDay(ints[i]);
        case ds::FieldType::Time: return QTime::fromMSecsSinceStartOfDay(int(ints[i]));
        case ds::FieldType::Timestamp:
            return QDateTime(QDate::fromJulianDay(ints[i] / kMsPerDay),
                             QTime::fromMSecsSinceStartOfDay(int(ints[i] % kMsPerDay)));
        case ds::FieldType::Boolean: return ints[i] != 0;
        case ds::FieldType::Blob: return {};
        }
        return {};
    }

    // Takes two record numbers. Nulls tie with each other and come before any value, so they lead
    // an ascending sort and end a descending one.
    int compare(int a, int b) const
    {
        const bool na = nulls[size_t(a)], nb = nulls[size_t(b)];
        if (na || nb)
            return na == nb ? 0 : (na ? -1 : 1);
        if (isText()) {
            return compareText(bytes.data() + offsets[size_t(a)], offsets[size_t(a) + 1] - offsets[size_t(a)],
                               bytes.data() + offsets[size_t(b)], offsets[size_t(b) + 1] - offsets[size_t(b)]);
        }
        if (isReal()) {
            const double x = reals[size_t(a)], y = reals[size_t(b)];
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const qint64 x = ints[size_t(a)], y = ints[size_t(b)];
        return x < y ? -1 : (x > y ? 1 : 0);
    }

    // Builds the text of records up to `upTo` (of `rows`); the search windows
    // do it a slice at a time, so the first search in a number column over a
    // million rows never blocks the window.
    void extendCache(int rows, int upTo) const
    {
        if (cached)
            return;
        // The leading 0 lets record r be read as the range from entry r to entry r + 1. It also
        // makes an empty table count as cached after one call, as 1 - 1 equals 0 rows.
        if (cacheOffsets.empty()) {
            cacheOffsets.assign(1, 0);
            cacheOffsets.reserve(size_t(rows) + 1);
        }
        const int end = std::min(rows, upTo);
        // Resumes at the first record not yet converted: with 6251 offsets present, records 0 to
        // 6249 are done and the loop starts at 6250.
        for (int r = int(cacheOffsets.size()) - 1; r < end; ++r) {
            if (!nulls[size_t(r)])
                appendLatin1(cacheBytes, ds::valueText(valueOf(r)));
            cacheOffsets.push_back(uint32_t(cacheBytes.size()));
        }
        cached = int(cacheOffsets.size()) - 1 == rows;
    }
    void buildCache(int rows) const { extendCache(rows, rows); }

    size_t memory() const
    {
        // vector<bool> packs its flags as bits, hence the division by 8. Capacities are counted
        // rather than sizes, since they are what is really allocated.
        return bytes.capacity() + offsets.capacity() * sizeof(uint32_t) + ints.capacity() * sizeof(qint64)
            + reals.capacity() * sizeof(double) + nulls.capacity() / 8 + cacheBytes.capacity()
            + cacheOffsets.capacity() * sizeof(uint32_t);
    }
};

// ---------------------------------------------------------------- grid

SearchGrid::SearchGrid() = default;
// Defaulted here because destroying the columns needs the complete Column type, which is defined
// only in this source.
SearchGrid::~SearchGrid() = default;

void SearchGrid::clear()
{
    m_columns.clear();
    m_byName.clear();
    m_rows = 0;
    m_order.clear();
    m_view.clear();
    m_match.clear();
    m_sortField = -1;
    m_sortDescending = false;
    m_filterField = -1;
    m_filterText.clear();
    dropPass();
    resetSearchState();
}

// Replaces the rows but keeps formats, sort and filter. The query is opened before clear(), so a
// statement that throws on opening leaves the previous rows in place.
void SearchGrid::load(fb::Connection &connection, const QString &sql, const QVariantHash &params)
{
    fb::TransactionOptions options;
    options.readOnly = true;
    fb::Transaction transaction(connection, options);
    fb::Statement statement(transaction, sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        statement.setParam(it.key(), it.value());
    fb::ResultSet rows = statement.open(transaction);

    // Formats belong to the caller's configuration: a reload keeps them.
    QHash<QString, QString> formats;
    for (const auto &c : m_columns)
        formats.insert(c->name.toUpper(), c->format);
    // Sort and filter are remembered by name, as the field numbers may differ in the new result.
    const QString sortName = m_sortField >= 0 ? fieldName(m_sortField) : QString();
    const bool sortDescending = m_sortDescending;
    const QString filterName = m_filterField >= 0 ? fieldName(m_filterField) : QString();
    const QString filterText = m_filterText;

    clear();
    const int count = rows.columnCount();
    for (int i = 0; i < count; ++i) {
        auto column = std::make_unique<Column>();
        column->name = rows.column(i).name;
        column->type = ds::fieldTypeOf(rows.column(i));
        column->format = formats.value(column->name.toUpper());
        if (column->isText())
            column->offsets.push_back(0);
        // When two columns share a name, the first keeps it; the later one can be reached only by
        // its number.
        if (!m_byName.contains(column->name.toUpper()))
            m_byName.insert(column->name.toUpper(), i);
        m_columns.push_back(std::move(column));
    }
    while (rows.next()) {
        for (int i = 0; i < count; ++i)
            m_columns[size_t(i)]->append(rows, i);
        ++m_rows;
    }
    rows.close();
    transaction.commit();

    // A name that is gone from the result gives -1, which means load order. The type is checked as
    // well, since a column of the same name may have come back unsortable.
    m_sortField = fieldIndex(sortName);
    if (m_sortField >= 0 && !isSortable(m_sortField))
        m_sortField = -1;
    m_sortDescending = m_sortField >= 0 && sortDescending;
    buildOrder();
    const int filterField = fieldIndex(filterName);
    // The flags of the old rows mean nothing now, so the filter is run again to its end.
    // buildOrder has to come first because the pass reads its records from m_order.
    if (filterField >= 0 && !filterText.isEmpty())
        filterContains(filterField, filterText);
    else
        rebuildView();
}

QString SearchGrid::fieldName(int field) const
{
    return column(field).name;
}

ds::FieldType SearchGrid::fieldType(int field) const
{
    return column(field).type;
}

int SearchGrid::fieldIndex(const QString &name) const
{
    return m_byName.value(name.trimmed().toUpper(), -1);
}

void SearchGrid::setDisplayFormat(int field, const QString &format)
{
    m_columns.at(size_t(field))->format = format;
}

QString SearchGrid::displayFormat(int field) const
{
    return column(field).format;
}

bool SearchGrid::isSortable(int field) const
{
    const ds::FieldType type = column(field).type;
    return type != ds::FieldType::Memo && type != ds::FieldType::Blob;
}

// Linear in the visible rows; -1 when the filter hides the record, or while a running pass has not
// reached it.
int SearchGrid::rowOfRecord(int record) const
{
    const auto it = std::find(m_view.begin(), m_view.end(), record);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

QVariant SearchGrid::value(int row, int field) const
{
    return column(field).valueOf(recordOf(row));
}

bool SearchGrid::isNull(int row, int field) const
{
    return column(field).nulls[size_t(recordOf(row))];
}

// The text shown in the grid: null is empty, and the display format applies to number columns
// only. Use valueText where the plain value is wanted, as findKey does.
QString SearchGrid::displayText(int row, int field) const
{
    const Column &c = column(field);
    const int r = recordOf(row);
    if (c.nulls[size_t(r)])
        return {};
    if (c.isText() && c.type != ds::FieldType::Bytes)
        return QString::fromLatin1(c.bytes.data() + c.offsets[size_t(r)],
                                   qsizetype(c.offsets[size_t(r) + 1] - c.offsets[size_t(r)]));
    if (!c.format.isEmpty() && (c.isReal() || c.type == ds::FieldType::Integer || c.type == ds::FieldType::LargeInt))
        return qel::fmt::formatFloat(c.format, c.isReal() ? c.reals[size_t(r)] : double(c.ints[size_t(r)]));
    return ds::valueText(c.valueOf(r));
}

QString SearchGrid::valueText(int row, int field) const
{
    return ds::valueText(value(row, field));
}

// ---------------------------------------------------------------- order

void SearchGrid::buildOrder()
{
    m_order.resize(size_t(m_rows));
    // Starts from load order, and the sorts are stable, so equal values stay as the query returned
    // them. Descending turns the comparison round instead of reversing the result, which keeps
    // that true both ways.
    std::iota(m_order.begin(), m_order.end(), 0);
    if (m_sortField < 0)
        return;
    const Column &c = column(m_sortField);
    if (m_sortDescending)
        std::stable_sort(m_order.begin(), m_order.end(), [&c](int a, int b) { return c.compare(a, b) > 0; });
    else
        std::stable_sort(m_order.begin(), m_order.end(), [&c](int a, int b) { return c.compare(a, b) < 0; });
}

void SearchGrid::rebuildView()
{
    // The remembered prefix hit is a row number of the old view and would point at another record
    // in the new one.
    resetSearchState();
    if (m_filterField < 0) {
        m_view = m_order;
        return;
    }
    // Walking m_order gives the filtered rows in sort order. This relies on m_match being
    // complete, so no pass may be under way.
    m_view.clear();
    for (const int r : m_order)
        if (m_match[size_t(r)])
            m_view.push_back(r);
}

// A negative field restores load order. False means the column cannot be sorted, and nothing has
// changed.
bool SearchGrid::sortBy(int field, bool descending)
{
    if (field >= 0 && !isSortable(field))
        return false;
    // Has to come before buildOrder: a running pass keeps its position as an index into m_order or
    // into a list in that order, and m_match lacks the flags of the rows still to be tested.
    finishFilter();
    m_sortField = field;
    m_sortDescending = field >= 0 && descending;
    buildOrder();
    rebuildView();
    return true;
}

// ---------------------------------------------------------------- searching

void SearchGrid::resetSearchState()
{
    m_prefixField = -1;
    m_prefixFolded.clear();
    m_prefixHit = -1;
}

// Returns the first visible row that matches, or -1. Text columns match by beginning, ignoring
// case but not accents; the others match by whole value, so "007" finds 7 in an integer column.
int SearchGrid::locatePrefix(int field, const QString &text)
{
    if (m_view.empty())
        return -1;
    const Column &c = column(field);
    if (!c.isText() || c.type == ds::FieldType::Bytes) {
        // Numbers and dates are found by their value, as the typed text reads.
        QVariant wanted;
        const QString t = text.trimmed();
        if (c.isReal()) {
            if (const auto n = qel::fmt::parseNumber(t))
                wanted = *n;
        } else if (c.type == ds::FieldType::Integer || c.type == ds::FieldType::LargeInt) {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            if (ok)
                wanted = n;
        } else if (c.type == ds::FieldType::Date) {
            if (const auto d = qel::fmt::parseDate(t))
                wanted = *d;
        }
        // Reached for text that does not parse and for types with no parser here, such as times
        // and timestamps; then the displayed text has to equal the typed one exactly.
        if (!wanted.isValid()) {
            for (int row = 0; row < rowCount(); ++row)
                if (displayText(row, field) == t)
                    return row;
            return -1;
        }
        for (int row = 0; row < rowCount(); ++row) {
            const int r = recordOf(row);
            if (c.nulls[size_t(r)])
                continue;
            if (c.isReal() ? c.reals[size_t(r)] == wanted.toDouble()
                           : c.type == ds::FieldType::Date ? c.ints[size_t(r)] == wanted.toDate().toJulianDay()
                                                           : c.ints[size_t(r)] == wanted.toLongLong())
                return row;
        }
        return -1;
    }

    QByteArray needle;
    if (!typedLatin1(text, &needle))
        return -1;
    const auto &fold = foldTable();
    for (char &ch : needle)
        ch = static_cast<char>(fold[static_cast<unsigned char>(ch)]);

    // Typing on continues from the last hit: if "PA" was found at row 40, "PAR" is looked for from
    // row 40. If "PA" was found nowhere, "PAR" is given up at once.
    int start = 0;
    if (m_prefixField == field && needle.startsWith(m_prefixFolded)) {
        // Every row that begins with the longer text begins with the shorter
        // one, so nothing before the previous hit can match.
        if (m_prefixHit < 0 && !m_prefixFolded.isEmpty())
            return -1;
        start = std::max(m_prefixHit, 0);
    }
    m_prefixField = field;
    m_prefixFolded = needle;
    // Stays -1 if the scan below finds nothing, and that is what lets a longer text return early.
    m_prefixHit = -1;

    const size_t n = size_t(needle.size());
    const unsigned char *want = reinterpret_cast<const unsigned char *>(needle.constData());
    const int rows = rowCount();
    for (int row = start; row < rows; ++row) {
        const size_t r = size_t(m_view[size_t(row)]);
        // A null matches only the empty text, which therefore lands on the first row.
        if (c.nulls[r] && n > 0)
            continue;
        const size_t len = c.offsets[r + 1] - c.offsets[r];
        if (len < n)
            continue;
        const unsigned char *have = reinterpret_cast<const unsigned char *>(c.bytes.data() + c.offsets[r]);
        size_t k = 0;
        while (k < n && fold[have[k]] == want[k])
            ++k;
        if (k == n) {
            m_prefixHit = row;
            return row;
        }
    }
    return -1;
}

const std::vector<char> &SearchGrid::searchText(int field, std::vector<uint32_t> const **offsets) const
{
    const Column &c = column(field);
    if (c.isText()) {
        *offsets = &c.offsets;
        return c.bytes;
    }
    // Does nothing once the cache is complete. continueFilter completes it in slices before it
    // comes here, so the whole column is not converted in one go.
    c.buildCache(m_rows);
    *offsets = &c.cacheOffsets;
    return c.cacheBytes;
}

// The blocking form, for callers that need the complete result on return.
void SearchGrid::filterContains(int field, const QString &text)
{
    startFilterContains(field, text);
    finishFilter();
}

void SearchGrid::dropPass()
{
    m_pass.active = false;
    // Frees the row list. The filter field, its text and the flags stay, since a finished filter
    // is still in force.
    m_pass.source = {};
    m_pass.next = 0;
}

// Prepares a pass without testing a row; the view is empty until continueFilter runs. The rule
// behind the cases: the source holds every record that can contain sourceText, so a text that
// contains sourceText needs no other rows.
void SearchGrid::startFilterContains(int field, const QString &text)
{
    if (text.isEmpty()) {
        clearFilter();
        return;
    }
    Pass &pass = m_pass;
    if (pass.active && pass.field == field && text.contains(m_filterText)) {
        // Longer than the text under way: what it kept so far and what it
        // has not tested yet are all the rows that can still hold the new one.
        std::vector<int> source = std::move(m_view);
        // With 1000 rows, 300 tested and 12 of them kept, the new source is 12 + 700 = 712 rows.
        // The kept ones precede the untested ones, so sort order is preserved.
        source.insert(source.end(), pass.everyRow ? m_order.begin() + std::ptrdiff_t(pass.next)
                                                  : pass.source.begin() + std::ptrdiff_t(pass.next),
                      pass.everyRow ? m_order.end() : pass.source.end());
        // Assigned only now, because the insert above may still be reading the old pass.source.
        pass.source = std::move(source);
        pass.everyRow = false;
        // Allows a step back. With "PAR" finished and "PARAF" under way, changing to "PARA" does
        // not contain "PARAF" but does contain "PAR", so the rows kept for "PAR" are tested again
        // instead of the whole table.
        pass.sourceText = m_filterText;
    } else if (pass.active && pass.field == field && text.contains(pass.sourceText)) {
        // Same rows to test again, from the first.
    } else if (!pass.active && m_filterField == field && text.contains(m_filterText)) {
        // A longer text filters only the rows the shorter one kept.
        pass.source = std::move(m_view);
        pass.everyRow = false;
        pass.sourceText = m_filterText;
    } else {
        pass.source = {};
        pass.everyRow = true;
        pass.sourceText.clear();
        // Only a pass over all rows resets the flags. A narrowed pass leaves them, as the records
        // outside its source are already 0.
        m_match.assign(size_t(m_rows), 0);
    }
    pass.active = true;
    pass.field = field;
    pass.next = 0;
    // When the text cannot be written in Latin-1 the pass still runs, but it rejects each row, so
    // the view ends up empty.
    pass.possible = typedLatin1(text, &pass.needle);
    pass.searcher = TextSearcher(pass.needle);
    m_filterField = field;
    m_filterText = text;
    m_view.clear();
    resetSearchState();
}

// Does one slice and returns true while work is left, so the caller repeats it until false.
// Without an active pass it returns false at once.
bool SearchGrid::continueFilter(int rows)
{
    Pass &pass = m_pass;
    if (!pass.active)
        return false;
    const Column &c = column(pass.field);
    // For 200000 rows per call, this converts 6250 records at a time.
    if (!c.isText() && !c.cached) {
        // Turning numbers and dates into text costs about as much as testing
        // a few dozen rows.
        c.extendCache(m_rows, int(c.cacheOffsets.empty() ? 0 : c.cacheOffsets.size() - 1) + std::max(1, rows / 32));
        // A turn that builds the cache tests no rows, even when it completes it, so testing begins
        // with the next call.
        return true;
    }
    const std::vector<uint32_t> *offsets = nullptr;
    const std::vector<char> &bytes = searchText(pass.field, &offsets);
    const std::vector<int> &source = pass.everyRow ? m_order : pass.source;
    // At least one row per call, so a zero or negative argument cannot keep the pass from ending.
    const size_t end = std::min(source.size(), pass.next + size_t(std::max(rows, 1)));
    const TextSearcher &searcher = pass.searcher;
    const char *text = bytes.data();
    const uint32_t *at = offsets->data();
    for (size_t i = pass.next; i < end; ++i) {
        const int r = source[i];
        const uint32_t from = at[r];
        const bool hit = pass.possible && !c.nulls[size_t(r)]
            && searcher.foundIn(text + from, at[r + 1] - from);
        // Misses are written too: in a narrowed pass a record may still carry the 1 it got from
        // the shorter text.
        m_match[size_t(r)] = hit;
        if (hit)
            m_view.push_back(r);
    }
    m_rowsTested += qint64(end - pass.next);
    pass.next = end;
    if (end < source.size())
        return true;
    // The source is no longer needed. The field and text remain, so a longer text typed later
    // starts from the rows now in m_view.
    dropPass();
    return false;
}

void SearchGrid::finishFilter()
{
    // Up to 1048576 rows a turn, or 32768 records while the cache is being built. Does nothing
    // when no pass is active.
    while (continueFilter(1 << 20)) {
    }
}

void SearchGrid::clearFilter()
{
    dropPass();
    // Has to be -1 before rebuildView, which would otherwise index the emptied m_match.
    m_filterField = -1;
    m_filterText.clear();
    m_match.clear();
    m_match.shrink_to_fit();
    rebuildView();
}

// Looks for an exact match in the whole view before accepting a beginning: for key "1" with rows
// "10" and "1", the second row is returned. Filtered-out records are not found.
int SearchGrid::findKey(int field, const QString &key) const
{
    if (field < 0 || field >= fieldCount())
        return -1;
    for (int row = 0; row < rowCount(); ++row)
        if (valueText(row, field) == key)
            return row;
    for (int row = 0; row < rowCount(); ++row)
        if (valueText(row, field).startsWith(key, Qt::CaseInsensitive))
            return row;
    return -1;
}

// An estimate from the allocated capacities; names, formats and the row list of a running pass are
// left out.
size_t SearchGrid::memoryBytes() const
{
    size_t total = m_order.capacity() * sizeof(int) + m_view.capacity() * sizeof(int) + m_match.capacity();
    for (const auto &c : m_columns)
        total += c->memory();
    return total;
}

} // namespace search
