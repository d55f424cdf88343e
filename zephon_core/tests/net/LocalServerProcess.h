#pragma once

// A python3 server process for network tests: listens on a free port of
// 127.0.0.1, is ready once that port accepts connections, and is killed when
// the object is destroyed. Test thread only.

#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>

class LocalServerProcess
{
public:
    LocalServerProcess() = default;
    ~LocalServerProcess();
    LocalServerProcess(const LocalServerProcess &) = delete;
    LocalServerProcess &operator=(const LocalServerProcess &) = delete;

    // A port of 127.0.0.1 that nothing listened on a moment ago.
    static quint16 freePort();

    // Runs python3 with `arguments`, each "%PORT%" replaced by a free port, in
    // `workingFolder`, and waits up to 15 s for the port to accept a
    // connection. On failure returns false with the reason (and the server's
    // error output) in `error`.
    bool start(const QStringList &arguments, const QString &workingFolder, QString *error);

    quint16 port() const { return m_port; }
    // Kills the server and waits for it to end; safe to call twice.
    void stop();

private:
    QProcess m_process;
    quint16 m_port = 0;
};
