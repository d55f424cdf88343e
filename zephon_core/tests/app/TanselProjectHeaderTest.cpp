#include "zephon_core/app/TanselProjectHeader.h"

#include "zephon_core/util/SoftwareVersion.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

namespace {

const QUuid kUuid(QStringLiteral("{6f1c2a9e-3b4d-4e5f-8a7b-0c1d2e3f4a5b}"));
const QByteArray kUuidBytes("\x6F\x1C\x2A\x9E\x3B\x4D\x4E\x5F\x8A\x7B\x0C\x1D\x2E\x3F\x4A\x5B", 16);
const QByteArray kContainer("CONTAINER");

// The magic, a version and the UUID: the 22 bytes every version starts with.
QByteArray prefix(quint16 version)
{
    return QByteArray("Qeva", 4) + char(version >> 8) + char(version & 0xFF) + kUuidBytes;
}

// Reads `bytes` with a fresh header that holds `before`.
struct ReadResult
{
    int result;
    TanselProjectHeader header;
    QString error;
    qint64 position;
};

ReadResult readBytes(const QByteArray &bytes, const TanselProjectHeader &before = {})
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadResult read{0, before, QStringLiteral("untouched"), 0};
    read.result = read.header.read(&buffer, read.error);
    read.position = buffer.pos();
    return read;
}

// Gives `prefix` of its data, then fails every read.
class FailingDevice final : public QIODevice
{
public:
    explicit FailingDevice(QByteArray prefix) : m_prefix(std::move(prefix))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_prefix.isEmpty())
            return -1;
        const qint64 size = std::min<qint64>(maxSize, m_prefix.size());
        std::copy_n(m_prefix.constData(), size, data);
        m_prefix.remove(0, size);
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_prefix;
};

} // namespace

TEST(TanselProjectHeader, WritesVersionFourBigEndianAndReadsItBack)
{
    TanselProjectHeader header;
    header.version = 2; // ignored: the writer always writes 4
    header.uuid = kUuid;
    header.origin = TanselProjectHeader::kOriginController;
    header.softwareVersion = qint32(SoftwareVersion(2, 16, 5, SoftwareVersion::kBeta | 2).toUInt32());
    header.projectKind = 1;
    header.kindFlag = 0;

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(header.write(&buffer));
    buffer.write(kContainer);

    const QByteArray expected = QByteArray("Qeva", 4)          // magic 0x51657661
                                + QByteArray("\x00\x04", 2)    // format version 4, not the struct's 2
                                + kUuidBytes                   // UUID, RFC 4122 byte order
                                + QByteArray("\x04", 1)        // origin: saved for a controller
                                + QByteArray("\x82\x05\x10\x02", 4) // 2.16.5 BETA2: tag, patch, minor, major
                                + QByteArray("\x01", 1)        // project kind
                                + QByteArray("\x00", 1);       // kind flag
    ASSERT_EQ(expected.size(), TanselProjectHeader::kSize);
    EXPECT_EQ(buffer.data().toHex().toStdString(), (expected + kContainer).toHex().toStdString());

    const ReadResult read = readBytes(buffer.data());
    EXPECT_EQ(read.result, 29);
    EXPECT_EQ(read.position, 29) << "the container starts right after the header";
    EXPECT_EQ(read.error, QStringLiteral("untouched"));
    TanselProjectHeader expectedRead = header;
    expectedRead.version = 4;
    EXPECT_TRUE(read.header == expectedRead);
}

TEST(TanselProjectHeader, ReadsOlderVersions)
{
    TanselProjectHeader before;
    before.origin = 9;
    before.softwareVersion = 77;
    before.projectKind = 5;
    before.kindFlag = 6;

    const struct
    {
        const char *name;
        QByteArray bytes;
        int result;
        qint8 origin;
        qint32 softwareVersion;
        qint8 projectKind;
        qint8 kindFlag;
    } cases[] = {
        {"version 0 keeps origin and software version", prefix(0), 22, 9, 77, 1, 0},
        {"version 1 adds origin", prefix(1) + '\x02', 23, 2, 77, 1, 0},
        {"version 2 adds the software version", prefix(2) + '\xFE' + QByteArray("\x00\x01\x02\x03", 4), 27, -2,
         0x00010203, 1, 0},
        {"version 3 of kind 2 derives the flag", prefix(3) + '\x01' + QByteArray(4, '\0') + '\x02', 28, 1, 0, 2, 1},
        {"version 3 of kind 1 derives no flag", prefix(3) + '\x01' + QByteArray(4, '\0') + '\x01', 28, 1, 0, 1, 0},
        {"version 4 stores the flag as given", prefix(4) + '\x01' + QByteArray(4, '\0') + '\x02' + '\x00', 29, 1, 0,
         2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = readBytes(c.bytes + kContainer, before);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.position, c.result);
        EXPECT_EQ(read.header.uuid, kUuid);
        EXPECT_EQ(read.header.origin, c.origin);
        EXPECT_EQ(read.header.softwareVersion, c.softwareVersion);
        EXPECT_EQ(read.header.projectKind, c.projectKind);
        EXPECT_EQ(read.header.kindFlag, c.kindFlag);
        EXPECT_EQ(read.error, QStringLiteral("untouched"));
    }
}

TEST(TanselProjectHeader, RefusesBadInput)
{
    const QByteArray whole = prefix(4) + QByteArray(7, '\x01');
    const struct
    {
        const char *name;
        QByteArray bytes;
        int result;
        const char *error; // "untouched" when none may be set
    } cases[] = {
        {"empty file", QByteArray(), -2, "untouched"},
        {"another format's magic", QByteArray("PK\x03\x04", 4) + whole.mid(4), -1, "Unrecognised file format"},
        {"magic byte-swapped", QByteArray("aveQ", 4) + whole.mid(4), -1, "Unrecognised file format"},
        {"version 5", prefix(5) + QByteArray(7, '\0'), -1, "File format is too new"},
        {"version 0xFFFF is too new, not negative", prefix(0xFFFF) + QByteArray(7, '\0'), -1,
         "File format is too new"},
        {"ten bytes after the magic", whole.left(10), -2, "untouched"},
        {"cut inside the version", whole.left(5), -2, "untouched"},
        {"UUID one byte short", whole.left(21), -2, "untouched"},
        {"cut inside the software version", whole.left(25), -2, "untouched"},
        {"version 4 without its kind flag", whole.left(28), -2, "untouched"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult read = readBytes(c.bytes);
        EXPECT_EQ(read.result, c.result);
        EXPECT_EQ(read.error, QString::fromLatin1(c.error));
    }
}

TEST(TanselProjectHeader, DeviceErrorIsAParsingError)
{
    const QByteArray whole = prefix(4) + QByteArray(7, '\x01');
    for (const qsizetype given : {qsizetype(0), qsizetype(6), qsizetype(22), qsizetype(28)}) {
        SCOPED_TRACE(given);
        FailingDevice device(whole.left(given));
        TanselProjectHeader header;
        QString error;
        EXPECT_EQ(header.read(&device, error), -1);
        EXPECT_EQ(error, QStringLiteral("Error parsing file header"));
    }
}
