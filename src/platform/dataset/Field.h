#pragma once
// A column of a client dataset: its type, taken from the query's metadata, and
// typed access to the value of the dataset's current row.

#include "platform/firebird/Numeric.h"
#include "platform/firebird/Statement.h"
#include "platform/format/Money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <stdexcept>

namespace ds {

class ClientDataSet;

enum class FieldType {
    Integer,   // SMALLINT, INTEGER: int
    LargeInt,  // BIGINT: qint64
    Float,     // DOUBLE PRECISION, FLOAT: double
    Numeric,   // NUMERIC/DECIMAL with decimals: fb::Numeric (exact)
    Text,      // VARCHAR, CHAR (right-trimmed): QString
    Bytes,     // CHAR/VARCHAR of OCTETS: QByteArray
    Date,      // QDate
    Time,      // QTime
    Timestamp, // QDateTime
    Memo,      // text BLOB: QString
    Blob,      // binary BLOB: QByteArray
    Boolean,   // bool
};

// A local failure of the dataset (closed dataset, unknown field or parameter,
// a value that does not convert, a required field left empty).
class DataSetError : public std::runtime_error {
public:
    explicit DataSetError(const QString &message, const QString &fieldName = {});
    QString message() const { return m_message; }
    QString fieldName() const { return m_fieldName; }

private:
    QString m_message;
    QString m_fieldName;
};

// The field type a column of the query has.
FieldType fieldTypeOf(const fb::ColumnInfo &column);

// A value converted to what a field of `type` holds: empty text becomes NULL
// (the shop stores no empty strings). Throws DataSetError when it does not
// convert; `fieldName` goes into the message.
QVariant convertValue(const QVariant &value, FieldType type, int scale = 0,
                      const QString &fieldName = {});
bool isNullValue(const QVariant &value);
// Equal values, NULL equal only to NULL.
bool sameValue(const QVariant &a, const QVariant &b);
// The value as text the way the screens show it without a display format:
// "12,5", "31/12/2024", "31/12/2024 10:30:00", "10:30:00"; NULL gives "".
QString valueText(const QVariant &value);

class Field {
public:
    const QString &name() const { return m_name; }
    int index() const { return m_index; }
    FieldType type() const { return m_type; }
    const fb::ColumnInfo &column() const { return m_column; }
    int size() const { return static_cast<int>(m_column.length); } // characters of text
    int scale() const { return -m_column.scale; }                   // decimals of NUMERIC
    QString origin() const; // "TABLE.COLUMN"; empty for expressions
    bool isBlob() const { return m_type == FieldType::Memo || m_type == FieldType::Blob; }

    // Column of the table the updates go to (others are read only).
    bool isWritable() const { return m_writable; }
    bool isKey() const { return m_key; }
    // NOT NULL in the table, unless the database fills it (a key from a trigger).
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // Whether an update or delete checks that the column still holds the value
    // read (the optimistic check). A column a form only shows, and that others
    // change freely (a supplier's last purchase date), leaves the check; a
    // change written to it is still written. The key is always checked, and
    // a new SQL text (setSql) checks every column again.
    bool isInUpdateCheck() const { return m_inUpdateCheck; }
    void setInUpdateCheck(bool inCheck) { m_inUpdateCheck = inCheck; }

    QString displayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void setDisplayLabel(const QString &label) { m_label = label; }
    // Numbers: qel::fmt::formatFloat patterns ("#,0.00"); dates and times:
    // "dd/mm/yyyy hh:nn:ss" letters. Empty: the default text (valueText).
    QString displayFormat() const { return m_format; }
    void setDisplayFormat(const QString &format) { m_format = format; }

    // Value of the current row (of the edit buffer while editing); NULL when
    // the dataset has no current row.
    QVariant value() const;
    // The value as read from the database; NULL for a row not yet applied.
    QVariant oldValue() const;
    // Converts to the field's type and puts the dataset in edit mode.
    void setValue(const QVariant &value);
    // An amount, exactly: NUMERIC keeps its ten-thousandths (rounded to the
    // column's decimals), DOUBLE PRECISION takes the nearest double, whole
    // numbers round ties to even.
    void setValue(qel::Money value);
    void clear() { setValue(QVariant()); }
    bool isNull() const { return isNullValue(value()); }

    QString asString() const { return valueText(value()); }
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    fb::Numeric asNumeric() const;
    qel::Money asMoney() const;
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;

    QString displayText() const { return displayText(value()); }
    QString displayText(const QVariant &value) const;

private:
    friend class ClientDataSet;
    Field(ClientDataSet *dataSet, int index, const QString &name, const fb::ColumnInfo &column);

    ClientDataSet *m_dataSet;
    int m_index;
    QString m_name;
    fb::ColumnInfo m_column;
    FieldType m_type;
    bool m_writable = false;
    bool m_key = false;
    bool m_required = false;
    bool m_setOnInsert = false; // a before-insert trigger may set it: read back after an insert
    bool m_inUpdateCheck = true;
    QString m_label;
    QString m_format;
};

} // namespace ds
