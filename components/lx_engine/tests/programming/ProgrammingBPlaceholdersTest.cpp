// The placeholders of the scheduling, tagging and further programming
// classes: each code is registered under its name and made as its own class
// (or refused when abstract or a value record), the stored forms are refused
// until the classes are built, and the factory defaults that are easy to get
// wrong hold. The legacy playlist's abstract play action base stays refused by
// the registry.

#include "components/lx_engine/programming/AbLoopRegion.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/AnnualEventTag.h"
#include "components/lx_engine/programming/AstroOrActualTimeTag.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/ComplexScheduleTag.h"
#include "components/lx_engine/programming/CustomTagSet.h"
#include "components/lx_engine/programming/DaliElEntry.h"
#include "components/lx_engine/programming/DayNightTagSet.h"
#include "components/lx_engine/programming/DaysOfWeekTag.h"
#include "components/lx_engine/programming/EmergencyTagSet.h"
#include "components/lx_engine/programming/GroupSpaceContent.h"
#include "components/lx_engine/programming/HardwareInputTagSet.h"
#include "components/lx_engine/programming/OccupancyTagSet.h"
#include "components/lx_engine/programming/OpenPeriod.h"
#include "components/lx_engine/programming/OpeningTimesTagSet.h"
#include "components/lx_engine/programming/OrvelSchedulingEvent.h"
#include "components/lx_engine/programming/RKavelOutputTagSet.h"
#include "components/lx_engine/programming/RotaryDialTagSet.h"
#include "components/lx_engine/programming/SchedulingDateRange.h"
#include "components/lx_engine/programming/SchedulingEvent.h"
#include "components/lx_engine/programming/SchedulingExtent.h"
#include "components/lx_engine/programming/SchedulingRecurrenceRule.h"
#include "components/lx_engine/programming/SeasonTagSet.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/Tag.h"
#include "components/lx_engine/programming/TagSet.h"
#include "components/lx_engine/programming/TwentyFourHourRhythmTagSet.h"
#include "components/lx_engine/programming/TypeOfDayTagSet.h"
#include "components/lx_engine/programming/Waypoint.h"
#include "components/lx_engine/programming/WaypointSection.h"
#include "components/lx_engine/programming/YivDelayPlayAction.h"
#include "components/lx_engine/programming/YivIntensityPlayAction.h"
#include "components/lx_engine/programming/YivJumpPlayAction.h"
#include "components/lx_engine/programming/YivMediaPlayAction.h"
#include "components/lx_engine/programming/YivMediaReference.h"
#include "components/lx_engine/programming/YivMediaResource.h"
#include "components/lx_engine/programming/YivOverrideProperties.h"
#include "components/lx_engine/programming/YivPanorama.h"
#include "components/lx_engine/programming/YivPanoramaContentInstance.h"
#include "components/lx_engine/programming/YivPlaylist.h"
#include "components/lx_engine/programming/YivPlaylistDirectory.h"
#include "components/lx_engine/programming/YivTimelinePlayAction.h"
#include "components/lx_engine/programming/YivTriggerPlayAction.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Runs `action` on a fresh, empty binary stream of each direction.
void withInStream(const std::function<void(InStream &)> &action)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream stream;
    stream.setDevice(&buffer);
    action(stream);
}

void withOutStream(const std::function<void(OutStream &)> &action)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    action(stream);
}

// The message of the runtime error `action` throws, or a note that it threw
// none.
std::string refusalOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no exception";
}

std::string expectedRefusal(const char *name, int code)
{
    return "Objects of type " + std::string(name) + " (" + std::to_string(code) +
           ") cannot be read or written by this version";
}

struct ArchiveRow
{
    int code = 0;
    const char *name = nullptr;
    // Null for an abstract base.
    std::function<bool(const Archive::ObjectBase &)> isOwnClass;
};

