// The project's network settings: Ethernet trigger sources, direct-connect
// addresses and the web-interface properties, with every older stored form.

#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "components/lx_engine/programming/EthernetSources.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LegacyWebUserAccount.h"
#include "components/lx_engine/programming/WebInterfaceProperties.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

// Binary and text round trips of `object`; both must give the same bytes.
template <class T>
std::unique_ptr<T> roundTrip(const T &object)
{
    const QByteArray bytes = ArchiveRoundTrip::store(object);
    std::unique_ptr<Archive::ObjectBase> loaded = ArchiveRoundTrip::restore(bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("object.txt"));
    ArchiveRoundTrip::storeText(object, path);
    EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes) << "text stream differs";
    auto *typed = dynamic_cast<T *>(loaded.get());
    EXPECT_NE(typed, nullptr);
    if (!typed)
        return nullptr;
    loaded.release();
    return std::unique_ptr<T>(typed);
}

} // namespace

// ---- EthernetSources ----

TEST(EthernetSources, DefaultsAndIndexesOutsideTheFive)
{
    EthernetSources sources;
    for (int i = 0; i < EthernetSources::kSourceCount; ++i) {
        EXPECT_EQ(sources.type(i), EthernetSources::kUnused);
        EXPECT_EQ(sources.address(i), 0xE0000001u) << "224.0.0.1";
        EXPECT_EQ(sources.port(i), 0);
    }
    sources.setType(4, EthernetSources::kTcpClient);
    sources.setPort(7, 80);
    sources.setAddress(5, 1);
    sources.setType(-1, 2);
    EXPECT_EQ(sources.type(4), EthernetSources::kTcpClient);
    EXPECT_EQ(sources.type(5), 0);
    EXPECT_EQ(sources.address(5), 0u);
    EXPECT_EQ(sources.port(7), 0);
    EXPECT_EQ(sources.type(-1), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sources.port(i), 0) << "an ignored set must not land elsewhere";
}

TEST(EthernetSources, GoldenBytesRoundTripAndClone)
{
    EthernetSources sources;
    sources.setType(0, EthernetSources::kMulticast);
    sources.setAddress(0, 0xEF010203u);
    sources.setPort(0, 0x1936);
    sources.setType(4, EthernetSources::kUdp);
    sources.setPort(4, 0xFFFF);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { sources.save(out); });
    EXPECT_EQ(current.content().toHex(), QByteArray("05"
                                                    "03" "ef010203" "1936"
                                                    "00" "e0000001" "0000"
                                                    "00" "e0000001" "0000"
                                                    "00" "e0000001" "0000"
                                                    "01" "e0000001" "ffff"));

    const auto loaded = roundTrip(sources);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->type(0), EthernetSources::kMulticast);
    EXPECT_EQ(loaded->address(0), 0xEF010203u);
    EXPECT_EQ(loaded->port(0), 0x1936);
    EXPECT_EQ(loaded->port(4), 0xFFFF);

    sources.setObjectId(EthernetSources::kObjectNumber);
    const auto copy = sources.clone();
    const auto *typed = dynamic_cast<const EthernetSources *>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->objectId(), Archive::kNoObject);
    EXPECT_EQ(typed->address(0), 0xEF010203u);
}

// The count byte is ignored: five sources follow it in every stream.
TEST(EthernetSources, LoadReadsFiveSourcesWhateverTheCount)
{
    for (const quint16 version : {quint16(1), Archive::kCurrentFormatVersion}) {
        for (const quint8 count : {quint8(0), quint8(5), quint8(255)}) {
            SCOPED_TRACE(std::to_string(version) + "/" + std::to_string(count));
            LegacyStreamBuilder old(version);
            old.begin(EthernetSources::kTypeCode) << count;
            for (quint8 i = 0; i < 5; ++i)
                old << quint8(i == 1 ? 3 : (i == 4 ? 200 : 0)) << quint32(0x0A000000u + i) << quint16(100 + i);
            old.end(EthernetSources::kTypeCode);
            const auto loaded = old.loadObjectAs<EthernetSources>();
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->type(1), 3);
            EXPECT_EQ(loaded->type(4), 200) << "the byte is widened without sign";
            EXPECT_EQ(loaded->address(3), 0x0A000003u);
            EXPECT_EQ(loaded->port(4), 104);
        }
    }
}

// ---- DirectConnectAddresses ----

