#pragma once
// A save the shop's own rules refuse inside its transaction (a title already
// received would be deleted): thrown by the step that finds it, it rolls the
// whole save back, and the text is shown once the transaction has ended.

#include <QString>

#include <stdexcept>

namespace data {

class RecusaGravacao : public std::runtime_error {
public:
    explicit RecusaGravacao(const QString &texto)
        : std::runtime_error(texto.toStdString())
        , m_texto(texto)
    {
    }
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

} // namespace data
