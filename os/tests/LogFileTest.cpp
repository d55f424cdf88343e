#include "os/LogFile.h"

#include "os/Log.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <clocale>
#include <string>

namespace {

// Times of the golden lines: London is on GMT in January, on BST in July.
constexpr qint64 kWinterNoonish = 1705326330; // 2024-01-15 13:45:30 UTC
constexpr qint64 kSummerMorning = 1720000000; // 2024-07-03 09:46:40 UTC

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Pins the time format of the C locale for one test and restores the
// process's own afterwards.
class LogFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_savedTimeLocale = std::setlocale(LC_TIME, nullptr);
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override { std::setlocale(LC_TIME, m_savedTimeLocale.c_str()); }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
    std::string m_savedTimeLocale;
};

} // namespace

TEST_F(LogFileTest, EntryIsLocalDateTimeDashText)
{
    const QString file = path("golden.log");
    std::unique_ptr<LogFile> log = openLogFile(file, false);
    ASSERT_TRUE(log->isOpen());
    log->writeEntry(kWinterNoonish, "Lanterix 2.16.5 started\n");
    log->writeEntry(kSummerMorning, "caf\xC3\xA9 \xE2\x9C\x93\n"); // UTF-8 kept as it is
    log->writeEntry(kSummerMorning, "fft "); // plain text: the next entry runs on
    log->writeEntry(kSummerMorning, "done\n");
    closeLogFile(std::move(log));

    EXPECT_EQ(readAll(file),
              "01/15/24 13:45:30 - Lanterix 2.16.5 started\n"
              "07/03/24 10:46:40 - caf\xC3\xA9 \xE2\x9C\x93\n"
              "07/03/24 10:46:40 - fft 07/03/24 10:46:40 - done\n");
}

TEST_F(LogFileTest, LogCallsReachTheFileUntilItIsClosed)
{
    const QString file = path("session.log");
    std::unique_ptr<LogFile> log = openLogFile(file, false);
    ASSERT_TRUE(log->isOpen());
    logPrintf(0, 0, "%s %s started", "Lanterix", "2.16.5");
    logPrintfCode(114, "autosave failed");
    closeLogFile(std::move(log));
    logPrintf(0, 1, "after close"); // writes nothing, touches nothing freed

    const QString text = QString::fromUtf8(readAll(file));
    static const QRegularExpression expected(QStringLiteral(
        "^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d - Lanterix 2\\.16\\.5 started\\n"
        "\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d - autosave failed\\n$"));
    EXPECT_TRUE(expected.match(text).hasMatch()) << text.toStdString();
}

TEST_F(LogFileTest, DestroyingAnOpenLogFileStopsItsSink)
{
    const QString file = path("dropped.log");
    std::unique_ptr<LogFile> log = openLogFile(file, false);
    ASSERT_TRUE(log->isOpen());
    log.reset();
    logPrintf(1, 0, "after destruction");
    EXPECT_EQ(readAll(file), "");
}

TEST_F(LogFileTest, AppendKeepsEarlierLinesAndTruncateDropsThem)
{
    const struct
    {
        const char *name;
        bool append;
        QByteArray expected;
    } cases[] = {
        {"append", true, "earlier\n01/15/24 13:45:30 - new\n"},
        {"truncate", false, "01/15/24 13:45:30 - new\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.name);
        writeFile(file, "earlier\n");
        std::unique_ptr<LogFile> log = openLogFile(file, c.append);
        log->writeEntry(kWinterNoonish, "new\n");
        closeLogFile(std::move(log));
        EXPECT_EQ(readAll(file), c.expected);
    }
}

TEST_F(LogFileTest, FileThatCannotBeOpenedRegistersNothing)
{
    const QString file = path("no-such-folder/app.log");
    std::unique_ptr<LogFile> log = openLogFile(file, true);
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(log->isOpen());
    log->writeEntry(kWinterNoonish, "ignored\n");
    logPrintf(0, 0, "nothing to write to");
    closeLogFile(std::move(log));
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(LogFileTest, SinkMayCloseTheLogFileDuringADelivery)
{
    const QString file = path("closed-inside.log");
    struct Closer
    {
        std::unique_ptr<LogFile> log;
    } closer{openLogFile(file, false)};
    ASSERT_TRUE(closer.log->isOpen());
    const LogSinkCallback closeIt = [](quint32, qint64, const char *, void *userData) {
        closeLogFile(std::move(static_cast<Closer *>(userData)->log));
    };
    addLogSink(closeIt, &closer);
    logPrintf(2, 0, "first"); // the file may or may not get it, by sink order
    logPrintf(2, 0, "second");
    removeLogSink(closeIt, &closer);

    EXPECT_EQ(closer.log, nullptr);
    const QByteArray written = readAll(file);
    EXPECT_FALSE(written.contains("second")) << written.toStdString();
}

TEST(LogTime, LongFormatsFallBackToIsoRatherThanLosingTheTime)
{
    EXPECT_EQ(Internal::formatLocalTime(kWinterNoonish, "%Y-%m-%d"), "2024-01-15");
    // The length "%x %X" takes in a US English locale fits whole.
    EXPECT_EQ(Internal::formatLocalTime(kWinterNoonish, "%m/%d/%Y %I:%M:%S %p"),
              "01/15/2024 01:45:30 PM");
    // Longer than any buffer a time line needs: strftime reports no room.
    const std::string huge = std::string(200, '-') + "%x %X";
    EXPECT_EQ(Internal::formatLocalTime(kWinterNoonish, huge.c_str()), "2024-01-15 13:45:30");
    EXPECT_EQ(Internal::formatLocalTime(kSummerMorning, huge.c_str()), "2024-07-03 10:46:40");
}
