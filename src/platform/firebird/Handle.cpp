#include "platform/firebird/Handle.h"
#include "platform/firebird/Client.h"

#include <firebird/Interface.h>

namespace fb::detail {

namespace {

// Ends the object by its own call (free, close, rollback ...); when that call
// fails the object is released anyway, so nothing stays behind.
template <class T, class Finish>
void finishOrRelease(T *object, Finish finish) noexcept
{
    Firebird::IStatus *raw = master()->getStatus();
    Firebird::CheckStatusWrapper status(raw);
    finish(object, &status);
    if (status.getState() & Firebird::IStatus::STATE_ERRORS)
        object->release();
    raw->dispose();
}

} // namespace

void end(Firebird::IStatus *object) noexcept { object->dispose(); }
void end(Firebird::IXpbBuilder *object) noexcept { object->dispose(); }
void end(Firebird::IMessageMetadata *object) noexcept { object->release(); }
void end(Firebird::IMetadataBuilder *object) noexcept { object->release(); }
void end(Firebird::IProvider *object) noexcept { object->release(); }

void end(Firebird::IAttachment *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->detach(s); });
}

void end(Firebird::ITransaction *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->rollback(s); });
}

void end(Firebird::IStatement *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->free(s); });
}

void end(Firebird::IResultSet *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->close(s); });
}

// A blob still held was neither written to the end nor read to the end.
void end(Firebird::IBlob *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->cancel(s); });
}

void end(Firebird::IService *object) noexcept
{
    finishOrRelease(object, [](auto *o, auto *s) { o->detach(s); });
}

} // namespace fb::detail
