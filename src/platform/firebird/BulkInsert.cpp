#include "platform/firebird/BulkInsert.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Connection.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/Statement.h"
#include "platform/firebird/Transaction.h"

#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>

namespace fb {

namespace {

// SQL type of a described parameter, for the block's input declarations.
QString declaredType(const ColumnInfo &c)
{
    const auto integerType = [&](const char *plain) -> QString {
        if (c.scale == 0)
            return QLatin1String(plain);
        return QStringLiteral("NUMERIC(18,%1)").arg(-c.scale);
    };
    switch (c.sqlType) {
    case SQL_VARYING: return QStringLiteral("VARCHAR(%1)").arg(std::max(1u, c.length));
    case SQL_TEXT: return QStringLiteral("CHAR(%1)").arg(std::max(1u, c.length));
    case SQL_SHORT: return integerType("SMALLINT");
    case SQL_LONG: return integerType("INTEGER");
    case SQL_INT64: return integerType("BIGINT");
    case SQL_DOUBLE: return QStringLiteral("DOUBLE PRECISION");
    case SQL_FLOAT: return QStringLiteral("FLOAT");
    case SQL_TYPE_DATE: return QStringLiteral("DATE");
    case SQL_TYPE_TIME: return QStringLiteral("TIME");
    case SQL_TIMESTAMP: return QStringLiteral("TIMESTAMP");
    case SQL_BLOB: return QStringLiteral("BLOB SUB_TYPE %1").arg(c.subType);
    case SQL_BOOLEAN: return QStringLiteral("BOOLEAN");
    default: throw Error::local(QStringLiteral("Tipo de coluna não suportado: %1").arg(c.sqlType));
    }
}

// A table or column name pasted into the statements: a plain identifier
// (letters, digits, "_", "$", at most 31 characters) and nothing else, quoted
// in the upper case Firebird gives a plain name.
QString checkedName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!plain.match(name).hasMatch())
        throw Error::local(QStringLiteral("Nome de tabela ou coluna inválido: \"%1\".").arg(name));
    return QLatin1Char('"') + name.toUpper() + QLatin1Char('"');
}

// Firebird 3 limits a statement's text and each message to 64 KB.
constexpr int kMaxMessageBytes = 48 * 1024;
constexpr int kMaxTextBytes = 48 * 1024;
constexpr int kMaxRows = 128;

} // namespace

BulkInsert::BulkInsert(Transaction &transaction, const QString &table, const QStringList &columns)
    : m_transaction(transaction)
    , m_table(checkedName(table))
{
    if (columns.isEmpty())
        throw Error::local(QStringLiteral("Nenhuma coluna informada para %1.").arg(table));
    for (const QString &column : columns)
        m_columns << checkedName(column);
    // The columns' types, for the block's declarations (the server checks
    // that table and columns exist).
    Statement probe(transaction, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                     .arg(m_columns.join(QLatin1Char(',')), m_table));
    int rowBytes = 0;
    for (int i = 0; i < probe.columnCount(); ++i) {
        const ColumnInfo &c = probe.column(i);
        m_declarations << declaredType(c);
        rowBytes += static_cast<int>(c.length) + 8;
    }
    const int rowText = 40 * int(m_columns.size()) + int(m_table.size()) + 40;
    m_rowsPerBlock = std::clamp(std::min(kMaxMessageBytes / std::max(1, rowBytes), kMaxTextBytes / rowText), 1,
                                kMaxRows);
    // Grouping saves round trips to a server; the embedded engine has none
    // to save, and there a block costs more than the plain inserts in it.
    if (!transaction.connection().params().isRemote())
        m_rowsPerBlock = 1;
    m_pending.reserve(static_cast<size_t>(m_rowsPerBlock));
}

BulkInsert::~BulkInsert() = default;

Statement &BulkInsert::blockFor(int rows)
{
    if (rows == m_rowsPerBlock && m_full)
        return *m_full;
    if (rows != m_rowsPerBlock && m_tail && m_tailRows == rows)
        return *m_tail;

    QStringList inputs;
    QString body;
    const QString columnList = m_columns.join(QLatin1Char(','));
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int c = 0; c < m_columns.size(); ++c) {
            const QString name = QStringLiteral("P%1_%2").arg(r).arg(c);
            inputs << name + QLatin1Char(' ') + m_declarations.at(c) + QStringLiteral(" = ?");
            values << QLatin1Char(':') + name;
        }
        body += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n").arg(m_table, columnList, values.join(QLatin1Char(',')));
    }
    // A block of one row costs more than the plain insert.
    const QString sql = rows == 1
        ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(m_table, columnList, QStringList(m_columns.size(), QStringLiteral("?")).join(QLatin1Char(',')))
        : QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN\n%2END").arg(inputs.join(QLatin1Char(',')), body);
    auto statement = std::make_unique<Statement>(m_transaction, sql);
    if (rows == m_rowsPerBlock) {
        m_full = std::move(statement);
        return *m_full;
    }
    m_tail = std::move(statement);
    m_tailRows = rows;
    return *m_tail;
}

void BulkInsert::addRow(const QVariantList &values)
{
    if (values.size() != m_columns.size())
        throw Error::local(QStringLiteral("Linha com %1 valores para %2 colunas.").arg(values.size()).arg(m_columns.size()));
    m_pending.push_back(values);
    if (static_cast<int>(m_pending.size()) == m_rowsPerBlock)
        flush();
}

void BulkInsert::flush()
{
    if (m_pending.empty())
        return;
    const int rows = static_cast<int>(m_pending.size());
    Statement &block = blockFor(rows);
    int index = 0;
    for (const QVariantList &row : m_pending)
        for (const QVariant &value : row)
            block.setParam(index++, value);
    block.execute(m_transaction);
    m_written += rows;
    m_pending.clear();
}

} // namespace fb
