#include "LocalServerProcess.h"

#include <QtCore/QDeadlineTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

LocalServerProcess::~LocalServerProcess()
{
    stop();
}

quint16 LocalServerProcess::freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool LocalServerProcess::start(const QStringList &arguments, const QString &workingFolder, QString *error)
{
    m_port = freePort();
    if (m_port == 0) {
        *error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    QStringList resolved;
    for (const QString &argument : arguments)
        resolved.append(QString(argument).replace(QLatin1String("%PORT%"), QString::number(m_port)));
    m_process.setWorkingDirectory(workingFolder);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start(QStringLiteral("python3"), resolved);
    if (!m_process.waitForStarted(10000)) {
        *error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return false;
    }

    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        if (probe.waitForConnected(200)) {
            probe.disconnectFromHost();
            return true;
        }
        // Pause between probes; returns at once when the server has died.
        if (m_process.waitForFinished(25)) {
            *error = QStringLiteral("server ended: ") + QString::fromLocal8Bit(m_process.readAllStandardError());
            return false;
        }
    }
    *error = QStringLiteral("server not listening on port %1 in time: ").arg(m_port)
             + QString::fromLocal8Bit(m_process.readAllStandardError());
    stop();
    return false;
}

void LocalServerProcess::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}