template <class T>
ArchiveRow archiveRow(int code, const char *name)
{
    EXPECT_EQ(T::kTypeCode, code) << name;
    return {code, name, [](const Archive::ObjectBase &object) { return typeid(object) == typeid(T); }};
}

std::vector<ArchiveRow> archiveRows()
{
    return {
        {356, "Yiv", nullptr},
    };
}

TEST(ProgrammingBPlaceholders, ArchiveClassesAreMadeAsThemselvesAndRefuseTheirStoredForm)
{
    for (const ArchiveRow &row : archiveRows()) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        if (!row.isOwnClass) {
            EXPECT_EQ(refusalOf([&] { (void)Archive::makeObject(row.code); }),
                      "Trying to make an abstract object, id " + std::to_string(row.code));
            continue;
        }
        std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        ASSERT_TRUE(object);
        EXPECT_TRUE(row.isOwnClass(*object));
        EXPECT_EQ(object->typeId(), row.code);
        EXPECT_EQ(object->objectId(), Archive::kNoObject);

        const std::string refusal = expectedRefusal(row.name, row.code);
        withOutStream([&](OutStream &stream) { EXPECT_EQ(refusalOf([&] { object->save(stream); }), refusal); });
        withInStream([&](InStream &stream) { EXPECT_EQ(refusalOf([&] { object->load(stream); }), refusal); });

        object->setObjectId(12);
        std::unique_ptr<Archive::ObjectBase> copy = object->clone();
        ASSERT_TRUE(copy);
        EXPECT_TRUE(row.isOwnClass(*copy));
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    }
}

// Every tag-set kind starts from the base fields with its own differing
// defaults and answers the kind and trait queries of its kind; firstTrait
// reads flagC where the kind says so.
TEST(ProgrammingBPlaceholders, TagSetKindsHaveTheirDefaultsAndQueries)
{
    struct Row
    {
        int code;
        quint8 kind;
        qint32 valueA, valueB;
        quint8 modeA;
        bool flagB, flagC, flagD;
        bool traits[4];
    };
    const Row rows[] = {
        {444, 255, 0, 0, 0, true, true, false, {true, true, true, false}},
        {501, 0, 900, 200, 0, true, false, false, {false, true, true, false}},
        {458, 1, 0, 30000, 0, true, true, true, {true, true, true, false}},
        {463, 2, 0, 30000, 1, true, false, false, {true, false, true, false}},
        {506, 3, 0, 30000, 0, true, true, false, {true, false, true, false}},
        {512, 4, 0, 30000, 0, true, true, false, {true, true, true, false}},
        {462, 5, 0, 100, 2, true, false, false, {false, true, false, false}},
        {508, 6, 0, 30000, 0, true, true, false, {true, false, true, false}},
        {503, 8, 0, 100, 0, false, false, false, {false, true, false, true}},
        {519, 9, 0, 0, 0, true, true, false, {true, true, true, false}},
        // flagC is false here, but the first trait is a constant false too.
        {656, 10, 0, 30000, 0, false, false, false, {false, true, true, false}},
        {457, 254, 0, 0, 0, true, true, false, {true, true, true, false}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        const auto *set = dynamic_cast<const TagSet *>(object.get());
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->kind(), row.kind);
        EXPECT_TRUE(set->flagA());
        EXPECT_EQ(set->valueA(), row.valueA);
        EXPECT_EQ(set->valueB(), row.valueB);
        EXPECT_EQ(set->modeA(), row.modeA);
        EXPECT_EQ(set->valueC(), 0);
        EXPECT_EQ(set->flagB(), row.flagB);
        EXPECT_EQ(set->flagC(), row.flagC);
        EXPECT_EQ(set->flagD(), row.flagD);
        EXPECT_TRUE(set->entries().isEmpty());
        EXPECT_EQ(set->firstTrait(), row.traits[0]);
        EXPECT_EQ(set->secondTrait(), row.traits[1]);
        EXPECT_EQ(set->thirdTrait(), row.traits[2]);
        EXPECT_EQ(set->fourthTrait(), row.traits[3]);
    }
    EXPECT_TRUE(OccupancyTagSet().occupancyFlag());
    EXPECT_EQ(EmergencyTagSet().emergencyValue(), 5);
    EXPECT_EQ(RKavelOutputTagSet().outputValue(), 16);
    EXPECT_EQ(TypeOfDayTagSet().timeOfDay(), QTime(0, 0));
    EXPECT_EQ(SeasonTagSet().timeOfDay(), QTime(0, 0));
    EXPECT_TRUE(OpeningTimesTagSet().periods().isEmpty());
    EXPECT_TRUE(CustomTagSet().customText().isEmpty());
}

