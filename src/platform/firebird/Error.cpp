#include "platform/firebird/Error.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <algorithm>
#include <cerrno>

namespace fb {

namespace codes {
constexpr long long noDup = 335544349;            // unique index
constexpr long long uniqueKeyViolation = 335544665; // primary or unique constraint
constexpr long long foreignKey = 335544466;
constexpr long long deadlock = 335544336;
constexpr long long updateConflict = 335544451;
constexpr long long lockConflict = 335544345;
constexpr long long lockTimeout = 335544510;
constexpr long long notValid = 335544347;          // validation error for column
constexpr long long checkConstraint = 335544558;
constexpr long long stringTruncation = 335544914;
constexpr long long arithExcept = 335544321;
constexpr long long ioError = 335544344;
constexpr long long loginFailed = 335544472;
constexpr long long netConnect = 335544721;
constexpr long long connectRejected = 335544421;   // also a server that never answered in time
constexpr long long badDbFormat = 335544323;
constexpr long long recordErased = 335544382;      // generic text, e.g. "cannot update erased record"
} // namespace codes

Error::Error(QString message, std::vector<long long> codes, QStringList args,
             int sqlCode, QString sqlState)
    : std::runtime_error(message.toStdString())
    , m_message(std::move(message))
    , m_codes(std::move(codes))
    , m_args(std::move(args))
    , m_sqlCode(sqlCode)
    , m_sqlState(std::move(sqlState))
    , m_kind(classify(m_codes))
{
    if (m_kind == ErrorKind::Other && m_codes.size() == 1 && m_codes[0] == codes::recordErased
        && m_message.contains(QLatin1String("erased record")))
        m_kind = ErrorKind::UpdateConflict;
}

Error Error::local(const QString &message)
{
    return Error(message, {}, {});
}

Error Error::fromStatus(Firebird::IStatus *status)
{
    const intptr_t *v = status->getErrors();
    std::vector<long long> codeList;
    QStringList args;
    QString sqlState;
    int osError = 0;
    while (v && *v != isc_arg_end) {
        const intptr_t type = *v++;
        switch (type) {
        case isc_arg_gds:
            codeList.push_back(*v++);
            break;
        case isc_arg_string:
            args << QString::fromLatin1(reinterpret_cast<const char *>(*v++));
            break;
        case isc_arg_cstring: {
            const auto len = static_cast<int>(*v++);
            args << QString::fromLatin1(reinterpret_cast<const char *>(*v++), len);
            break;
        }
        case isc_arg_sql_state:
            sqlState = QString::fromLatin1(reinterpret_cast<const char *>(*v++));
            break;
        case isc_arg_unix:
            osError = static_cast<int>(*v++);
            break;
        default: // numbers, interpreted texts, OS error codes
            ++v;
            break;
        }
    }

    char buffer[4096];
    Firebird::IUtil *util = Firebird::fb_get_master_interface()->getUtilInterface();
    util->formatStatus(buffer, sizeof buffer, status);
    QString message = QString::fromLatin1(buffer).trimmed();

    const ISC_STATUS *legacy = reinterpret_cast<const ISC_STATUS *>(status->getErrors());
    const int sqlCode = static_cast<int>(isc_sqlcode(legacy));
    if (sqlState.isEmpty()) {
        char state[6] = {};
        fb_sqlstate(state, legacy);
        sqlState = QString::fromLatin1(state, 5);
    }
    Error error(message, std::move(codeList), std::move(args), sqlCode, sqlState);
    error.m_osError = osError;
    return error;
}

bool Error::isDiskFull() const
{
    return hasCode(codes::ioError) && (m_osError == ENOSPC || m_osError == EDQUOT);
}

Error Error::asLockTimeout() const
{
    Error held = *this;
    held.m_kind = ErrorKind::LockConflict;
    return held;
}

bool Error::hasCode(long long code) const
{
    return std::find(m_codes.begin(), m_codes.end(), code) != m_codes.end();
}

ErrorKind Error::classify(const std::vector<long long> &codeList)
{
    auto has = [&](long long c) {
        return std::find(codeList.begin(), codeList.end(), c) != codeList.end();
    };
    if (has(codes::noDup) || has(codes::uniqueKeyViolation))
        return ErrorKind::UniqueKey;
    if (has(codes::foreignKey))
        return ErrorKind::ForeignKey;
    if (has(codes::updateConflict) || has(codes::deadlock))
        return ErrorKind::UpdateConflict;
    if (has(codes::lockConflict) || has(codes::lockTimeout))
        return ErrorKind::LockConflict;
    if (has(codes::notValid) || has(codes::checkConstraint))
        return ErrorKind::NotNull;
    if (has(codes::stringTruncation))
        return ErrorKind::Truncation;
    if (has(codes::loginFailed) || has(codes::netConnect) || has(codes::connectRejected) || has(codes::ioError)
        || has(codes::badDbFormat))
        return ErrorKind::Connection;
    return ErrorKind::Other;
}

bool Error::isDuplicateInIndex() const
{
    return m_kind == ErrorKind::UniqueKey && hasCode(codes::noDup);
}

QString Error::constraintName() const
{
    if ((m_kind == ErrorKind::UniqueKey || m_kind == ErrorKind::ForeignKey) && !m_args.isEmpty())
        return m_args.first();
    return {};
}

QString Error::tableName() const
{
    switch (m_kind) {
    case ErrorKind::UniqueKey:
        // A unique index names no table; a constraint names it second.
        return hasCode(codes::uniqueKeyViolation) && m_args.size() > 1 ? m_args.at(1) : QString();
    case ErrorKind::ForeignKey:
        return m_args.size() > 1 ? m_args.at(1) : QString();
    case ErrorKind::NotNull: {
        // "TABLE"."COLUMN"
        const QString qualified = m_args.value(0);
        const QStringList parts = qualified.split(QLatin1Char('.'));
        return parts.size() == 2 ? QString(parts.at(0)).remove(QLatin1Char('"')) : QString();
    }
    default:
        return {};
    }
}

QString Error::columnName() const
{
    if (m_kind != ErrorKind::NotNull)
        return {};
    const QStringList parts = m_args.value(0).split(QLatin1Char('.'));
    return QString(parts.last()).remove(QLatin1Char('"'));
}

QString errorKindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::UniqueKey: return QStringLiteral("UniqueKey");
    case ErrorKind::ForeignKey: return QStringLiteral("ForeignKey");
    case ErrorKind::UpdateConflict: return QStringLiteral("UpdateConflict");
    case ErrorKind::LockConflict: return QStringLiteral("LockConflict");
    case ErrorKind::NotNull: return QStringLiteral("NotNull");
    case ErrorKind::Truncation: return QStringLiteral("Truncation");
    case ErrorKind::Connection: return QStringLiteral("Connection");
    case ErrorKind::Other: break;
    }
    return QStringLiteral("Other");
}

} // namespace fb
