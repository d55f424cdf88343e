// Tags: the stored form of every kind in both streams, the older forms at
// each version gate, the day bits of the days-of-week tag, the shared bytes
// of the astronomical tag, and damaged input.

#include "components/lx_engine/programming/AnnualEventTag.h"
#include "components/lx_engine/programming/AstroOrActualTimeTag.h"
#include "components/lx_engine/programming/ComplexScheduleTag.h"
#include "components/lx_engine/programming/DaysOfWeekTag.h"
#include "components/lx_engine/programming/Tag.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

template <class T>
T named(quint32 number, const char *name, const char *text)
{
    T tag;
    tag.setIdentity(UserObjectId(number, QString::fromUtf8(name)));
    tag.setText(QString::fromUtf8(text));
    return tag;
}

// The tag fields as the current form stores them.
void writeTagHead(LegacyStreamBuilder &built, quint32 number, const QString &name, const QString &text)
{
    built.begin(UserObjectId::kRecordTag) << number << name;
    built.end(UserObjectId::kRecordTag) << text;
}

std::unique_ptr<Archive::ObjectBase> binaryRoundTrip(const Archive::ObjectBase &object)
{
    return ArchiveRoundTrip::restore(ArchiveRoundTrip::store(object));
}

std::unique_ptr<Archive::ObjectBase> textRoundTrip(const Archive::ObjectBase &object)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tag.txt"));
    ArchiveRoundTrip::storeText(object, path);
    return ArchiveRoundTrip::restoreText(path);
}

QByteArray currentForm(const Archive::ObjectBase &object)
{
    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { ArchiveRoundTrip::writeObject(out, object); });
    return written.content();
}

} // namespace

// Every kind comes back with every field, through both streams.
TEST(Tag, EveryKindRoundTripsInBothStreams)
{
    const auto plain = named<Tag>(3, "Lobby", "lobby lights");

    auto annual = named<AnnualEventTag>(7, "Christmas", "");
    annual.setDateFieldA(12);
    annual.setDateFieldB(200); // above the int8 range: stored as -56, read back unsigned
    annual.setAutoScheduleValue(44);

    auto fixedTime = named<AstroOrActualTimeTag>(8, "Opening", "");
    fixedTime.setFixedTime(9, 30);
    auto beforeSunset = named<AstroOrActualTimeTag>(9, "Dusk", "x");
    beforeSunset.setEvent(1);
    beforeSunset.setOffsetMinutes(-45);
    beforeSunset.setAutoScheduleValue(2);

    auto weekdays = named<DaysOfWeekTag>(10, "Weekdays", "");
    weekdays.setDays(0x1F);
    weekdays.setAutoScheduleValue(0);

    auto complex = named<ComplexScheduleTag>(11, "Complex", "");
    complex.setScheduleEntries({1, -2, 0x7FFFFFFF});

    const auto check = [&](const std::function<std::unique_ptr<Archive::ObjectBase>(const Archive::ObjectBase &)> &trip) {
        {
            auto loaded = trip(plain);
            const auto *tag = dynamic_cast<const Tag *>(loaded.get());
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->identity(), plain.identity());
            EXPECT_EQ(tag->text(), plain.text());
        }
        {
            auto loaded = trip(annual);
            const auto *tag = dynamic_cast<const AnnualEventTag *>(loaded.get());
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->identity(), annual.identity());
            EXPECT_EQ(tag->dateFieldA(), 12);
            EXPECT_EQ(tag->dateFieldB(), 200);
            EXPECT_EQ(tag->autoScheduleValue(), 44);
        }
        for (const AstroOrActualTimeTag *source : {&fixedTime, &beforeSunset}) {
            auto loaded = trip(*source);
            const auto *tag = dynamic_cast<const AstroOrActualTimeTag *>(loaded.get());
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->text(), source->text());
            EXPECT_EQ(tag->event(), source->event());
            EXPECT_EQ(tag->hour(), source->hour());
            EXPECT_EQ(tag->minute(), source->minute());
            EXPECT_EQ(tag->offsetMinutes(), source->offsetMinutes());
            EXPECT_EQ(tag->autoScheduleValue(), source->autoScheduleValue());
        }
        {
            auto loaded = trip(weekdays);
            const auto *tag = dynamic_cast<const DaysOfWeekTag *>(loaded.get());
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->days(), 0x1F);
            EXPECT_EQ(tag->autoScheduleValue(), 0);
        }
        {
            auto loaded = trip(complex);
            const auto *tag = dynamic_cast<const ComplexScheduleTag *>(loaded.get());
            ASSERT_NE(tag, nullptr);
            EXPECT_EQ(tag->identity(), complex.identity());
            EXPECT_EQ(tag->scheduleEntries(), complex.scheduleEntries());
        }
    };
    {
        SCOPED_TRACE("binary");
        check(binaryRoundTrip);
    }
    {
        SCOPED_TRACE("text");
        check(textRoundTrip);
    }
}

