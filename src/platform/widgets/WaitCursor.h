#pragma once
// The wait cursor for as long as a piece of long work runs in the UI thread:
//
//   { qel::WaitCursor ocupado; importar(); }

#include <QGuiApplication>

namespace qel {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace qel
