#include "components/lx_engine/programming/YivProject.h"
#include "components/lx_engine/programming/YivUser.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <stdexcept>

namespace {

Yiv::User someUser()
{
    Yiv::User user;
    user.setName(QStringLiteral("Operator"));
    user.setFirstByte(3);
    user.setSecondByte(200);
    user.setCredentialData(QByteArray::fromHex("00ff10"));
    return user;
}

void expectSameUser(const Yiv::User &a, const Yiv::User &b)
{
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.firstByte(), b.firstByte());
    EXPECT_EQ(a.secondByte(), b.secondByte());
    EXPECT_EQ(a.credentialData(), b.credentialData());
}

} // namespace

TEST(YivUser, DefaultsCurrentFormAndRoundTrips)
{
    const Yiv::User fresh;
    EXPECT_TRUE(fresh.name().isEmpty());
    EXPECT_EQ(fresh.firstByte(), 255);
    EXPECT_EQ(fresh.secondByte(), 0);
    EXPECT_TRUE(fresh.credentialData().isEmpty());

    Yiv::User user;
    user.setName(QStringLiteral("A"));
    user.setCredentialData(QByteArray("xy"));
    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { user.save(out); });
    EXPECT_EQ(written.content().toHex(), QByteArray("00000002" "0041" "ff" "00" "00000002" "7879"));

    for (const Yiv::User &stored : {Yiv::User(), someUser()}) {
        const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(stored));
        ASSERT_NE(dynamic_cast<Yiv::User *>(loaded.get()), nullptr);
        expectSameUser(static_cast<Yiv::User &>(*loaded), stored);

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("user.txt"));
        ArchiveRoundTrip::storeText(stored, path);
        const auto fromText = ArchiveRoundTrip::restoreText(path);
        ASSERT_NE(dynamic_cast<Yiv::User *>(fromText.get()), nullptr);
        expectSameUser(static_cast<Yiv::User &>(*fromText), stored);
    }

    Yiv::User numbered = someUser();
    numbered.setObjectId(4);
    const auto copy = numbered.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameUser(static_cast<Yiv::User &>(*copy), numbered);
}

// Both edges of the credential-data gate. The older form's text is dropped
// and the next object of the stream still reads: here a legacy project
// stored right after the user.
TEST(YivUser, OlderFormDropsItsTextAndStaysAligned)
{
    const struct
    {
        quint16 version;
        bool holdsCredentialData;
    } rows[] = {{1, false}, {188, false}, {189, true}, {Archive::kCurrentFormatVersion, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(Yiv::User::kTypeCode) << QStringLiteral("tech") << quint8(9) << quint8(8);
        if (row.holdsCredentialData)
            old << QByteArray("\x01\x02", 2);
        else
            old << QStringLiteral("old secret");
        old.end(Yiv::User::kTypeCode);
        Yiv::Project next;
        next.setName(QStringLiteral("after"));
        old.begin(Yiv::Project::kTypeCode).with([&](OutStream &out) { next.save(out); });
        old.end(Yiv::Project::kTypeCode);

        old.read([&](InStream &in) {
            const auto user = ArchiveRoundTrip::readObject(in);
            const auto *typed = dynamic_cast<const Yiv::User *>(user.get());
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(typed->name(), QStringLiteral("tech"));
            EXPECT_EQ(typed->firstByte(), 9);
            EXPECT_EQ(typed->secondByte(), 8);
            EXPECT_EQ(typed->credentialData(), row.holdsCredentialData ? QByteArray("\x01\x02", 2) : QByteArray());

            const auto project = ArchiveRoundTrip::readObject(in);
            ASSERT_NE(dynamic_cast<const Yiv::Project *>(project.get()), nullptr);
            EXPECT_EQ(static_cast<const Yiv::Project &>(*project).name(), QStringLiteral("after"));
        });
    }
}

TEST(YivUser, LoadReplacesEveryFieldAndShortStreamsFail)
{
    // A 188 stream over a user that held credential data leaves none.
    LegacyStreamBuilder old(188);
    old.begin(Yiv::User::kTypeCode) << QString() << quint8(1) << quint8(2) << QString();
    old.end(Yiv::User::kTypeCode);
    old.read([](InStream &in) {
        Yiv::User user = someUser();
        in.beginElement(Yiv::User::kTypeCode);
        user.load(in);
        in.endElement(Yiv::User::kTypeCode);
        EXPECT_TRUE(user.name().isEmpty());
        EXPECT_TRUE(user.credentialData().isEmpty());
    });

    // A byte array longer than the bytes left.
    const auto failure = ArchiveRoundTrip::readFailure(QByteArray::fromHex("0195 ffffffff 01 02 7fffffff 00"),
                                                       [](InStream &in) { (void)ArchiveRoundTrip::readObject(in); });
    EXPECT_TRUE(failure.has_value());
}