// The astronomical tag stores hour and minute bytes for Fixed time and a
// 16-bit offset in their place for any other event; the two share storage.
TEST(Tag, AstronomicalTagGoldenBytes)
{
    auto fixedTime = named<AstroOrActualTimeTag>(1, "A", "");
    fixedTime.setFixedTime(7, 15);
    fixedTime.setAutoScheduleValue(5);
    LegacyStreamBuilder fixedBuilt(Archive::kCurrentFormatVersion);
    fixedBuilt.begin(AstroOrActualTimeTag::kTypeCode);
    writeTagHead(fixedBuilt, 1, QStringLiteral("A"), QString::fromUtf8(""));
    fixedBuilt << qint8(2) << qint8(7) << qint8(15) << qint32(5);
    fixedBuilt.end(AstroOrActualTimeTag::kTypeCode);
    EXPECT_EQ(currentForm(fixedTime), fixedBuilt.content());

    auto sunrise = named<AstroOrActualTimeTag>(1, "A", "");
    sunrise.setEvent(0);
    sunrise.setOffsetMinutes(-90);
    LegacyStreamBuilder sunriseBuilt(Archive::kCurrentFormatVersion);
    sunriseBuilt.begin(AstroOrActualTimeTag::kTypeCode);
    writeTagHead(sunriseBuilt, 1, QStringLiteral("A"), QString::fromUtf8(""));
    sunriseBuilt << qint8(0) << quint16(qint16(-90)) << qint32(-1);
    sunriseBuilt.end(AstroOrActualTimeTag::kTypeCode);
    EXPECT_EQ(currentForm(sunrise), sunriseBuilt.content());

    // The same two bytes read either way: 0x0F07 is 15:07 or an offset of 3847.
    EXPECT_EQ(fixedTime.offsetMinutes(), 0x0F07);
    sunrise.setFixedTime(0xA6, 0xFF);
    EXPECT_EQ(sunrise.offsetMinutes(), -90);
}

// Seven day bits are stored; an in-memory 0xFF writes 0x7F, and a stored
// 0xFF loads as the seven day bits.
TEST(Tag, DaysOfWeekStoresSevenBits)
{
    auto tag = named<DaysOfWeekTag>(2, "D", "");
    tag.setDays(0xFF);
    LegacyStreamBuilder built(Archive::kCurrentFormatVersion);
    built.begin(DaysOfWeekTag::kTypeCode);
    writeTagHead(built, 2, QStringLiteral("D"), QString::fromUtf8(""));
    built.begin(StreamCode::Bitset) << qint8(0x7F);
    built.end(StreamCode::Bitset) << qint32(-1);
    built.end(DaysOfWeekTag::kTypeCode);
    EXPECT_EQ(currentForm(tag), built.content());

    LegacyStreamBuilder stored(Archive::kCurrentFormatVersion);
    stored.begin(DaysOfWeekTag::kTypeCode);
    writeTagHead(stored, 2, QStringLiteral("D"), QString());
    stored.begin(StreamCode::Bitset) << qint8(-1);
    stored.end(StreamCode::Bitset) << qint32(3);
    stored.end(DaysOfWeekTag::kTypeCode);
    auto loaded = stored.loadObjectAs<DaysOfWeekTag>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->days(), 0x7F);
    EXPECT_EQ(loaded->autoScheduleValue(), 3);
}

