#include "os/SharedClientInfo.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QSharedMemory>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <cstdlib>

namespace {

constexpr int kBlockSize = 436;

QByteArray bytesOf(const uchar *block, int offset = 0, int size = kBlockSize)
{
    return QByteArray(reinterpret_cast<const char *>(block) + offset, size);
}

QByteArray padded(const QByteArray &text, int fieldSize)
{
    return text + QByteArray(fieldSize - text.size(), '\0');
}

SharedClientProgramInfo lanterixInfo()
{
    SharedClientProgramInfo info;
    info.applicationName = QStringLiteral("Lanterix 2");
    info.productName = QStringLiteral("Quelby Lanterix");
    info.makerName = QStringLiteral("Quelby");
    info.projectExtension = QStringLiteral("ql2");
    info.databaseFileName = QStringLiteral("archive.qeva");
    info.version = {2, 16, 5, 0xC3};
    info.buildRevision = QStringLiteral("1a2b3c4d");
    return info;
}

// The program block exactly as a crash monitor reads it.
QByteArray lanterixGolden()
{
    QByteArray expected(kBlockSize, '\0');
    const auto put = [&](int offset, const QByteArray &bytes) { expected.replace(offset, bytes.size(), bytes); };
    put(0, "Lanterix 2");                       // application name, 32 bytes
    put(32, "Quelby Lanterix");                 // product name, 32 bytes
    put(64, "Quelby");                          // maker's short name, 16 bytes
    put(80, "ql2");                             // project extension, 8 bytes
    put(88, "archive.qeva");                    // database file name, 32 bytes
    put(120, QByteArray("\x02\x10\x05\xC3", 4)); // version 2.16.5, tag byte 0xC3
    put(124, "1a2b3c4d");                       // build revision, 32 bytes
    put(156, QByteArray("\x61\x76\x65\x51", 4)); // 0x51657661, little-endian
    // 160..175 project UUID: zero
    put(176, QByteArray("\x01", 1));            // ready
    // 177..432 project path, 433..435 reserved: zero
    return expected;
}

// Collects Qt debug messages while alive.
class MessageCapture
{
public:
    MessageCapture() { s_messages.clear(); m_previous = qInstallMessageHandler(&MessageCapture::record); }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }
    const QStringList &messages() const { return s_messages; }

private:
    static void record(QtMsgType, const QMessageLogContext &, const QString &message) { s_messages << message; }
    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

QString uniqueKey()
{
    return QStringLiteral("QuelbyTestKey_") + QUuid::createUuid().toString(QUuid::Id128);
}

} // namespace

TEST(SharedClientInfoLayout, ProgramInfoGoldenBytesOverStaleSegment)
{
    // A segment left behind by an earlier process with the same id is attached,
    // not created: nothing of its old content may survive the write.
    QByteArray block(kBlockSize, char(0xEE));
    auto *bytes = reinterpret_cast<uchar *>(block.data());
    writeSharedClientProgramInfo(bytes, lanterixInfo());
    EXPECT_EQ(block.toHex(' '), lanterixGolden().toHex(' '));
}

