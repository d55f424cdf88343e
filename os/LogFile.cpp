#include "os/LogFile.h"

#include "os/Log.h"

#include <QtCore/QStringConverter>
#include <QtCore/QTextStream>

#include <ctime>

namespace {

// "%x %X" is 17 characters in the C locale but 22 or more in others
// ("12/31/2024 11:59:59 PM"); leave ample room for any locale.
constexpr size_t kTimeBufferSize = 128;

} // namespace

QByteArray Internal::formatLocalTime(qint64 timeSecs, const char *format)
{
    const std::time_t time = std::time_t(timeSecs);
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        return QByteArray::number(timeSecs);
    char buffer[kTimeBufferSize];
    size_t length = std::strftime(buffer, sizeof buffer, format, &local);
    if (length == 0)
        length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return QByteArray(buffer, qsizetype(length));
}

LogFile::LogFile(const QString &path)
    : m_file(path)
{
}

LogFile::~LogFile()
{
    close();
}

bool LogFile::isOpen() const
{
    return m_stream != nullptr;
}

bool LogFile::open(bool append)
{
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!m_file.open(mode))
        return false;
    m_stream = std::make_unique<QTextStream>(&m_file);
    m_stream->setEncoding(QStringConverter::Utf8);
    addLogSink(&LogFile::writeToSink, this);
    m_registered = true;
    return true;
}

void LogFile::close()
{
    // Removing the sink waits for any delivery running on another thread, and
    // no later delivery can reach this object.
    if (m_registered) {
        removeLogSink(&LogFile::writeToSink, this);
        m_registered = false;
    }
    if (m_stream) {
        m_stream->flush();
        m_stream.reset();
    }
    m_file.close();
}

void LogFile::writeEntry(qint64 timeSecs, const char *text)
{
    if (!m_stream)
        return;
    *m_stream << QString::fromLocal8Bit(Internal::formatLocalTime(timeSecs, "%x %X"))
              << " - " << QString::fromUtf8(text);
    m_stream->flush();
}

void LogFile::writeToSink(quint32, qint64 timeSecs, const char *text, void *userData)
{
    static_cast<LogFile *>(userData)->writeEntry(timeSecs, text);
}

std::unique_ptr<LogFile> openLogFile(const QString &path, bool append)
{
    auto logFile = std::make_unique<LogFile>(path);
    logFile->open(append);
    return logFile;
}

void closeLogFile(std::unique_ptr<LogFile> logFile)
{
    if (logFile)
        logFile->close();
}