TEST(Tag, NextDay)
{
    struct Row
    {
        quint8 days;
        int from;
        int expected;
    };
    const Row rows[] = {
        {0x12, 1, 4},  // days {1, 4}
        {0x12, -1, 1}, // before the first day
        {0x12, 4, 7},  // none above the last
        {0x7F, 6, 7},
        {0x00, -1, 7},
        {0xFF, 5, 6},       // bit 7 is no day
        {0x01, -100, 0},    // far below: from day 0
        {0x7F, 1000, 7},    // far above
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << "days " << int(row.days) << " from " << row.from);
        DaysOfWeekTag tag;
        tag.setDays(row.days);
        EXPECT_EQ(tag.nextDay(row.from), row.expected);
    }
}

// Both edges of every gate: the trailing int32 of tags before 376 and the
// auto-schedule value from 363.
TEST(Tag, OlderStoredForms)
{
    struct Row
    {
        const char *name;
        quint16 version;
        int code;
        std::function<void(LegacyStreamBuilder &)> fields; // after the tag head
        bool trailingTagValue;
        std::function<void(const Archive::ObjectBase &)> check;
    };
    const auto autoValue = [](qint32 expected) {
        return [expected](const Archive::ObjectBase &object) {
            const auto *scheduled = dynamic_cast<const AutoScheduledObject *>(&object);
            ASSERT_NE(scheduled, nullptr);
            EXPECT_EQ(scheduled->autoScheduleValue(), expected);
        };
    };
    const std::vector<Row> rows = {
        {"tag 375", 375, Tag::kTypeCode, [](LegacyStreamBuilder &) {}, true, [](const Archive::ObjectBase &) {}},
        {"tag 376", 376, Tag::kTypeCode, [](LegacyStreamBuilder &) {}, false, [](const Archive::ObjectBase &) {}},
        {"annual 362", 362, AnnualEventTag::kTypeCode, [](LegacyStreamBuilder &b) { b << qint8(3) << qint8(14); }, true,
         autoValue(-1)},
        {"annual 363", 363, AnnualEventTag::kTypeCode,
         [](LegacyStreamBuilder &b) { b << qint8(3) << qint8(14) << qint32(21); }, true, autoValue(21)},
        {"astro 362", 362, AstroOrActualTimeTag::kTypeCode,
         [](LegacyStreamBuilder &b) { b << qint8(4) << quint16(30); }, true, autoValue(-1)},
        {"astro 363", 363, AstroOrActualTimeTag::kTypeCode,
         [](LegacyStreamBuilder &b) { b << qint8(4) << quint16(30) << qint32(8); }, true, autoValue(8)},
        {"days 362", 362, DaysOfWeekTag::kTypeCode,
         [](LegacyStreamBuilder &b) {
             b.begin(StreamCode::Bitset) << qint8(0x41);
             b.end(StreamCode::Bitset);
         },
         true, autoValue(-1)},
        {"days 363", 363, DaysOfWeekTag::kTypeCode,
         [](LegacyStreamBuilder &b) {
             b.begin(StreamCode::Bitset) << qint8(0x41);
             b.end(StreamCode::Bitset) << qint32(1);
         },
         true, autoValue(1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(row.code);
        writeTagHead(old, 17, QStringLiteral("Old"), QStringLiteral("note"));
        if (row.trailingTagValue)
            old << qint32(12345);
        row.fields(old);
        old.end(row.code);
        std::unique_ptr<Archive::ObjectBase> object = old.loadObject();
        ASSERT_TRUE(object);
        EXPECT_EQ(object->typeId(), row.code);
        const auto *tag = dynamic_cast<const Tag *>(object.get());
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->identity(), UserObjectId(17, QStringLiteral("Old")));
        EXPECT_EQ(tag->text(), QStringLiteral("note"));
        row.check(*object);
        if (const auto *astro = dynamic_cast<const AstroOrActualTimeTag *>(object.get())) {
            EXPECT_EQ(astro->event(), 4);
            EXPECT_EQ(astro->offsetMinutes(), 30);
        }
        if (const auto *days = dynamic_cast<const DaysOfWeekTag *>(object.get()))
            EXPECT_EQ(days->days(), 0x41);
    }
}

TEST(Tag, CloneCopiesEveryFieldWithoutTheObjectId)
{
    auto complex = named<ComplexScheduleTag>(4, "C", "t");
    complex.setScheduleEntries({5, 6});
    complex.setObjectId(9);
    std::unique_ptr<Archive::ObjectBase> copy = complex.clone();
    const auto *copied = dynamic_cast<const ComplexScheduleTag *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->objectId(), Archive::kNoObject);
    EXPECT_EQ(copied->identity(), complex.identity());
    EXPECT_EQ(copied->scheduleEntries(), complex.scheduleEntries());

    auto astro = named<AstroOrActualTimeTag>(4, "A", "");
    astro.setEvent(5);
    astro.setOffsetMinutes(-12);
    astro.setAutoScheduleValue(3);
    copy = astro.clone();
    const auto *copiedAstro = dynamic_cast<const AstroOrActualTimeTag *>(copy.get());
    ASSERT_NE(copiedAstro, nullptr);
    EXPECT_EQ(copiedAstro->event(), 5);
    EXPECT_EQ(copiedAstro->offsetMinutes(), -12);
    EXPECT_EQ(copiedAstro->autoScheduleValue(), 3);
}

