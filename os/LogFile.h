#pragma once

// A log file: a log sink that writes each message as one line of local date
// and time ("%x %X"), " - " and the text, UTF-8, flushed at once. Owned by the
// caller of openLogFile. Any thread: lines are written under the log mutex,
// and the sink is removed under that mutex before the file closes, so a log
// call racing with closeLogFile or the destructor either writes a whole line
// or nothing.

#include "os/OsGlobal.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <memory>

class QTextStream;

class QUELBY_OS_EXPORT LogFile
{
public:
    explicit LogFile(const QString &path);
    // Closes the file first (see close()).
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // True between a successful open and close.
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] QString path() const { return m_file.fileName(); }

    // Removes the sink, then closes the file and drops the stream. Later log
    // calls write nothing here. Closing twice is harmless.
    void close();

    // Writes one entry as the sink does: the local time of `timeSecs`
    // (seconds since 1970-01-01 UTC), " - ", `text` (UTF-8, taken as it is:
    // its newline, if any, ends the line), then flushes. Nothing when closed.
    // Call under the log mutex, or when no log call can run.
    void writeEntry(qint64 timeSecs, const char *text);

private:
    friend std::unique_ptr<LogFile> openLogFile(const QString &path, bool append);

    bool open(bool append);
    static void writeToSink(quint32 code, qint64 timeSecs, const char *text, void *userData);

    QFile m_file;
    std::unique_ptr<QTextStream> m_stream;
    bool m_registered = false;
};

// Opens `path` write-only, emptied, or with `append` kept and written at its
// end, and registers the file as a log sink. A file that cannot be opened is
// returned unopened and registers nothing; no error is reported.
QUELBY_OS_EXPORT std::unique_ptr<LogFile> openLogFile(const QString &path, bool append);

// Stops logging to `logFile`, closes it and releases it. Null is ignored.
QUELBY_OS_EXPORT void closeLogFile(std::unique_ptr<LogFile> logFile);

namespace Internal {

// The local time of `timeSecs` formatted by strftime with `format` (in the
// current LC_TIME locale). When the result does not fit 128 bytes, the ISO
// form "YYYY-MM-DD HH:MM:SS" is used, so an entry never loses its time.
QUELBY_OS_EXPORT QByteArray formatLocalTime(qint64 timeSecs, const char *format);

} // namespace Internal