TEST(SharedClientInfoLayout, TextFieldHoldsUtf8OnlyWhenShorterThanField)
{
    using Member = QString SharedClientProgramInfo::*;
    const struct
    {
        const char *name;
        Member member;
        int offset;
        int size;
        QString text;
        QByteArray expectedField;
    } cases[] = {
        {"one byte short of the field", &SharedClientProgramInfo::applicationName, 0, 32,
         QString(31, u'x'), padded(QByteArray(31, 'x'), 32)},
        {"exactly the field size", &SharedClientProgramInfo::applicationName, 0, 32,
         QString(32, u'x'), QByteArray(32, '\0')},
        {"non-ASCII text that fits", &SharedClientProgramInfo::productName, 32, 32,
         QStringLiteral("Lümen Σ"), padded("L\xC3\xBCmen \xCE\xA3", 32)},
        {"16 characters but 32 UTF-8 bytes", &SharedClientProgramInfo::makerName, 64, 16,
         QString(8, u'é'), QByteArray(16, '\0')},
        {"extension of seven bytes", &SharedClientProgramInfo::projectExtension, 80, 8,
         QStringLiteral("ql2long"), padded("ql2long", 8)},
        {"extension of eight bytes", &SharedClientProgramInfo::projectExtension, 80, 8,
         QStringLiteral("ql2longr"), QByteArray(8, '\0')},
        {"revision far too long", &SharedClientProgramInfo::buildRevision, 124, 32,
         QString(4096, u'f'), QByteArray(32, '\0')},
        {"empty text", &SharedClientProgramInfo::databaseFileName, 88, 32, QString(),
         QByteArray(32, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray block(kBlockSize, char(0xEE));
        SharedClientProgramInfo info;
        info.*(c.member) = c.text;
        writeSharedClientProgramInfo(reinterpret_cast<uchar *>(block.data()), info);
        EXPECT_EQ(block.mid(c.offset, c.size).toHex(' '), c.expectedField.toHex(' '));
    }
}

TEST(SharedClientInfoLayout, ProjectWriteTouchesOnlyPathAndUuid)
{
    QByteArray block(kBlockSize, '\0');
    auto *bytes = reinterpret_cast<uchar *>(block.data());
    writeSharedClientProgramInfo(bytes, lanterixInfo());

    const QString path = QStringLiteral("/home/ana/Shows/Opening Night.ql2");
    writeSharedClientProject(bytes, path, QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));

    QByteArray expected = lanterixGolden();
    expected.replace(160, 16, QByteArray::fromHex("00112233445566778899aabbccddeeff")); // RFC 4122 order
    expected.replace(177, 256, padded(path.toUtf8(), 256));
    EXPECT_EQ(block.toHex(' '), expected.toHex(' '));
}

TEST(SharedClientInfoLayout, ProjectFieldsAreZeroedBeforeEachWrite)
{
    const QUuid uuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}"));
    const QString longPath = QStringLiteral("/") + QString(254, u'p');           // 255 bytes
    const QString accented = QStringLiteral("/") + QString(127, u'é');           // 255 bytes
    const struct
    {
        const char *name;
        QString path;
        QUuid uuid;
        QByteArray expectedPath;
        QByteArray expectedUuid;
    } cases[] = {
        {"255 bytes fit with the closing zero", longPath, uuid, longPath.toUtf8() + '\0',
         uuid.toRfc4122()},
        {"256 bytes leave the field zero", longPath + u'x', uuid, QByteArray(256, '\0'),
         uuid.toRfc4122()},
        {"255 bytes of UTF-8 fit", accented, uuid, accented.toUtf8() + '\0', uuid.toRfc4122()},
        {"one more two-byte character does not", accented + u'é', uuid, QByteArray(256, '\0'),
         uuid.toRfc4122()},
        {"shorter path clears the old tail", QStringLiteral("/a.ql2"), uuid,
         padded("/a.ql2", 256), uuid.toRfc4122()},
        {"project closed", QString(), QUuid(), QByteArray(256, '\0'), QByteArray(16, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous project had a longer path and another UUID.
        QByteArray block(kBlockSize, '\0');
        auto *bytes = reinterpret_cast<uchar *>(block.data());
        writeSharedClientProgramInfo(bytes, lanterixInfo());
        writeSharedClientProject(bytes, QString(200, u'o'), QUuid::createUuid());

        writeSharedClientProject(bytes, c.path, c.uuid);
        EXPECT_EQ(block.mid(177, 256).toHex(), c.expectedPath.toHex());
        EXPECT_EQ(block.mid(160, 16).toHex(), c.expectedUuid.toHex());
        EXPECT_EQ(block.mid(433, 3), QByteArray(3, '\0'));
    }
}

TEST(SharedClientInfoLayout, WritesWithoutBlockDoNothing)
{
    writeSharedClientProgramInfo(nullptr, lanterixInfo());
    writeSharedClientProject(nullptr, QStringLiteral("/a.ql2"), QUuid::createUuid());
}

TEST(SharedClientInfoSegment, CreatesZeroedThenAttachesToExisting)
{
    const QString key = uniqueKey();
    QSharedMemory first(key);
    uchar *created = Internal::createOrAttachSharedClientInfo(first, kBlockSize);
    ASSERT_NE(created, nullptr);
    EXPECT_GE(first.size(), kBlockSize);
    EXPECT_EQ(bytesOf(created), QByteArray(kBlockSize, '\0'));
    created[176] = 1;

    // A second program instance with the same key (a reused process id)
    // attaches instead of failing, and sees the same bytes.
    QSharedMemory second(key);
    MessageCapture capture;
    uchar *attached = Internal::createOrAttachSharedClientInfo(second, kBlockSize);
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached[176], 1);
    EXPECT_TRUE(capture.messages().isEmpty());
    EXPECT_EQ(Internal::createOrAttachSharedClientInfo(second, kBlockSize), attached);
}

TEST(SharedClientInfoSegment, RefusesExistingSegmentSmallerThanBlock)
{
    const QString key = uniqueKey();
    QSharedMemory small(key);
    ASSERT_TRUE(small.create(16));

    QSharedMemory segment(key);
    MessageCapture capture;
    EXPECT_EQ(Internal::createOrAttachSharedClientInfo(segment, kBlockSize), nullptr);
    EXPECT_FALSE(segment.isAttached());
    EXPECT_EQ(capture.messages(),
              QStringList{QStringLiteral("Failed to attach SharedClientInfo shared memory: %1")
                              .arg(int(QSharedMemory::InvalidSize))});
}

TEST(SharedClientInfoSegment, ReportsCreationFailure)
{
    QSharedMemory segment(uniqueKey());
    MessageCapture capture;
    EXPECT_EQ(Internal::createOrAttachSharedClientInfo(segment, 0), nullptr);
    EXPECT_EQ(capture.messages(),
              QStringList{QStringLiteral("Failed to create SharedClientInfo shared memory: %1")
                              .arg(int(QSharedMemory::InvalidSize))});
}

TEST(SharedClientInfoProcessBlock, NoBlockBeforeOpen)
{
    // A fresh process (re-executed test binary), so no earlier test opened it.
    const auto previousStyle = GTEST_FLAG_GET(death_test_style);
    const auto restore = qScopeGuard([&] { GTEST_FLAG_SET(death_test_style, previousStyle); });
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(sharedClientInfoBlock() == nullptr ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(SharedClientInfoProcessBlock, OpenedUnderProcessKeyAndShared)
{
    const qint64 processId = QCoreApplication::applicationPid();
    uchar *block = openSharedClientInfo(processId);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(sharedClientInfoBlock(), block);
    EXPECT_EQ(openSharedClientInfo(processId), block);

    writeSharedClientProgramInfo(block, lanterixInfo());

    // What a monitor sees when it attaches by the published key.
    QSharedMemory monitorView(QStringLiteral("QuelbySMKey_%1").arg(processId));
    ASSERT_TRUE(monitorView.attach(QSharedMemory::ReadOnly)) << monitorView.errorString().toStdString();
    EXPECT_GE(monitorView.size(), kBlockSize);
    EXPECT_EQ(bytesOf(static_cast<const uchar *>(monitorView.constData())).toHex(' '),
              lanterixGolden().toHex(' '));
}
