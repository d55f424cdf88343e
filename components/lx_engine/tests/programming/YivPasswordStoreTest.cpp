#include "components/lx_engine/programming/YivPasswordEntry.h"
#include "components/lx_engine/programming/YivPasswordStore.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const NodeKey kFirst(3, QStringLiteral("000123"));
const NodeKey kSecond(4, QStringLiteral("000045"));
const QString kSecret = QStringLiteral("s3cret-pass");

void writeKey(LegacyStreamBuilder &out, const NodeKey &key)
{
    out.begin(NodeKey::kTypeCode);
    if (out.version() >= NodeKey::kVariantIndexVersion)
        out.with([&](OutStream &stream) { key.write(stream); });
    else
        out << key.ownType() << key.serial();
    out.end(NodeKey::kTypeCode);
}

} // namespace

// Both forms at both edges of the version gate; the user name is kept and
// the password read and dropped.
TEST(YivPasswordStore, ReadsBothFormsAndDropsPasswords)
{
    for (const quint16 version : {quint16(8), quint16(366), quint16(367), Archive::kCurrentFormatVersion}) {
        SCOPED_TRACE(version);
        const bool current = version >= Yiv::PasswordStore::kUserNameVersion;
        LegacyStreamBuilder old(version);
        old.begin(Yiv::PasswordStore::kTypeCode);
        old.begin(StreamCode::Map) << quint32(3);
        for (const NodeKey &key : {kSecond, kFirst, kSecond}) {
            writeKey(old, key);
            if (current) {
                old.begin(Yiv::PasswordEntry::kRecordTag) << (key == kFirst ? QStringLiteral("ops") : QStringLiteral("tech"))
                                                          << kSecret;
                old.end(Yiv::PasswordEntry::kRecordTag);
            } else {
                old << kSecret;
            }
        }
        old.end(StreamCode::Map);
        old.end(Yiv::PasswordStore::kTypeCode);

        const auto store = old.loadObjectAs<Yiv::PasswordStore>();
        ASSERT_TRUE(store);
        const std::map<NodeKey, QString> expected =
            current ? std::map<NodeKey, QString>{{kFirst, QStringLiteral("ops")}, {kSecond, QStringLiteral("tech")}}
                    : std::map<NodeKey, QString>{{kFirst, QStringLiteral("admin")}, {kSecond, QStringLiteral("admin")}};
        EXPECT_EQ(store->credentials(), expected);

        // Saved again, the password is gone from the project.
        const QByteArray saved = ArchiveRoundTrip::store(*store);
        EXPECT_FALSE(saved.contains(kSecret.toUtf8()));
        EXPECT_FALSE(saved.contains(QByteArray(reinterpret_cast<const char *>(kSecret.utf16()), kSecret.size() * 2)));
        const auto again = ArchiveRoundTrip::restore(saved);
        ASSERT_NE(dynamic_cast<Yiv::PasswordStore *>(again.get()), nullptr);
        EXPECT_EQ(static_cast<Yiv::PasswordStore &>(*again).credentials(), expected);
    }
}

TEST(YivPasswordStore, CurrentFormWritesEmptyPasswords)
{
    Yiv::PasswordStore store;
    store.setUserName(kFirst, QStringLiteral("B"));

    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { store.save(out); });
    LegacyStreamBuilder expected(Archive::kCurrentFormatVersion);
    expected.begin(StreamCode::Map) << quint32(1);
    writeKey(expected, kFirst);
    expected.begin(Yiv::PasswordEntry::kRecordTag) << QStringLiteral("B") << QString();
    expected.end(Yiv::PasswordEntry::kRecordTag);
    expected.end(StreamCode::Map);
    const QByteArray bytes = written.content();
    EXPECT_EQ(bytes.toHex(), expected.content().toHex());
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("0008" "00000001" "017c"))); // map, count, NodeKey 380
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("01ff" "00000002" "0042" "ffffffff"))) // 511: "B", no password
        << bytes.toHex().toStdString();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("store.txt"));
    store.setUserName(kSecond, QString());
    ArchiveRoundTrip::storeText(store, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    ASSERT_NE(dynamic_cast<Yiv::PasswordStore *>(fromText.get()), nullptr);
    EXPECT_EQ(static_cast<Yiv::PasswordStore &>(*fromText).credentials(), store.credentials());

    const auto copy = store.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(static_cast<Yiv::PasswordStore &>(*copy).credentials(), store.credentials());
}

TEST(YivPasswordStore, HostileCountFailsTheLoad)
{
    for (const quint16 version : {quint16(366), quint16(367)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(StreamCode::Map) << quint32(0xFFFFFFFFu);
        old.end(StreamCode::Map);
        old.read([](InStream &in) {
            Yiv::PasswordStore store;
            store.setUserName(kFirst, QStringLiteral("x"));
            EXPECT_THROW(store.load(in), std::runtime_error);
            EXPECT_TRUE(store.credentials().empty()) << "nothing half-read is kept";
        });
    }
}