TEST(ProgrammingBPlaceholders, TagDefaults)
{
    const AstroOrActualTimeTag astro;
    EXPECT_EQ(astro.event(), 2); // Fixed time
    EXPECT_EQ(astro.autoScheduleValue(), -1);
    EXPECT_EQ(AnnualEventTag().autoScheduleValue(), -1);
    EXPECT_EQ(DaysOfWeekTag().days(), 0);
    EXPECT_TRUE(ComplexScheduleTag().scheduleEntries().isEmpty());

    const OpenPeriod period;
    EXPECT_EQ(period.value(), -1);
    EXPECT_FALSE(period.startTime().isValid());
    EXPECT_FALSE(period.endTime().isValid());
}

TEST(ProgrammingBPlaceholders, LegacyYivDefaults)
{
    const Yiv::OverrideProperties overrides;
    EXPECT_EQ(overrides.byteA(), 3);
    EXPECT_EQ(overrides.byteB(), 4);
    EXPECT_EQ(overrides.byteC(), 10);
    EXPECT_EQ(overrides.valueA(), 15);
    EXPECT_EQ(overrides.valueB(), 18);
    EXPECT_TRUE(overrides.flagA());
    EXPECT_EQ(overrides.valueC(), -1);
    EXPECT_EQ(overrides.colour(), 0xFF000000u);
    EXPECT_EQ(overrides.byteD(), 0);

    const Yiv::MediaResource resource;
    EXPECT_EQ(resource.reference(), (Yiv::MediaReference{}));
    EXPECT_EQ(resource.reference().a(), -1);
    EXPECT_EQ(resource.reference().b(), -1);
    EXPECT_EQ(resource.reference().c(), -1);
    EXPECT_EQ(resource.valueA(), -1);
    EXPECT_EQ(resource.valueB(), 254);

    const Yiv::Panorama panorama;
    EXPECT_EQ(panorama.size(), QSize(1920, 1080));
    EXPECT_EQ(panorama.valueA(), -1);
    EXPECT_TRUE(panorama.flagA());
    EXPECT_EQ(panorama.colour(), 0xFFA0A0A4u);
    EXPECT_EQ(panorama.valueB(), 24);
    EXPECT_EQ(panorama.valueC(), 4);

    const Yiv::PanoramaContentInstance instance;
    EXPECT_EQ(instance.idA(), -1);
    EXPECT_EQ(instance.idD(), -1);
    EXPECT_EQ(instance.modeA(), 254);
    EXPECT_FALSE(instance.flagA());

    const Yiv::Playlist playlist;
    EXPECT_EQ(playlist.valueA(), -1);
    EXPECT_EQ(playlist.period(), 2000u);
    EXPECT_EQ(playlist.valueE(), -1);
    EXPECT_EQ(playlist.colour(), 0xFF000000u);
    EXPECT_TRUE(playlist.actions().empty());

    EXPECT_EQ(Yiv::JumpPlayAction().target(), 0x7FFFFFFFu);
    EXPECT_EQ(Yiv::MediaPlayAction().mediaId(), -1);
    EXPECT_EQ(Yiv::TriggerPlayAction().triggerId(), -1);
    EXPECT_EQ(Yiv::TimelinePlayAction().timelineId(), -1);
    EXPECT_EQ(Yiv::IntensityPlayAction().intensity(), 100);
}

