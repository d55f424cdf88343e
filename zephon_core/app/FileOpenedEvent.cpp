#include "zephon_core/app/FileOpenedEvent.h"

FileOpenedEvent::FileOpenedEvent(const QString &path)
    : QEvent(eventType()), m_path(path)
{
}

FileOpenedEvent::~FileOpenedEvent() = default;

QEvent::Type FileOpenedEvent::eventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}
