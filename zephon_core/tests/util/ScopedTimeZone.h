#pragma once

// Test helper: switches the process's time zone (TZ) for one scope and
// restores the one before. Main thread only, with no other test thread
// converting times meanwhile.

#include <QtCore/QByteArray>
#include <QtCore/qglobal.h>

#include <ctime>

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        qputenv("TZ", m_saved);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_saved;
};