TEST(DirectConnectAddresses, SetOperationsKeepTextOrderWithoutRepeats)
{
    DirectConnectAddresses addresses;
    addresses.add(QStringLiteral("192.168.0.1"));
    addresses.add(QStringLiteral("10.0.0.2"));
    addresses.add(QStringLiteral("controller.example"));
    addresses.add(QStringLiteral("10.0.0.2"));
    EXPECT_EQ(addresses.addresses(), (std::set<QString>{QStringLiteral("10.0.0.2"), QStringLiteral("192.168.0.1"),
                                                        QStringLiteral("controller.example")}));
    EXPECT_TRUE(addresses.contains(QStringLiteral("10.0.0.2")));
    EXPECT_FALSE(addresses.contains(QStringLiteral("10.0.0.20")));
    addresses.remove(QStringLiteral("absent"));
    addresses.remove(QStringLiteral("10.0.0.2"));
    EXPECT_EQ(addresses.addresses().size(), 2u);
    EXPECT_FALSE(addresses.contains(QStringLiteral("10.0.0.2")));
}

TEST(DirectConnectAddresses, GoldenBytesAndRoundTrip)
{
    DirectConnectAddresses addresses;
    addresses.add(QStringLiteral("b"));
    addresses.add(QStringLiteral("a"));

    LegacyStreamBuilder expected(Archive::kCurrentFormatVersion);
    expected.begin(StreamCode::Set) << quint32(2) << QStringLiteral("a") << QStringLiteral("b");
    expected.end(StreamCode::Set);
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { addresses.save(out); });
    EXPECT_EQ(current.content(), expected.content());

    const auto loaded = roundTrip(addresses);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->addresses(), addresses.addresses());
    EXPECT_TRUE(roundTrip(DirectConnectAddresses())->addresses().empty());
}

// Version 30 stores IPv4 numbers, ordered and deduplicated as numbers, then
// turned into dotted texts; 31 stores the texts themselves.
TEST(DirectConnectAddresses, OlderStreamsHoldNumbers)
{
    {
        LegacyStreamBuilder old(30);
        old.begin(DirectConnectAddresses::kTypeCode).begin(StreamCode::Set)
            << quint32(4) << quint32(0x0A000001u) << quint32(0xC0A80001u) << quint32(0x0A000001u) << quint32(0xFF00FF01u);
        old.end(StreamCode::Set).end(DirectConnectAddresses::kTypeCode);
        const auto loaded = old.loadObjectAs<DirectConnectAddresses>();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(std::vector<QString>(loaded->addresses().begin(), loaded->addresses().end()),
                  (std::vector<QString>{QStringLiteral("10.0.0.1"), QStringLiteral("192.168.0.1"),
                                        QStringLiteral("255.0.255.1")}));
    }
    {
        LegacyStreamBuilder old(31);
        old.begin(DirectConnectAddresses::kTypeCode).begin(StreamCode::Set)
            << quint32(3) << QStringLiteral("host") << QStringLiteral("10.1.1.1") << QStringLiteral("host");
        old.end(StreamCode::Set).end(DirectConnectAddresses::kTypeCode);
        const auto loaded = old.loadObjectAs<DirectConnectAddresses>();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->addresses(), (std::set<QString>{QStringLiteral("10.1.1.1"), QStringLiteral("host")}));
    }
}

TEST(DirectConnectAddresses, DamagedCountFailsWithoutAllocating)
{
    for (const quint16 version : {quint16(30), Archive::kCurrentFormatVersion}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder damaged(version);
        damaged.begin(DirectConnectAddresses::kTypeCode).begin(StreamCode::Set) << quint32(0xFFFFFFF0u);
        damaged.end(StreamCode::Set).end(DirectConnectAddresses::kTypeCode);
        std::string failure;
        try {
            damaged.loadObject();
        } catch (const std::runtime_error &error) {
            failure = error.what();
        }
        EXPECT_NE(failure.find("exceeds the limit"), std::string::npos) << failure;
    }
}

// ---- WebInterfaceProperties ----

namespace {

enum class AccountForm { None, ByteCount, Map };

struct WebRow
{
    quint16 version;
    AccountForm accounts;
    bool textCredentials; // ByteCount form only
    bool storesBool;
    bool trailingBytes;
};

// Writes one object of `row`'s layout holding `accounts` user accounts,
// use-Lua true (where stored) and the script "parse()".
void buildWebInterface(LegacyStreamBuilder &b, const WebRow &row, quint8 accounts)
{
    b.begin(WebInterfaceProperties::kTypeCode);
    if (row.accounts == AccountForm::Map) {
        b.begin(StreamCode::Map) << quint32(accounts);
        for (quint8 i = 0; i < accounts; ++i) {
            b << QStringLiteral("user%1").arg(i);
            b.begin(LegacyWebUserAccount::kRecordTag) << QByteArray("secret") << quint8(2);
            b.end(LegacyWebUserAccount::kRecordTag);
        }
        b.end(StreamCode::Map) << quint8(1);
    } else if (row.accounts == AccountForm::ByteCount) {
        b << accounts;
        for (quint8 i = 0; i < accounts; ++i) {
            b << QStringLiteral("user%1").arg(i);
            if (row.textCredentials)
                b << QStringLiteral("secret");
            else
                b << QByteArray("secret");
            b << quint8(2);
        }
    }
    if (row.storesBool)
        b << true;
    b << QStringLiteral("parse()");
    if (row.trailingBytes)
        b << QByteArray("old");
    b.end(WebInterfaceProperties::kTypeCode);
}

} // namespace

