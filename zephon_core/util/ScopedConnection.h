#pragma once

// Holds at most one signal-slot connection and breaks it when it is replaced
// or when the holder is destroyed; for objects that re-bind a callback several
// times over their life. Thread: the thread of the connection's objects.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QMetaObject>

class ZEPHON_CORE_EXPORT ScopedConnection
{
public:
    ScopedConnection() = default;
    explicit ScopedConnection(QMetaObject::Connection connection);
    ~ScopedConnection();

    ScopedConnection(const ScopedConnection &) = delete;
    ScopedConnection &operator=(const ScopedConnection &) = delete;

    // Breaks the held connection, if it is still connected, and holds
    // `connection` instead.
    ScopedConnection &operator=(QMetaObject::Connection connection);

    // Breaks the held connection, if any; the holder is then empty.
    void disconnect();

    // The held connection exists and is still connected.
    bool isConnected() const { return bool(m_connection); }

private:
    QMetaObject::Connection m_connection;
};
