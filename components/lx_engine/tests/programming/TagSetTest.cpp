// Tag sets: the stored form of every kind in both streams, the older forms
// at each version gate (valueB in old units, valueC, flagD and the day-night
// rule), the current bytes, clones and damaged input.

#include "components/lx_engine/programming/CustomTagSet.h"
#include "components/lx_engine/programming/DayNightTagSet.h"
#include "components/lx_engine/programming/EmergencyTagSet.h"
#include "components/lx_engine/programming/HardwareInputTagSet.h"
#include "components/lx_engine/programming/OccupancyTagSet.h"
#include "components/lx_engine/programming/OpenPeriod.h"
#include "components/lx_engine/programming/OpeningTimesTagSet.h"
#include "components/lx_engine/programming/RKavelOutputTagSet.h"
#include "components/lx_engine/programming/RotaryDialTagSet.h"
#include "components/lx_engine/programming/SeasonTagSet.h"
#include "components/lx_engine/programming/TagSet.h"
#include "components/lx_engine/programming/TwentyFourHourRhythmTagSet.h"
#include "components/lx_engine/programming/TypeOfDayTagSet.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Every base field away from every kind's default.
void fill(TagSet &set)
{
    set.setIdentity(UserObjectId(12, QStringLiteral("Hall")));
    set.setFlagA(false);
    set.setValueA(-7);
    set.setValueB(123456);
    set.setModeA(200);
    set.setValueC(99);
    set.setFlagB(false);
    set.setFlagC(true);
    set.setFlagD(true);
    set.setEntries({3, -1, 0x7FFFFFFF});
}

void expectSameBase(const TagSet &loaded, const TagSet &source)
{
    EXPECT_EQ(loaded.typeId(), source.typeId());
    EXPECT_EQ(loaded.identity(), source.identity());
    EXPECT_EQ(loaded.flagA(), source.flagA());
    EXPECT_EQ(loaded.valueA(), source.valueA());
    EXPECT_EQ(loaded.valueB(), source.valueB());
    EXPECT_EQ(loaded.modeA(), source.modeA());
    EXPECT_EQ(loaded.valueC(), source.valueC());
    EXPECT_EQ(loaded.flagB(), source.flagB());
    EXPECT_EQ(loaded.flagC(), source.flagC());
    EXPECT_EQ(loaded.flagD(), source.flagD());
    EXPECT_EQ(loaded.entries(), source.entries());
}

// The kind's own field, compared through the most derived class.
void expectSameKindField(const TagSet &loaded, const TagSet &source)
{
    if (const auto *s = dynamic_cast<const OccupancyTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const OccupancyTagSet &>(loaded).occupancyFlag(), s->occupancyFlag());
    if (const auto *s = dynamic_cast<const TypeOfDayTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const TypeOfDayTagSet &>(loaded).timeOfDay(), s->timeOfDay());
    if (const auto *s = dynamic_cast<const SeasonTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const SeasonTagSet &>(loaded).timeOfDay(), s->timeOfDay());
    if (const auto *s = dynamic_cast<const OpeningTimesTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const OpeningTimesTagSet &>(loaded).periods(), s->periods());
    if (const auto *s = dynamic_cast<const EmergencyTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const EmergencyTagSet &>(loaded).emergencyValue(), s->emergencyValue());
    if (const auto *s = dynamic_cast<const RKavelOutputTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const RKavelOutputTagSet &>(loaded).outputValue(), s->outputValue());
    if (const auto *s = dynamic_cast<const CustomTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const CustomTagSet &>(loaded).customText(), s->customText());
    if (const auto *s = dynamic_cast<const HardwareInputTagSet *>(&source))
        EXPECT_EQ(dynamic_cast<const HardwareInputTagSet &>(loaded).reservedValue(), s->reservedValue());
}