// A damaged schedule count fails the load before any allocation; a wrong
// element in place of the day bits fails with the stream's tag mismatch.
TEST(Tag, DamagedInputFailsTheLoad)
{
    LegacyStreamBuilder huge(Archive::kCurrentFormatVersion);
    huge.begin(ComplexScheduleTag::kTypeCode);
    writeTagHead(huge, 1, QString(), QString());
    huge.begin(StreamCode::Vector) << quint32(0xFFFFFFFFu);
    huge.end(StreamCode::Vector);
    huge.end(ComplexScheduleTag::kTypeCode);
    EXPECT_THROW(huge.loadObject(), std::runtime_error);

    // A count within the limit but beyond the bytes left: the stream ends.
    LegacyStreamBuilder shortStream(Archive::kCurrentFormatVersion);
    shortStream.begin(ComplexScheduleTag::kTypeCode);
    writeTagHead(shortStream, 1, QString(), QString());
    shortStream.begin(StreamCode::Vector) << quint32(1000) << qint32(1);
    shortStream.end(StreamCode::Vector);
    shortStream.end(ComplexScheduleTag::kTypeCode);
    EXPECT_THROW(shortStream.loadObject(), std::runtime_error);

    LegacyStreamBuilder wrongTag(Archive::kCurrentFormatVersion);
    wrongTag.begin(DaysOfWeekTag::kTypeCode);
    writeTagHead(wrongTag, 1, QString(), QString());
    wrongTag.begin(StreamCode::Vector) << qint8(1);
    wrongTag.end(StreamCode::Vector) << qint32(0);
    wrongTag.end(DaysOfWeekTag::kTypeCode);
    try {
        wrongTag.loadObject();
        ADD_FAILURE() << "the load succeeded";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("Tag mismatch"), std::string::npos) << error.what();
    }
}
