#pragma once
// A column map: which column of a row goes to which member of a plain
// struct, declared once and used both ways, so that a document's loader and
// its writer cannot drift apart.
//
//   struct Item { QString produto; qel::Money quantidade; std::optional<qel::Money> desconto; };
//   const auto mapa = ds::ColumnMap<Item>()
//       .column("ID_PRODUTO", &Item::produto)
//       .column("QUANTIDADE", &Item::quantidade)
//       .column("DESCONTO", &Item::desconto);
//   Item item = mapa.load(itens);            // the current row
//   itens.append(); mapa.write(item, itens); itens.post();
//   mapa.writeParams(item, comando);         // parameters named as the columns
//   Item lido = mapa.load(linhas);           // a statement's current row (fb::ResultSet)
//
// Members: QString (empty is NULL), qel::Money (exact: never through a
// double), int, qint64, bool, QDate, QTime, QDateTime (invalid is NULL),
// QVariant as it is, and std::optional of any of them (empty is NULL); a
// bool kept as two texts takes a Flag, a text may be cut to a width when
// written. `loaded` columns (of a join) are never written, `written` ones
// are computed from the struct. A column absent from the dataset is an
// error (DataSetError; fb::Error for a statement's row), never skipped. A
// statement's row is read as a field reads its value.

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Field.h"
#include "platform/firebird/Statement.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace ds {

// An amount as a field or a parameter takes it: its ten-thousandths exactly.
QVariant moneyValue(qel::Money value);
// An amount read from a field, a parameter or a statement's column: NULL is
// zero, NUMERIC keeps its digits, a double gives the nearest ten-thousandth.
qel::Money moneyOf(const QVariant &value);

namespace columnmap {

inline void load(const Field &f, QString &m) { m = f.asString(); }
inline void load(const Field &f, qel::Money &m) { m = f.asMoney(); }
inline void load(const Field &f, int &m) { m = f.asInteger(); }
inline void load(const Field &f, qint64 &m) { m = f.asLargeInt(); }
inline void load(const Field &f, bool &m) { m = f.asBoolean(); }
inline void load(const Field &f, QDate &m) { m = f.asDate(); }
inline void load(const Field &f, QTime &m) { m = f.asTime(); }
inline void load(const Field &f, QDateTime &m) { m = f.asDateTime(); }
inline void load(const Field &f, QVariant &m) { m = f.value(); }
template <class M>
void load(const Field &f, std::optional<M> &m)
{
    if (f.isNull()) {
        m.reset();
        return;
    }
    M v{};
    load(f, v);
    m = std::move(v);
}

// The same readings for a value outside a field (NULL an invalid QVariant).
void load(const QVariant &v, QString &m);
void load(const QVariant &v, qel::Money &m);
void load(const QVariant &v, int &m);
void load(const QVariant &v, qint64 &m);
void load(const QVariant &v, bool &m);
void load(const QVariant &v, QDate &m);
void load(const QVariant &v, QTime &m);
void load(const QVariant &v, QDateTime &m);
inline void load(const QVariant &v, QVariant &m) { m = v; }
template <class M>
void load(const QVariant &v, std::optional<M> &m)
{
    if (isNullValue(v)) {
        m.reset();
        return;
    }
    M value{};
    load(v, value);
    m = std::move(value);
}

inline QVariant value(const QString &m) { return m.isEmpty() ? QVariant() : QVariant(m); }
inline QVariant value(qel::Money m) { return moneyValue(m); }
inline QVariant value(int m) { return m; }
inline QVariant value(qint64 m) { return m; }
inline QVariant value(bool m) { return m; }
inline QVariant value(const QDate &m) { return m.isValid() ? QVariant(m) : QVariant(); }
inline QVariant value(const QTime &m) { return m.isValid() ? QVariant(m) : QVariant(); }
inline QVariant value(const QDateTime &m) { return m.isValid() ? QVariant(m) : QVariant(); }
inline QVariant value(const QVariant &m) { return m; }
QVariant value(const char *) = delete; // would turn into a bool: give a QString
template <class M>
QVariant value(const std::optional<M> &m)
{
    return m ? value(*m) : QVariant();
}

inline void store(Field &f, qel::Money m) { f.setValue(m); }
template <class M>
void store(Field &f, const M &m)
{
    f.setValue(value(m));
}

} // namespace columnmap

// A bool kept as one of two texts ("S"/"N"): any text but `yes` loads as false.
struct Flag {
    QString yes;
    QString no;
};