TEST(ProgrammingBPlaceholders, PlayActionKinds)
{
    const struct
    {
        int code;
        quint8 kind;
        bool flag;
    } rows[] = {{358, 0, false}, {359, 1, false}, {357, 2, true}, {360, 3, true}, {361, 4, true}, {362, 5, true}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        const auto *action = dynamic_cast<const Yiv::PlayAction *>(object.get());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->actionKind(), row.kind);
        EXPECT_EQ(action->kindFlag(), row.flag);
    }
}

TEST(ProgrammingBPlaceholders, ProgrammingContentDefaults)
{
    const Space space;
    EXPECT_EQ(space.location().spaceId(), SpaceLocation::kNoSpace);
    EXPECT_EQ(space.pixelMatrix(), -1);
    EXPECT_EQ(space.colour(), 0u);

    const Adjustment adjustment;
    EXPECT_EQ(adjustment.controller(), -1);
    EXPECT_EQ(adjustment.redGain(), 1.0f);
    EXPECT_EQ(adjustment.intensityGain(), 1.0f);
    EXPECT_FALSE(adjustment.rotationInverted());

    const BackgroundElement background;
    EXPECT_EQ(background.scale(), 1.0);
    EXPECT_TRUE(background.crop().isNull());
    EXPECT_EQ(background.fitMode(), 0);

    EXPECT_EQ(AbLoopRegion().start(), 0x7FFFFFFFu);
    EXPECT_EQ(AbLoopRegion().end(), 0x7FFFFFFFu);
    EXPECT_EQ(WaypointSection().start(), 0x7FFFFFFFu);
    EXPECT_EQ(WaypointSection().end(), 0x7FFFFFFFu);
    EXPECT_TRUE(WaypointSection().waypoints().empty());
    EXPECT_EQ(Waypoint().type(), -1);
    EXPECT_EQ(Waypoint().offset(), 0);
    EXPECT_EQ(GroupSpaceContent().spaceNumber(), -1);
    EXPECT_EQ(GroupSpaceContent().pixelMatrixNumber(), -1);
    EXPECT_EQ(DaliElEntry().value(), 0);
    EXPECT_FALSE(DaliElEntry().flag());
}

TEST(ProgrammingBPlaceholders, SchedulingEventDefaults)
{
    const Orvel::SchedulingEvent event;
    EXPECT_EQ(event.auxValue(), -1);
    EXPECT_EQ(event.auxValue2(), -1);
    EXPECT_EQ(event.rule().type(), Scheduling::RecurrenceType::Once);
    EXPECT_EQ(event.rule().frequency(), 1);
    EXPECT_EQ(event.end().kind(), Scheduling::RecurrenceEndKind::Never);
    EXPECT_EQ(event.end().count(), -1);
    EXPECT_EQ(event.extent().getEndType(), Scheduling::EventEndType::None);
    EXPECT_FALSE(event.extent().date().isValid());
    EXPECT_FALSE(event.extent().startIsAstronomical());
    EXPECT_EQ(event.extent().startAstronomicalTime(), (Scheduling::AstronomicalTime{6, 0}));
    EXPECT_TRUE(event.dateRanges().empty());
    EXPECT_TRUE(event.dateExtents().empty());

    const Scheduling::DateRange range;
    EXPECT_FALSE(range.first().isValid());
    EXPECT_FALSE(range.last().isValid());
}

TEST(ProgrammingBPlaceholders, DateRangesOrderByFirstThenLast)
{
    const QDate may1(2024, 5, 1);
    const QDate may2(2024, 5, 2);
    EXPECT_TRUE(Scheduling::DateRange(may1, may2) < Scheduling::DateRange(may2, may1));
    EXPECT_TRUE(Scheduling::DateRange(may1, may1) < Scheduling::DateRange(may1, may2));
    EXPECT_FALSE(Scheduling::DateRange(may1, may2) < Scheduling::DateRange(may1, may2));
}