// One of every kind, filled.
std::vector<std::unique_ptr<TagSet>> everyKind()
{
    std::vector<std::unique_ptr<TagSet>> sets;
    sets.push_back(std::make_unique<TagSet>());
    auto occupancy = std::make_unique<OccupancyTagSet>();
    occupancy->setOccupancyFlag(false);
    sets.push_back(std::move(occupancy));
    sets.push_back(std::make_unique<DayNightTagSet>());
    sets.push_back(std::make_unique<TwentyFourHourRhythmTagSet>());
    auto typeOfDay = std::make_unique<TypeOfDayTagSet>();
    typeOfDay->setTimeOfDay(QTime(6, 30, 15, 250));
    sets.push_back(std::move(typeOfDay));
    auto opening = std::make_unique<OpeningTimesTagSet>();
    opening->setPeriods({OpenPeriod(1, QTime(9, 0), 1, QTime(17, 30), 4), OpenPeriod(),
                         OpenPeriod(200, QTime(23, 59, 59, 999), 6, QTime(0, 0), -9)});
    sets.push_back(std::move(opening));
    auto emergency = std::make_unique<EmergencyTagSet>();
    emergency->setEmergencyValue(-300);
    sets.push_back(std::move(emergency));
    auto season = std::make_unique<SeasonTagSet>();
    season->setTimeOfDay(QTime());
    sets.push_back(std::move(season));
    sets.push_back(std::make_unique<RotaryDialTagSet>());
    sets.push_back(std::make_unique<HardwareInputTagSet>());
    auto rKavel = std::make_unique<RKavelOutputTagSet>();
    rKavel->setOutputValue(250);
    sets.push_back(std::move(rKavel));
    auto custom = std::make_unique<CustomTagSet>();
    custom->setCustomText(QStringLiteral("Ünïcode \"quoted\"\nline"));
    sets.push_back(std::move(custom));
    for (auto &set : sets)
        fill(*set);
    return sets;
}

// The base fields as the current form stores them.
void writeBase(LegacyStreamBuilder &b, qint32 valueB, bool withValueC, bool withFlagD, bool flagD = false)
{
    b.begin(UserObjectId::kRecordTag) << quint32(5) << QStringLiteral("Set");
    b.end(UserObjectId::kRecordTag) << false << qint32(11) << valueB << qint8(3);
    if (withValueC)
        b << qint32(77);
    b << false << true;
    b.begin(StreamCode::Vector) << quint32(2) << qint32(8) << qint32(-8);
    b.end(StreamCode::Vector);
    if (withFlagD)
        b << flagD;
}

QByteArray currentForm(const Archive::ObjectBase &object)
{
    LegacyStreamBuilder written(Archive::kCurrentFormatVersion);
    written.with([&](OutStream &out) { ArchiveRoundTrip::writeObject(out, object); });
    return written.content();
}

} // namespace

TEST(TagSet, EveryKindRoundTripsInBothStreams)
{
    for (const auto &set : everyKind()) {
        SCOPED_TRACE(set->typeId());
        {
            SCOPED_TRACE("binary");
            auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*set));
            const auto *loadedSet = dynamic_cast<const TagSet *>(loaded.get());
            ASSERT_NE(loadedSet, nullptr);
            expectSameBase(*loadedSet, *set);
            expectSameKindField(*loadedSet, *set);
        }
        {
            SCOPED_TRACE("text");
            QTemporaryDir folder;
            const QString path = folder.filePath(QStringLiteral("set.txt"));
            ArchiveRoundTrip::storeText(*set, path);
            auto loaded = ArchiveRoundTrip::restoreText(path);
            const auto *loadedSet = dynamic_cast<const TagSet *>(loaded.get());
            ASSERT_NE(loadedSet, nullptr);
            expectSameBase(*loadedSet, *set);
            expectSameKindField(*loadedSet, *set);
        }
    }
}

// Every kind, the base and the hardware-input set included, clones into its
// own class with every field and no object id.
TEST(TagSet, CloneCopiesEveryKind)
{
    for (const auto &set : everyKind()) {
        SCOPED_TRACE(set->typeId());
        set->setObjectId(40);
        std::unique_ptr<Archive::ObjectBase> copy = set->clone();
        const auto *copied = dynamic_cast<const TagSet *>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(typeid(*copied), typeid(*set));
        EXPECT_EQ(copied->objectId(), Archive::kNoObject);
        expectSameBase(*copied, *set);
        expectSameKindField(*copied, *set);
        EXPECT_EQ(copied->kind(), set->kind());
    }
}