template <class T>
class ColumnMap {
public:
    struct Options {
        int width = 0; // text: cut to this many characters when written (0: as it is)
    };

    // Loaded from and written to the column.
    template <class M>
    ColumnMap &column(const QString &name, M T::*member, Options options = {})
    {
        m_columns.push_back({name, loader(member), valueLoader(member), writer(member, options.width)});
        return *this;
    }
    ColumnMap &column(const QString &name, bool T::*member, Flag flag)
    {
        Writer w;
        w.field = [member, flag](Field &f, const T &s) { f.setValue(s.*member ? flag.yes : flag.no); };
        w.param = [member, flag](const T &s) { return QVariant(s.*member ? flag.yes : flag.no); };
        m_columns.push_back({name, [member, flag](const Field &f, T &s) { s.*member = f.asString() == flag.yes; },
                             [member, flag](const QVariant &v, T &s) { s.*member = valueText(v) == flag.yes; },
                             std::move(w)});
        return *this;
    }
    // Only loaded: a column of a join that the rows are not written with.
    template <class M>
    ColumnMap &loaded(const QString &name, M T::*member)
    {
        m_columns.push_back({name, loader(member), valueLoader(member), {}});
        return *this;
    }
    // Only written: a value the struct gives (a constant, or one computed
    // from its members), of any of the member types.
    template <class F>
    ColumnMap &written(const QString &name, F compute)
    {
        Writer w;
        w.field = [compute](Field &f, const T &s) { columnmap::store(f, compute(s)); };
        w.param = [compute](const T &s) { return columnmap::value(compute(s)); };
        m_columns.push_back({name, {}, {}, std::move(w)});
        return *this;
    }

    // The dataset's current row into `target` (members not mapped keep their value).
    void load(const ClientDataSet &dataSet, T &target) const
    {
        for (const Entry &e : m_columns)
            if (e.load)
                e.load(dataSet.fieldByName(e.name), target);
    }
    T load(const ClientDataSet &dataSet) const
    {
        T target{};
        load(dataSet, target);
        return target;
    }
    // A statement's current row into `target`, by the columns' names.
    void load(const fb::ResultSet &row, T &target) const
    {
        for (const Entry &e : m_columns)
            if (e.loadValue) {
                const QVariant v = row.value(e.name); // throws when the row has no such column
                e.loadValue(row.isNull(row.indexOf(e.name)) ? QVariant() : v, target);
            }
    }
    T load(const fb::ResultSet &row) const
    {
        T target{};
        load(row, target);
        return target;
    }
    // `source` into the dataset's current row (put in edit mode when browsing).
    void write(const T &source, ClientDataSet &dataSet) const
    {
        for (const Entry &e : m_columns)
            if (e.write.field)
                e.write.field(dataSet.fieldByName(e.name), source);
    }
    // `source` into the parameters named as the columns.
    void writeParams(const T &source, ClientDataSet &dataSet) const
    {
        for (const Entry &e : m_columns)
            if (e.write.param)
                dataSet.setParam(e.name, e.write.param(source));
    }
    void writeParams(const T &source, fb::Statement &statement) const
    {
        for (const Entry &e : m_columns)
            if (e.write.param)
                statement.setParam(e.name, e.write.param(source));
    }

private:
    struct Writer {
        std::function<void(Field &, const T &)> field;
        std::function<QVariant(const T &)> param;
    };
    struct Entry {
        QString name;
        std::function<void(const Field &, T &)> load;
        std::function<void(const QVariant &, T &)> loadValue;
        Writer write;
    };

    template <class M>
    static std::function<void(const Field &, T &)> loader(M T::*member)
    {
        return [member](const Field &f, T &s) { columnmap::load(f, s.*member); };
    }
    template <class M>
    static std::function<void(const QVariant &, T &)> valueLoader(M T::*member)
    {
        return [member](const QVariant &v, T &s) { columnmap::load(v, s.*member); };
    }
    template <class M>
    static Writer writer(M T::*member, int width)
    {
        Writer w;
        if constexpr (std::is_same_v<M, QString>) {
            if (width > 0) {
                w.field = [member, width](Field &f, const T &s) { columnmap::store(f, (s.*member).left(width)); };
                w.param = [member, width](const T &s) { return columnmap::value((s.*member).left(width)); };
                return w;
            }
        }
        w.field = [member](Field &f, const T &s) { columnmap::store(f, s.*member); };
        w.param = [member](const T &s) { return columnmap::value(s.*member); };
        return w;
    }

    std::vector<Entry> m_columns;
};

} // namespace ds
