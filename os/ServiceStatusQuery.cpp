#include "os/ServiceStatusQuery.h"

#include <QtCore/QProcess>

ServiceStatusQuery::ServiceStatusQuery(QString serviceName)
    : m_serviceName(std::move(serviceName)),
      m_managerProgram(QStringLiteral("systemctl"))
{
}

QString ServiceStatusQuery::unitName(const QString &serviceName)
{
    QString unit;
    bool pendingDash = false;
    for (const QChar c : serviceName) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            if (pendingDash && !unit.isEmpty())
                unit += QLatin1Char('-');
            pendingDash = false;
            unit += c.toLower();
        } else {
            pendingDash = true;
        }
    }
    return unit + QStringLiteral(".service");
}

bool ServiceStatusQuery::isRunning(int timeoutMs) const
{
    QProcess query;
    // "--" keeps a unit name from ever being read as an option.
    query.start(m_managerProgram, {QStringLiteral("is-active"), QStringLiteral("--"), unitName(m_serviceName)});
    if (!query.waitForStarted(timeoutMs))
        return false;
    if (!query.waitForFinished(timeoutMs)) {
        // The answer printed so far still counts; the manager does not
        // outlive the question.
        const QByteArray partial = query.readAllStandardOutput();
        query.kill();
        query.waitForFinished(1000);
        return reportsRunning(QString::fromLocal8Bit(partial));
    }
    return reportsRunning(QString::fromLocal8Bit(query.readAllStandardOutput()));
}

bool ServiceStatusQuery::reportsRunning(const QString &text)
{
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    return QStringView(text).left(end < 0 ? text.size() : end).trimmed() == QLatin1String("active");
}
