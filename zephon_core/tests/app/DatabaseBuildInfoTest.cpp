#include "zephon_core/app/DatabaseBuildInfo.h"

#include "zephon_core/app/BuildStrings.h"

#include <gtest/gtest.h>

#include <QtCore/QDataStream>
#include <QtCore/QRegularExpression>

namespace {

QByteArray int32(quint32 value)
{
    return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8) + char(value);
}

// Qt's stream form of a QString: its byte length, then UTF-16 big-endian.
QByteArray streamed(const QString &text)
{
    QByteArray bytes = int32(quint32(text.size() * 2));
    for (const QChar c : text)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return bytes;
}

QByteArray streamedBytes(const QByteArray &bytes)
{
    return int32(quint32(bytes.size())) + bytes;
}

} // namespace

TEST(DatabaseBuildInfo, WritesTheRunningProgramsBlock)
{
    QByteArray blob("stale content");
    writeDatabaseBuildInfo(blob);
    const QByteArray expected = int32(2)                                           // format
                                + streamedBytes(QByteArray("\x02\x10\x05\x00", 4)) // 2.16.5: major, minor, patch, tag
                                + streamed(buildRevision())                        // source revision
                                + streamed(buildDate());                           // build date
    EXPECT_EQ(blob.toHex().toStdString(), expected.toHex().toStdString());

    QDataStream stream(blob);
    DatabaseBuildInfo info;
    ASSERT_TRUE(readDatabaseBuildInfo(stream, info));
    EXPECT_EQ(info.format, 2);
    EXPECT_EQ(info.softwareVersion, SoftwareVersion(2, 16, 5));
    EXPECT_EQ(info.buildRevision, buildRevision());
    EXPECT_EQ(info.buildDate, buildDate());
}

TEST(DatabaseBuildInfo, ReadsEachFormatAndRefusesShortBlocks)
{
    const QByteArray beta = streamedBytes(QByteArray("\x02\x10\x05\x82", 4));
    const QByteArray tail = streamed(QStringLiteral("abc1234")) + streamed(QStringLiteral("Sep 30 2026"));
    const struct
    {
        const char *name;
        QByteArray blob;
        bool ok;
        SoftwareVersion version;
        const char *revision;
        const char *date;
    } cases[] = {
        {"format 2", int32(2) + beta + tail, true, SoftwareVersion(2, 16, 5, 0x82), "abc1234", "Sep 30 2026"},
        {"format 1 has no date", int32(1) + beta + tail, true, SoftwareVersion(2, 16, 5, 0x82), "abc1234", ""},
        {"format 0 has no revision", int32(0) + beta + tail, true, SoftwareVersion(2, 16, 5, 0x82), "", ""},
        {"a release with a number is cleared", int32(0) + streamedBytes(QByteArray("\x02\x10\x05\x05", 4)), true,
         SoftwareVersion(2, 16, 5, 0), "", ""},
        {"three version bytes give no version", int32(0) + streamedBytes(QByteArray("\x02\x10\x05", 3)), true,
         SoftwareVersion(), "", ""},
        {"cut inside the revision", int32(2) + beta + tail.left(9), false, SoftwareVersion(2, 16, 5, 0x82), "", ""},
        {"version length beyond the data", int32(2) + int32(0x7FFFFFF0) + QByteArray(4, '\x01'), false,
         SoftwareVersion(), "", ""},
        {"empty", QByteArray(), false, SoftwareVersion(), "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDataStream stream(c.blob);
        DatabaseBuildInfo info;
        EXPECT_EQ(readDatabaseBuildInfo(stream, info), c.ok);
        EXPECT_EQ(info.softwareVersion, c.version);
        EXPECT_EQ(info.buildRevision, QString::fromLatin1(c.revision));
        EXPECT_EQ(info.buildDate, QString::fromLatin1(c.date));
    }
}

TEST(BuildStrings, HaveTheirFixedForms)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 1-3][0-9] [0-9]{4}$")).match(buildDate()).hasMatch())
        << buildDate().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]$")).match(buildTime()).hasMatch())
        << buildTime().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{7}$")).match(buildRevision()).hasMatch())
        << buildRevision().toStdString();
}