// Both edges of every version gate; each stream also holds accounts where
// the version has them, and the load must consume exactly what was built.
TEST(WebInterfaceProperties, OlderStreamsAtEveryGate)
{
    const WebRow rows[] = {
        {1, AccountForm::None, false, false, true},
        {7, AccountForm::None, false, false, true},
        {8, AccountForm::ByteCount, true, false, true},
        {16, AccountForm::ByteCount, true, false, true},
        {17, AccountForm::ByteCount, false, false, true},
        {20, AccountForm::ByteCount, false, false, true},
        {21, AccountForm::ByteCount, false, true, true},
        {69, AccountForm::ByteCount, false, true, true},
        {70, AccountForm::ByteCount, false, true, false},
        {250, AccountForm::ByteCount, false, true, false},
        {299, AccountForm::ByteCount, false, true, false},
        {300, AccountForm::Map, false, true, false},
        {368, AccountForm::Map, false, true, false},
        {369, AccountForm::None, false, true, false},
        {Archive::kCurrentFormatVersion, AccountForm::None, false, true, false},
    };
    for (const WebRow &row : rows) {
        for (const quint8 accounts : {quint8(0), quint8(2)}) {
            SCOPED_TRACE(std::to_string(row.version) + " accounts " + std::to_string(accounts));
            const auto legacy = std::make_shared<LegacyStreamedData>();
            LegacyStreamBuilder old(row.version);
            buildWebInterface(old, row, accounts);
            old.setContext(WebInterfaceProperties::kObjectNumber, QVariant::fromValue(legacy));
            const auto loaded = old.loadObjectAs<WebInterfaceProperties>();
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->usesLuaParser(), row.storesBool);
            EXPECT_EQ(loaded->parserScript(), QStringLiteral("parse()"));
            EXPECT_EQ(legacy->webUserAccounts, row.accounts != AccountForm::None && accounts > 0);
        }
    }
}

TEST(WebInterfaceProperties, AccountsWithoutLoadContextAreDroppedQuietly)
{
    const WebRow row{250, AccountForm::ByteCount, false, true, false};
    LegacyStreamBuilder old(row.version);
    buildWebInterface(old, row, 3);
    const auto loaded = old.loadObjectAs<WebInterfaceProperties>();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->usesLuaParser());
}

TEST(WebInterfaceProperties, DamagedAccountCountFails)
{
    LegacyStreamBuilder damaged(300);
    damaged.begin(WebInterfaceProperties::kTypeCode).begin(StreamCode::Map) << quint32(0xFFFFFFFFu);
    damaged.end(StreamCode::Map).end(WebInterfaceProperties::kTypeCode);
    bool threw = false;
    try {
        damaged.loadObject();
    } catch (const std::runtime_error &error) {
        threw = true;
        EXPECT_NE(std::string(error.what()).find("exceeds the limit"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(threw);
}

TEST(WebInterfaceProperties, GoldenBytesRoundTripAndClone)
{
    WebInterfaceProperties properties;
    EXPECT_FALSE(properties.usesLuaParser());
    EXPECT_TRUE(properties.parserScript().isEmpty());
    properties.setUsesLuaParser(true);
    properties.setParserScript(QStringLiteral("return cmd"));

    LegacyStreamBuilder expected(Archive::kCurrentFormatVersion);
    expected << true << QStringLiteral("return cmd");
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { properties.save(out); });
    EXPECT_EQ(current.content(), expected.content());

    const auto loaded = roundTrip(properties);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->usesLuaParser());
    EXPECT_EQ(loaded->parserScript(), QStringLiteral("return cmd"));

    const auto copy = properties.clone();
    const auto *typed = dynamic_cast<const WebInterfaceProperties *>(copy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->parserScript(), QStringLiteral("return cmd"));
}

TEST(LegacyWebUserAccount, ReadsCredentialsAndTrailingByte)
{
    LegacyStreamBuilder old(300);
    old.begin(LegacyWebUserAccount::kRecordTag) << QByteArray("\x01\x02", 2) << quint8(7);
    old.end(LegacyWebUserAccount::kRecordTag);
    const LegacyWebUserAccount account = old.loadRecord<LegacyWebUserAccount>();
    EXPECT_EQ(account.credentials(), QByteArray("\x01\x02", 2));
    EXPECT_EQ(account.trailingByte(), 7);
}
