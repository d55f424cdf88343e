#pragma once

// Asks the application object to open a project file: posted by the
// application to itself with the path given on the command line, handled by
// ZephonApp::event. Thread: made on any thread, delivered on the GUI thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QEvent>
#include <QtCore/QString>

class ZEPHON_CORE_EXPORT FileOpenedEvent : public QEvent
{
public:
    // An empty path is allowed; the handler then does nothing.
    explicit FileOpenedEvent(const QString &path);
    ~FileOpenedEvent() override;

    const QString &path() const { return m_path; }

    // The event type, registered with Qt on first use; any thread.
    static QEvent::Type eventType();

private:
    QString m_path;
};
