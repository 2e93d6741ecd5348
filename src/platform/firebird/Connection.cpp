#include "platform/firebird/Connection.h"
#include "platform/firebird/Client.h"
#include "platform/firebird/Error.h"
#include "platform/firebird/StatementCache.h"
#include "platform/firebird/Transaction.h"

#include <QFileInfo>

#include <atomic>

#include <ibase.h>

namespace fb {

bool ConnectionParams::isRemote() const
{
    // "host:path" or "host/port:path"; a local path starts with "/" and a
    // Windows drive letter ("C:") is one character before the colon.
    const int colon = database.indexOf(QLatin1Char(':'));
    if (colon <= 1)
        return false;
    return !database.startsWith(QLatin1Char('/'));
}

namespace {

std::atomic<int> g_openAttachments = 0;

Handle<Firebird::IXpbBuilder> buildDpb(Status &status, const ConnectionParams &params, int pageSize)
{
    Handle<Firebird::IXpbBuilder> dpb(util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0));
    status.check();
    const QByteArray user = params.user.toLatin1();
    const QByteArray password = params.password.toLatin1();
    const QByteArray charset = params.charset.toLatin1();
    if (!user.isEmpty())
        dpb->insertString(&status, isc_dpb_user_name, user.constData());
    if (!password.isEmpty())
        dpb->insertString(&status, isc_dpb_password, password.constData());
    if (!params.role.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, params.role.toLatin1().constData());
    if (!charset.isEmpty())
        dpb->insertString(&status, isc_dpb_lc_ctype, charset.constData());
    dpb->insertInt(&status, isc_dpb_sql_dialect, params.dialect);
    if (params.connectTimeout > 0)
        dpb->insertInt(&status, isc_dpb_connect_timeout, params.connectTimeout);
    if (params.sweepInterval >= 0)
        dpb->insertInt(&status, isc_dpb_sweep_interval, params.sweepInterval);
    if (pageSize > 0) {
        dpb->insertInt(&status, isc_dpb_page_size, pageSize);
        if (!charset.isEmpty())
            dpb->insertString(&status, isc_dpb_set_db_charset, charset.constData());
    }
    status.check();
    return dpb;
}

} // namespace

void Connection::attach(const ConnectionParams &params)
{
    open(params, 0);
}

void Connection::create(const ConnectionParams &params, int pageSize)
{
    if (!params.isRemote() && QFileInfo::exists(params.database)) {
        detach();
        throw Error::local(QStringLiteral("O banco de dados já existe: %1").arg(params.database));
    }
    open(params, pageSize);
}

void Connection::open(const ConnectionParams &params, int pageSizeToCreate)
{
    detach();
    Status status;
    const Handle<Firebird::IXpbBuilder> dpb = buildDpb(status, params, pageSizeToCreate);
    const Handle<Firebird::IProvider> provider(master()->getDispatcher());
    const QByteArray path = params.database.toLocal8Bit();
    const unsigned length = dpb->getBufferLength(&status);
    const unsigned char *buffer = dpb->getBuffer(&status);
    status.check();
    Firebird::IAttachment *attachment =
        pageSizeToCreate > 0 ? provider->createDatabase(&status, path.constData(), length, buffer)
                             : provider->attachDatabase(&status, path.constData(), length, buffer);
    status.check();
    m_attachment.reset(attachment);
    ++g_openAttachments;
    m_params = params;
    m_kept = std::make_shared<StatementCache>();
}

void Connection::detach()
{
    // Kept statements go first, while their attachment is still there; a
    // statement lent out is freed by its fb::Statement instead.
    m_kept.reset();
    // Open transactions are rolled back by the server; a failed detach still
    // drops our handle.
    if (m_attachment)
        --g_openAttachments;
    m_attachment.reset();
}

int Connection::openCount()
{
    return g_openAttachments;
}

void Connection::dropKeptStatements()
{
    if (m_kept)
        m_kept->clear();
}

void Connection::drop()
{
    if (!m_attachment)
        return;
    m_kept.reset();
    Status status;
    m_attachment->dropDatabase(&status);
    if (!status.failed()) {
        m_attachment.forget();
        --g_openAttachments;
    }
    status.check();
}

void Connection::executeImmediate(const QString &sql)
{
    Transaction transaction(*this);
    transaction.execute(sql);
    transaction.commit();
}

} // namespace fb