// A scheduling event deleted through its series part (the second base) is
// destroyed whole: the most derived destructor runs.
TEST(ProgrammingBPlaceholders, EventDeletedThroughItsSeriesPartIsDestroyedWhole)
{
    static int s_destroyed = 0;
    class CountedEvent : public Orvel::SchedulingEvent
    {
    public:
        ~CountedEvent() override { ++s_destroyed; }
    };
    s_destroyed = 0;
    std::unique_ptr<Scheduling::EventSeries> series = std::make_unique<CountedEvent>();
    series.reset();
    EXPECT_EQ(s_destroyed, 1);
}

TEST(ProgrammingBPlaceholders, CloneKeepsTheFieldsOfTheMostDerivedClass)
{
    Orvel::SchedulingEvent event;
    event.setObjectId(12);
    std::unique_ptr<Archive::ObjectBase> copy = event.clone();
    const auto *copied = dynamic_cast<const Orvel::SchedulingEvent *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->objectId(), Archive::kNoObject);
    EXPECT_EQ(copied->auxValue2(), event.auxValue2());
    EXPECT_EQ(copied->extent(), event.extent());
    EXPECT_EQ(copied->rule(), event.rule());
    EXPECT_EQ(event.objectId(), 12);

    OccupancyTagSet set;
    std::unique_ptr<Archive::ObjectBase> setCopy = set.clone();
    const auto *copiedSet = dynamic_cast<const OccupancyTagSet *>(setCopy.get());
    ASSERT_NE(copiedSet, nullptr);
    EXPECT_EQ(copiedSet->valueA(), 900);
    EXPECT_EQ(copiedSet->firstTrait(), false);

    const Yiv::Panorama panorama;
    std::unique_ptr<Archive::ObjectBase> panoramaCopy = panorama.clone();
    const auto *copiedPanorama = dynamic_cast<const Yiv::Panorama *>(panoramaCopy.get());
    ASSERT_NE(copiedPanorama, nullptr);
    EXPECT_EQ(copiedPanorama->size(), panorama.size());
    EXPECT_EQ(copiedPanorama->colour(), panorama.colour());
}

// The playlist directory is a working ArchiveDirectory: made from its code,
// kept in array 0, and its two maps survive a binary save and load.
TEST(ProgrammingBPlaceholders, PlaylistDirectory)
{
    class FilledDirectory : public Yiv::PlaylistDirectory
    {
    public:
        void add(decimal number, Archive::ObjectId id)
        {
            m_numberToObject[number] = id;
            m_objectToNumber[id] = number;
        }
    };

    EXPECT_EQ(Yiv::Playlist::kArrayId, 5u);
    EXPECT_EQ(Yiv::PlaylistDirectory::kTypeCode, 404);
    EXPECT_EQ(Yiv::PlaylistDirectory::kArrayId, 0u);
    EXPECT_EQ(Archive::typeNameOf(404), QStringLiteral("Yiv"));
    std::unique_ptr<Archive::ObjectBase> made = Archive::makeObject(404);
    ASSERT_NE(dynamic_cast<Yiv::PlaylistDirectory *>(made.get()), nullptr);
    EXPECT_EQ(made->typeId(), 404);

    FilledDirectory directory;
    directory.add(1.0, 4);
    directory.add(2.5, 9);
    std::unique_ptr<Archive::ObjectBase> restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(directory));
    const auto *loaded = dynamic_cast<const Yiv::PlaylistDirectory *>(restored.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->numberToObject(), directory.numberToObject());
    EXPECT_EQ(loaded->objectToNumber(), directory.objectToNumber());
}

} // namespace