TEST(TagSet, CurrentFormGoldenBytes)
{
    OpeningTimesTagSet set;
    set.setIdentity(UserObjectId(5, QStringLiteral("Set")));
    set.setFlagA(false);
    set.setValueA(11);
    set.setValueB(300);
    set.setModeA(3);
    set.setValueC(77);
    set.setFlagB(false);
    set.setFlagC(true);
    set.setEntries({8, -8});
    set.setFlagD(true);
    set.setPeriods({OpenPeriod(250, QTime(8, 0), 2, QTime(18, 0), 6)});

    LegacyStreamBuilder built(Archive::kCurrentFormatVersion);
    built.begin(OpeningTimesTagSet::kTypeCode);
    writeBase(built, 300, true, true, true);
    built.begin(StreamCode::Vector) << quint32(1);
    built.begin(OpenPeriod::kRecordTag) << qint8(-6) << QTime(8, 0) << qint8(2) << QTime(18, 0) << qint32(6);
    built.end(OpenPeriod::kRecordTag);
    built.end(StreamCode::Vector);
    built.end(OpeningTimesTagSet::kTypeCode);
    EXPECT_EQ(currentForm(set), built.content());

    // The hardware-input set saves into the form it loads from: base and int32.
    LegacyStreamBuilder hardware(Archive::kCurrentFormatVersion);
    hardware.begin(HardwareInputTagSet::kTypeCode);
    writeBase(hardware, 300, true, true, true);
    hardware << qint32(-4);
    hardware.end(HardwareInputTagSet::kTypeCode);
    const QByteArray hardwareBytes = hardware.content();
    LegacyStreamBuilder again(Archive::kCurrentFormatVersion);
    again.raw(hardwareBytes);
    auto loaded = again.loadObjectAs<HardwareInputTagSet>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->reservedValue(), -4);
    EXPECT_EQ(currentForm(*loaded), hardwareBytes);
}

// Both edges of every gate, in one table: valueB in hundred-fold units
// before 434, valueC from 361, flagD from 735, the day-night flagD before 736.
TEST(TagSet, OlderStoredForms)
{
    constexpr qint32 kMax = std::numeric_limits<qint32>::max();
    constexpr qint32 kMin = std::numeric_limits<qint32>::min();
    struct Row
    {
        const char *name;
        quint16 version;
        int code;
        qint32 storedValueB;
        bool storedFlagD;
        qint32 expectedValueB;
        qint32 expectedValueC;
        bool expectedFlagD;
    };
    const Row rows[] = {
        {"valueB 433", 433, TagSet::kTypeCode, 300, false, 30000, 77, false},
        {"valueB 434", 434, TagSet::kTypeCode, 300, false, 300, 77, false},
        {"valueB 433 negative", 433, TagSet::kTypeCode, -3, false, -300, 77, false},
        // Hostile: the old-unit multiplication saturates instead of overflowing.
        {"valueB 433 too large", 433, TagSet::kTypeCode, 30000000, false, kMax, 77, false},
        {"valueB 433 too small", 433, TagSet::kTypeCode, kMin, false, kMin, 77, false},
        {"valueC 360", 360, TagSet::kTypeCode, 3, false, 300, 0, false},
        {"valueC 361", 361, TagSet::kTypeCode, 3, false, 300, 77, false},
        {"flagD 734", 734, TagSet::kTypeCode, 300, false, 300, 77, false},
        {"flagD 735", 735, TagSet::kTypeCode, 300, true, 300, 77, true},
        {"day-night 734", 734, DayNightTagSet::kTypeCode, 300, false, 300, 77, true},
        {"day-night 735 stores false", 735, DayNightTagSet::kTypeCode, 300, false, 300, 77, true},
        {"day-night 736 stores false", 736, DayNightTagSet::kTypeCode, 300, false, 300, 77, false},
        {"day-night 736 stores true", 736, DayNightTagSet::kTypeCode, 300, true, 300, 77, true},
        {"occupancy 734 keeps its default", 734, OccupancyTagSet::kTypeCode, 300, false, 300, 77, false},
        {"rotary 733", 433, RotaryDialTagSet::kTypeCode, 1, false, 100, 77, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(row.code);
        writeBase(old, row.storedValueB, row.version >= TagSet::kValueCSince, row.version >= TagSet::kFlagDSince,
                  row.storedFlagD);
        if (row.code == OccupancyTagSet::kTypeCode)
            old << false;
        old.end(row.code);
        std::unique_ptr<Archive::ObjectBase> object = old.loadObject();
        const auto *set = dynamic_cast<const TagSet *>(object.get());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->typeId(), row.code);
        EXPECT_EQ(set->identity(), UserObjectId(5, QStringLiteral("Set")));
        EXPECT_FALSE(set->flagA());
        EXPECT_EQ(set->valueA(), 11);
        EXPECT_EQ(set->valueB(), row.expectedValueB);
        EXPECT_EQ(set->modeA(), 3);
        EXPECT_EQ(set->valueC(), row.expectedValueC);
        EXPECT_FALSE(set->flagB());
        EXPECT_TRUE(set->flagC());
        EXPECT_EQ(set->entries(), (QList<qint32>{8, -8}));
        EXPECT_EQ(set->flagD(), row.expectedFlagD);
    }
}

