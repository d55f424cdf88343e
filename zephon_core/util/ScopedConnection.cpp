#include "zephon_core/util/ScopedConnection.h"

#include <QtCore/QObject>

#include <utility>

ScopedConnection::ScopedConnection(QMetaObject::Connection connection)
    : m_connection(std::move(connection))
{
}

ScopedConnection::~ScopedConnection()
{
    disconnect();
}

ScopedConnection &ScopedConnection::operator=(QMetaObject::Connection connection)
{
    disconnect();
    m_connection = std::move(connection);
    return *this;
}

void ScopedConnection::disconnect()
{
    if (m_connection)
        QObject::disconnect(m_connection);
    m_connection = QMetaObject::Connection();
}
