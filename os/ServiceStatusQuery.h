#pragma once

// Asks the platform's service manager whether an installed service runs. The
// program never talks to its companion services directly; it only asks the
// manager that starts them. On Linux the companions run as systemd units: the
// unit of a service is named after the service's name (unitName), and the
// query is `systemctl is-active`, which prints "active" for a running unit.
//
// Thread: any; the query blocks the calling thread while the manager answers.
// Stateless apart from the program asked.

#include "os/OsGlobal.h"

#include <QtCore/QString>

class QUELBY_OS_EXPORT ServiceStatusQuery
{
public:
    // `serviceName`: the name the service is installed under, as the program
    // knows it ("Quelby USB To Ethernet Bridge").
    explicit ServiceStatusQuery(QString serviceName);

    // The service manager's command ("systemctl" by default). Tests point it
    // at a script; it is started without a shell, so the name is not parsed.
    void setManagerProgram(const QString &program) { m_managerProgram = program; }

    // The systemd unit the service is installed as: the name in lower case,
    // each run of characters other than letters and digits turned into one
    // "-", with ".service" appended ("quelby-usb-to-ethernet-bridge.service").
    [[nodiscard]] static QString unitName(const QString &serviceName);

    // True exactly when the manager reports the service running. The manager
    // gets `timeoutMs` to start and `timeoutMs` more to answer; what it printed
    // before the time ran out still counts, and it is then stopped. A manager
    // that does not start, prints nothing or reports any other state (stopped,
    // starting, failed, unknown) yields false.
    [[nodiscard]] bool isRunning(int timeoutMs) const;

    // Whether the manager's output `text` says the unit runs: its first line,
    // stripped of surrounding white space, is "active".
    [[nodiscard]] static bool reportsRunning(const QString &text);

private:
    QString m_serviceName;
    QString m_managerProgram;
};