TEST(TagSet, FactoryDefaultsOfTheEdgeCases)
{
    std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(OccupancyTagSet::kTypeCode);
    const auto *occupancy = dynamic_cast<const OccupancyTagSet *>(object.get());
    ASSERT_NE(occupancy, nullptr);
    EXPECT_EQ(occupancy->valueA(), 900);
    EXPECT_EQ(occupancy->valueB(), 200);
    EXPECT_FALSE(occupancy->firstTrait());

    // firstTrait follows the stored flagC where the kind reads it.
    OccupancyTagSet changed;
    changed.setFlagC(true);
    EXPECT_TRUE(changed.firstTrait());
    RKavelOutputTagSet rKavel;
    rKavel.setFlagC(true);
    EXPECT_FALSE(rKavel.firstTrait());
}

// Damaged counts fail the load before allocating: in the entries and in the
// open periods; a wrong element in place of a period fails on its tag.
TEST(TagSet, DamagedInputFailsTheLoad)
{
    LegacyStreamBuilder entries(Archive::kCurrentFormatVersion);
    entries.begin(TagSet::kTypeCode);
    entries.begin(UserObjectId::kRecordTag) << quint32(5) << QString();
    entries.end(UserObjectId::kRecordTag) << true << qint32(0) << qint32(0) << qint8(0) << qint32(0) << true << true;
    entries.begin(StreamCode::Vector) << quint32(0xFFFFFFF0u);
    entries.end(StreamCode::Vector) << false;
    entries.end(TagSet::kTypeCode);
    EXPECT_THROW(entries.loadObject(), std::runtime_error);

    LegacyStreamBuilder periods(Archive::kCurrentFormatVersion);
    periods.begin(OpeningTimesTagSet::kTypeCode);
    writeBase(periods, 0, true, true);
    periods.begin(StreamCode::Vector) << quint32(0x7FFFFFFFu);
    periods.end(StreamCode::Vector);
    periods.end(OpeningTimesTagSet::kTypeCode);
    EXPECT_THROW(periods.loadObject(), std::runtime_error);

    LegacyStreamBuilder wrongRecord(Archive::kCurrentFormatVersion);
    wrongRecord.begin(OpeningTimesTagSet::kTypeCode);
    writeBase(wrongRecord, 0, true, true);
    wrongRecord.begin(StreamCode::Vector) << quint32(1);
    wrongRecord.begin(UserObjectId::kRecordTag) << qint8(0) << QTime() << qint8(0) << QTime() << qint32(0);
    wrongRecord.end(UserObjectId::kRecordTag);
    wrongRecord.end(StreamCode::Vector);
    wrongRecord.end(OpeningTimesTagSet::kTypeCode);
    EXPECT_THROW(wrongRecord.loadObject(), std::runtime_error);
}
