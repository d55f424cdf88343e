#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/output/OldVersionStream.h"

#include "components/lx_engine/output/FixtureOverrides.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

std::string hexOf(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

FixtureOverrides someOverrides()
{
    FixtureOverrides overrides;
    overrides.setEntries({
        {-2, {{0x0001020304050607ull, 0x00007A7000000001ull}, 0x12000005}},
        {3, {{}, FixtureOverrides::kNoStamp}},
        {0x7FFFFFFF, {{0xFFFFFFFFFFFFull}, 0}},
    });
    return overrides;
}

const FixtureOverrides &asOverrides(const std::unique_ptr<Archive::ObjectBase> &object)
{
    return dynamic_cast<const FixtureOverrides &>(*object);
}

// The entries stored below version 658: number, then the UIDs directly.
void writeUnstampedEntries(OutStream &out, const std::vector<std::pair<quint32, std::vector<quint64>>> &entries)
{
    out.beginElement(StreamCode::Map, true);
    out << quint32(entries.size());
    for (const auto &[number, uids] : entries) {
        out << number;
        Archive::writeValue(out, uids);
    }
    out.endElement(StreamCode::Map);
}

} // namespace

TEST(FixtureOverrides, RegisteredDefaultsAndStoredBytes)
{
    EXPECT_EQ(Archive::typeNameOf(670), QStringLiteral("FixtureOverrides"));
    EXPECT_EQ(Archive::typeNameOf(692), QStringLiteral("FixtureOverrides"));
    EXPECT_THROW(Archive::makeObject(692), std::runtime_error);
    const auto made = Archive::makeObject(670);
    const auto *empty = dynamic_cast<const FixtureOverrides *>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->entries().empty());
    EXPECT_EQ(FixtureOverrides::Entry().stamp, 0xFFFFFFFFu);
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(*empty)), hexOf(QByteArray::fromHex("029e 0008 00000000")));

    // Entries in ascending signed number; an entry without UIDs still holds
    // its empty vector and its stamp.
    const QByteArray expected = QByteArray::fromHex("029e 0008 00000003"
                                                    "fffffffe 02b4"                 // number -2, element 692
                                                    "0006 00000002"                 // two UIDs
                                                    "0001020304050607 00007a7000000001"
                                                    "12000005"                      // stamp
                                                    "00000003 02b4 0006 00000000 ffffffff"
                                                    "7fffffff 02b4 0006 00000001 0000ffffffffffff 00000000");
    EXPECT_EQ(hexOf(ArchiveRoundTrip::store(someOverrides())), hexOf(expected));
    const auto back = ArchiveRoundTrip::restore(expected);
    EXPECT_EQ(asOverrides(back).entries(), someOverrides().entries());
}

TEST(FixtureOverrides, RoundTripsBinaryTextAndClone)
{
    FixtureOverrides overrides = someOverrides();
    overrides.setObjectId(12);
    EXPECT_EQ(asOverrides(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(overrides))).entries(),
              overrides.entries());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("overrides.txt"));
    ArchiveRoundTrip::storeText(overrides, path);
    EXPECT_EQ(asOverrides(ArchiveRoundTrip::restoreText(path)).entries(), overrides.entries());

    const auto copy = overrides.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(asOverrides(copy).entries(), overrides.entries());
}

// Below 658 entries carry no stamp: they load with -1, so the apply command
// skips them, and save again in the current form.
TEST(FixtureOverrides, UnstampedEntriesAtTheVersionGate)
{
    const std::vector<std::pair<quint32, std::vector<quint64>>> stored{
        {0xFFFFFFFF, {7}}, {4, {0x0102030405ull, 9}}, {5, {}}};
    for (const quint16 version : {quint16(1), quint16(657)}) {
        SCOPED_TRACE(version);
        const auto overrides = OldVersionStream::loadAs<FixtureOverrides>(
            version, [&](OutStream &out) { writeUnstampedEntries(out, stored); });
        const FixtureOverrides::Entries expected{
            {-1, {{7}, FixtureOverrides::kNoStamp}},
            {4, {{0x0102030405ull, 9}, FixtureOverrides::kNoStamp}},
            {5, {{}, FixtureOverrides::kNoStamp}},
        };
        EXPECT_EQ(overrides->entries(), expected);
        EXPECT_EQ(hexOf(ArchiveRoundTrip::store(*overrides)),
                  hexOf(QByteArray::fromHex("029e 0008 00000003"
                                            "ffffffff 02b4 0006 00000001 0000000000000007 ffffffff"
                                            "00000004 02b4 0006 00000002 0000000102030405 0000000000000009 ffffffff"
                                            "00000005 02b4 0006 00000000 ffffffff")));
    }
    for (const quint16 version : {quint16(658), quint16(780)}) {
        SCOPED_TRACE(version);
        const FixtureOverrides expected = someOverrides();
        const auto overrides =
            OldVersionStream::loadAs<FixtureOverrides>(version, [&](OutStream &out) { expected.save(out); });
        EXPECT_EQ(overrides->entries(), expected.entries());
    }
}

TEST(FixtureOverrides, RepeatedNumberAndDamagedCounts)
{
    // A number stored twice loads into one entry whose UIDs and stamp are
    // the ones read last.
    const auto repeated = ArchiveRoundTrip::restore(QByteArray::fromHex("029e 0008 00000002"
                                                                        "00000008 02b4 0006 00000002"
                                                                        "0000000000000001 0000000000000002 00000001"
                                                                        "00000008 02b4 0006 00000001"
                                                                        "0000000000000003 02000000"));
    EXPECT_EQ(asOverrides(repeated).entries(), (FixtureOverrides::Entries{{8, {{3}, 0x02000000}}}));

    const auto failure = [](const char *hex) {
        return ArchiveRoundTrip::readFailure(QByteArray::fromHex(hex), [](InStream &in) {
            (void)ArchiveRoundTrip::readObject(in);
        });
    };
    EXPECT_TRUE(failure("029e 0008 ffffffff").has_value());                              // table count
    EXPECT_TRUE(failure("029e 0008 00000001 00000008 02b4 0006 7fffffff 00").has_value()); // UID count
    EXPECT_TRUE(failure("029e 0008 00000001 00000008 0006 00000000 00000000").has_value()); // no element 692
}

// The apply command's test: an entry applies to the fixture stored under its
// number only when the top bytes of the stamp and the object's word agree.
TEST(FixtureOverrides, EntryAppliesOnlyToTheStampedFixture)
{
    const struct
    {
        const char *name;
        quint32 stamp;
        quint32 objectWord;
        bool applies;
    } rows[] = {
        {"same identity, other revision", 0x12000005, 0x12FFFFFF, true},
        {"same word", 0x12000005, 0x12000005, true},
        {"identity 0", 0x00000000, 0x00ABCDEF, true},
        {"top byte differs", 0x12000005, 0x13000005, false},
        {"only the low bytes agree", 0x12000005, 0xFF000005, false},
        {"no stamp, even against a word of all ones", FixtureOverrides::kNoStamp, 0xFFFFFFFF, false},
        {"no stamp", FixtureOverrides::kNoStamp, 0xFF000000, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FixtureOverrides::Entry entry;
        entry.uids = {1};
        entry.stamp = row.stamp;
        EXPECT_EQ(entry.appliesTo(row.objectWord), row.applies);
    }
}
