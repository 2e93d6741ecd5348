#pragma once
// Owner of one object of the Firebird client library. Every object the layer
// gets from the library lives in a Handle from the moment it is returned, so
// an error thrown half-way (a failed prepare, a bad DPB value) ends it too.
//
// When a Handle goes away still holding its object it ends it the way that
// kind of object needs: a statement is freed, a cursor closed, a blob
// cancelled, a transaction rolled back, an attachment or a service detached
// (each falling back to release() when that call fails), a builder or a status
// disposed, metadata released. A call that ends the object on the library's
// side (commit, close, free, drop) is followed by forget().

#include <utility>

namespace Firebird {
class IStatus;
class IXpbBuilder;
class IMessageMetadata;
class IMetadataBuilder;
class IProvider;
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IBlob;
class IService;
} // namespace Firebird

namespace fb {

namespace detail {
void end(Firebird::IStatus *object) noexcept;
void end(Firebird::IXpbBuilder *object) noexcept;
void end(Firebird::IMessageMetadata *object) noexcept;
void end(Firebird::IMetadataBuilder *object) noexcept;
void end(Firebird::IProvider *object) noexcept;
void end(Firebird::IAttachment *object) noexcept;
void end(Firebird::ITransaction *object) noexcept;
void end(Firebird::IStatement *object) noexcept;
void end(Firebird::IResultSet *object) noexcept;
void end(Firebird::IBlob *object) noexcept;
void end(Firebird::IService *object) noexcept;
} // namespace detail

template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T *object) noexcept : m_object(object) {}
    ~Handle() { reset(); }
    Handle(Handle &&other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    Handle &operator=(Handle &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    T *get() const noexcept { return m_object; }
    T *operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    // Ends the object held (if any) and holds `object` instead.
    void reset(T *object = nullptr) noexcept
    {
        if (T *old = std::exchange(m_object, object))
            detail::end(old);
    }
    // The library has ended the object itself (commit, close, free ...).
    void forget() noexcept { m_object = nullptr; }
    // Hands the object over to the caller, who ends it from now on.
    [[nodiscard]] T *take() noexcept { return std::exchange(m_object, nullptr); }

private:
    T *m_object = nullptr;
};

} // namespace fb
