#pragma once
// The rows behind every search window (quick search, master-data browser, the
// sales and service-order searches): a query's result read once into memory
// and then sorted, searched and filtered there, so typing never goes back to
// the database.
//
// Rows are kept by column, text as Latin-1 bytes in one block per column (the
// connection is ISO8859_1, so nothing is lost), numbers and dates as plain
// values: 100,000 products take little more than their text.
//
//   search::SearchGrid grid;
//   grid.load(Dados->Conexao, "select CODIGO_CLI, NOME_CLI from CLIENTE order by NOME_CLI");
//   int row = grid.locatePrefix(1, typed);      // cursor moves, every row stays
//   grid.filterContains(1, typed);              // only rows holding the text
//
// Over a million rows one contains pass takes longer than a frame, so the
// search windows run it in slices (startFilterContains, then continueFilter
// from the event loop): the visible rows grow in order as matches are found.

#include "platform/dataset/Field.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace fb {
class Connection;
}

namespace search {

// A literal byte text prepared once and then looked for in many short
// Latin-1 texts (same case, accents as they are): each look runs memchr on
// the needle's least common letter and compares only where it lands, so a
// row costs little more than reading it.
class TextSearcher {
public:
    explicit TextSearcher(const QByteArray &needle = {});
    bool foundIn(const char *text, size_t length) const
    {
        const size_t n = size_t(m_needle.size());
        if (length < n)
            return false;
        if (n == 0)
            return true;
        const char *needle = m_needle.constData();
        const char *p = text + m_rare;
        const char *const end = text + (length - n) + m_rare + 1; // last place the rare byte can be, plus one
        while (p < end) {
            const char *q = static_cast<const char *>(std::memchr(p, m_rareByte, size_t(end - p)));
            if (!q)
                return false;
            const char *start = q - m_rare;
            if (std::memcmp(start, needle, n) == 0)
                return true;
            p = q + 1;
        }
        return false;
    }

private:
    QByteArray m_needle;
    size_t m_rare = 0; // index in the needle of the byte memchr looks for
    char m_rareByte = 0;
};

class SearchGrid {
public:
    SearchGrid();
    ~SearchGrid();
    SearchGrid(const SearchGrid &) = delete;
    SearchGrid &operator=(const SearchGrid &) = delete;

    // Runs the query (":NAME" parameters bound from `params`, never pasted)
    // in a read-only transaction and keeps every row. The sort and the filter
    // of the previous rows are applied again to the new ones; display formats
    // of fields that keep their name stay. Throws fb::Error on a query error.
    void load(fb::Connection &connection, const QString &sql, const QVariantHash &params = {});
    void clear();

    // ---- fields
    int fieldCount() const { return int(m_columns.size()); }
    QString fieldName(int field) const;
    ds::FieldType fieldType(int field) const;
    int fieldIndex(const QString &name) const; // case-insensitive, trimmed; -1 when absent
    // qel::fmt::formatFloat patterns for numbers; empty = the plain value text.
    void setDisplayFormat(int field, const QString &format);
    QString displayFormat(int field) const;
    // Only stored values sort: not memos nor binary blobs.
    bool isSortable(int field) const;

    // ---- rows, in the current order and filter
    int rowCount() const { return int(m_view.size()); }
    int totalRows() const { return m_rows; }
    // Storage number of a visible row (stays the same across sorts and filters).
    int recordOf(int row) const { return m_view.at(size_t(row)); }
    int rowOfRecord(int record) const; // -1 when filtered out
    QVariant value(int row, int field) const;
    bool isNull(int row, int field) const;
    // As the grid shows it (display format applied).
    QString displayText(int row, int field) const;
    // The plain value as text ("12,5", "31/12/2024"): what callers get back.
    QString valueText(int row, int field) const;

    // ---- order
    // Stable; text in Portuguese order without regard to case. False (nothing
    // changes) when the field cannot be sorted. field -1: query order.
    bool sortBy(int field, bool descending = false);
    int sortField() const { return m_sortField; }
    bool sortDescending() const { return m_sortDescending; }

    // ---- searching (typed text is compared as literal text, in memory)
    // First visible row whose value begins with `text` regardless of case
    // (numbers and dates: whose value equals the typed one); -1 when none.
    // Typing one more letter continues from the previous hit.
    int locatePrefix(int field, const QString &text);
    // Keeps only the rows whose value holds `text` as it is typed (same case);
    // "%", "_" and quotes are plain characters. Empty text shows every row.
    // A longer text filters only the rows the shorter one kept.
    void filterContains(int field, const QString &text);
    void clearFilter();
    bool isFiltered() const { return m_filterField >= 0; }

    // The same search as filterContains, run in slices. Start tests no row;
    // each continueFilter tests at most `rows` more (building a number
    // column's text counts as several) and appends the matches, in order, to
    // the visible rows; it returns true while rows remain. A new search, a
    // sort, a reload or clearFilter replaces the pass under way, so the rows
    // of an older text never show. What a finished pass keeps equals
    // filterContains's result.
    void startFilterContains(int field, const QString &text);
    bool continueFilter(int rows);
    bool filterPending() const { return m_pass.active; }
    void finishFilter();
    // Rows tested by the contains search since the grid was made, for tests
    // and benchmarks that count the work of each slice.
    qint64 rowsTested() const { return m_rowsTested; }

    // The row whose value is exactly `key`, else the first one beginning with
    // it regardless of case; -1 when none. Finding "1" must not land on "15".
    int findKey(int field, const QString &key) const;

    // Bytes held for the rows (text blocks, values, offsets), for benchmarks.
    size_t memoryBytes() const;

private:
    struct Column;

    const Column &column(int field) const { return *m_columns.at(size_t(field)); }
    void rebuildView();
    void buildOrder();
    const std::vector<char> &searchText(int field, std::vector<uint32_t> const **offsets) const;
    void resetSearchState();
    void dropPass();

    // A contains pass under way: the rows it still has to test are
    // source[next..] (m_order itself when `everyRow`); every row outside
    // the source is known not to match (m_match 0).
    struct Pass {
        bool active = false;
        int field = -1;
        QByteArray needle;
        TextSearcher searcher;
        bool possible = true;
        bool everyRow = false;
        std::vector<int> source;
        QString sourceText; // every source row holds it; empty: every row
        size_t next = 0;
    };
    Pass m_pass;
    qint64 m_rowsTested = 0;

    std::vector<std::unique_ptr<Column>> m_columns;
    QHash<QString, int> m_byName;
    int m_rows = 0;

    std::vector<int> m_order; // every record, in the current order
    std::vector<int> m_view;  // the visible ones, in that order

    int m_sortField = -1;
    bool m_sortDescending = false;

    int m_filterField = -1;
    QString m_filterText;
    std::vector<uint8_t> m_match; // per record, while filtered

    int m_prefixField = -1;
    QByteArray m_prefixFolded;
    int m_prefixHit = -1; // view row of the last hit
};

// Latin-1 bytes of typed text as the connection would store it (typographic
// quotes mapped to plain ones); false when a character has no Latin-1 form,
// so the text cannot be in any row.
bool typedLatin1(const QString &text, QByteArray *bytes);

} // namespace search
