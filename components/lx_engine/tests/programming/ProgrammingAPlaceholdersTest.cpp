// Registration, factory defaults and refused stored forms of the placeholder
// classes and records of programming content, project settings and view state.

#include "components/lx_engine/programming/Cue.h"
#include "components/lx_engine/programming/DaliEl.h"
#include "components/lx_engine/programming/DaliTestSchedule.h"
#include "components/lx_engine/programming/DaylightSavingRule.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/GeoCoord.h"
#include "components/lx_engine/programming/IoMManagerState.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LayoutProperties.h"
#include "components/lx_engine/programming/NewInterfaceData.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/PixelMatrixContentEntry.h"
#include "components/lx_engine/programming/Pixture.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/PlanTransformData.h"
#include "components/lx_engine/programming/SerialString.h"
#include "components/lx_engine/programming/SourceCodeEditorData.h"
#include "components/lx_engine/programming/TestSchedule.h"
#include "components/lx_engine/programming/TimelineFragment.h"
#include "components/lx_engine/programming/TimelineOptions.h"
#include "components/lx_engine/programming/TimelineTransformData.h"
#include "components/lx_engine/programming/TriggerAction.h"
#include "components/lx_engine/programming/TriggerCondition.h"
#include "components/lx_engine/programming/TriggerScript.h"
#include "components/lx_engine/programming/UserInterfaceState.h"
#include "components/lx_engine/programming/YivPanoramaViewState.h"
#include "components/lx_engine/programming/YivProjectViewState.h"
#include "components/lx_engine/programming/YivScheduleViewState.h"
#include "components/lx_engine/programming/YivUser.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

struct Row
{
    int code;
    const char *name;
    bool isArchiveClass;
    // What the refusal names: the type whose load and save run.
    int refusalCode;
    const char *refusalName;
    std::function<void(InStream &)> load;
    std::function<void(OutStream &)> save;
};

template <class T>
Row archiveRow(const char *name)
{
    return {T::kTypeCode, name, true, T::kTypeCode, name,
            [](InStream &stream) { T().load(stream); }, [](OutStream &stream) { T().save(stream); }};
}

template <class T>
Row recordRow(const char *name, int code = T::kRecordTag, const char *refusalName = nullptr)
{
    return {code, name, false, T::kRecordTag, refusalName ? refusalName : name,
            [](InStream &stream) { T().load(stream); }, [](OutStream &stream) { T().save(stream); }};
}

std::string messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return error.what();
    }
    return "(no exception)";
}

// The stored bytes of a small element, so that a load that wrongly reads
// would find data rather than fail on an empty stream by accident.
QByteArray someBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(780);
    stream.setDevice(&buffer);
    stream << qint32(7) << qint32(8) << qint32(9);
    stream.setDevice(nullptr);
    return bytes;
}

const std::vector<Row> &rows()
{
    static const std::vector<Row> table{
        recordRow<GeoCoord>("GeoCoord"),
        recordRow<DaylightSavingRule>("DaylightSavingRule"),
    };
    return table;
}

} // namespace

TEST(ProgrammingAPlaceholders, RegisteredMadeAndRefused)
{
    const QByteArray bytes = someBytes();
    for (const Row &row : rows()) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(Archive::typeNameOf(row.code).toStdString(), row.name);

        if (row.isArchiveClass) {
            const std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->typeId(), row.code);
        } else {
            // Value records have no factory: the registry refuses to make one.
            EXPECT_EQ(messageOf([&] { Archive::makeObject(row.code); }),
                      "Trying to make an abstract object, id " + std::to_string(row.code));
        }

        const std::string refusal = "Objects of type " + std::string(row.refusalName) + " ("
                                    + std::to_string(row.refusalCode) + ") cannot be read or written by this version";
        QByteArray written;
        QBuffer out(&written);
        out.open(QIODevice::WriteOnly);
        BinaryOutStream outStream(780);
        outStream.setDevice(&out);
        EXPECT_EQ(messageOf([&] { row.save(outStream); }), refusal);
        outStream.setDevice(nullptr);
        EXPECT_TRUE(written.isEmpty()); // nothing half-written

        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        BinaryInStream inStream;
        inStream.setDevice(&in);
        EXPECT_EQ(messageOf([&] { row.load(inStream); }), refusal);
        EXPECT_EQ(in.pos(), 0); // nothing consumed
        inStream.setDevice(nullptr);
    }
}

TEST(ProgrammingAPlaceholders, CodesBetweenTheBlocksStayUnknown)
{
    // 217 lies in the gap after the first block of project codes.
    EXPECT_EQ(messageOf([] { Archive::makeObject(217); }), "Bad registry lookup, id 217");
}

TEST(ProgrammingAPlaceholders, CloneHasNoNumberAndEqualFields)
{
    for (const Row &row : rows()) {
        if (!row.isArchiveClass)
            continue;
        SCOPED_TRACE(row.code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        object->setObjectId(12);
        const std::unique_ptr<Archive::ObjectBase> copy = object->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(copy->typeId(), row.code);
        EXPECT_EQ(object->objectId(), 12u);
    }

    FixtureInstance instance;
    instance.setObjectId(12);
    const auto copy = instance.clone();
    const auto &cloned = dynamic_cast<const FixtureInstance &>(*copy);
    EXPECT_EQ(cloned.fixture(), instance.fixture());
    EXPECT_EQ(cloned.location(), instance.location());
    EXPECT_EQ(cloned.instanceValue(), instance.instanceValue());
    EXPECT_EQ(cloned.width(), instance.width());
}

TEST(ProgrammingAPlaceholders, UnusualFactoryDefaults)
{
    const FixtureInstance instance;
    EXPECT_EQ(instance.fixture(), -1);
    EXPECT_EQ(instance.location().spaceId(), SpaceLocation::kNoSpace);
    EXPECT_EQ(instance.width(), 10);
    EXPECT_EQ(instance.height(), 10);
    EXPECT_EQ(instance.instanceValue(), 0xFFFFFFFFu);

    const Layout layout;
    EXPECT_EQ(layout.space(), -1);
    EXPECT_EQ(layout.properties().size(), QSize(8000, 6000));
    EXPECT_EQ(layout.properties().backgroundColour(), 0xFFFFFFFFu);
    EXPECT_EQ(layout.properties().gridColour(), 0xFFA0A0A4u);
    EXPECT_TRUE(layout.properties().isGridVisible());
    EXPECT_EQ(layout.properties().gridSpacing(), QPoint(240, 240));

    const PixelMatrix matrix;
    EXPECT_EQ(matrix.size(), QSize(50, 50));
    EXPECT_EQ(matrix.gridSubdivisions(), 4);
    const PixelMatrixContentEntry entry;
    EXPECT_EQ(entry.fixture(), -1);
    EXPECT_EQ(entry.element(), -1);
    EXPECT_TRUE(entry.isStale());

    EXPECT_EQ(TriggerCondition().triggerNumber(), -1);
    EXPECT_EQ(TriggerCondition().data().type(), 23);
    EXPECT_EQ(TriggerAction().data().type(), 59);
    EXPECT_EQ(TriggerAction().data().controller(), -2);
    EXPECT_EQ(TriggerAction().data().target().type, RDKey::kNoType);

    EXPECT_EQ(Cue().number(), 2147483647);
    const TimelineOptions options;
    EXPECT_EQ(options.optionWord(), 200u);
    EXPECT_EQ(options.audioChannel(), 2);
    EXPECT_EQ(options.tempo(), 120);
    EXPECT_EQ(options.beatsPerBar(), 4);
    const TimelineFragment fragment;
    EXPECT_EQ(fragment.startTime(), 0x7FFFFFFF);
    EXPECT_EQ(fragment.frameArray(), -1);
    EXPECT_EQ(fragment.buildValue(), 30);
    EXPECT_EQ(Pixture().numberAndMaxIntensity(), 0xFF000000u);
    EXPECT_EQ(Pixture().fixtureModel(), -1);
    EXPECT_EQ(DaliEl().firstByte(), 255);

    // A pool of 100000 numbers, all free but 0.
    const NumberPool pool;
    ASSERT_EQ(pool.freeBits().size(), 100000u);
    EXPECT_FALSE(pool.freeBits().test(0));
    EXPECT_EQ(pool.freeBits().count(), 99999u);
    EXPECT_EQ(pool.takenCount(), 1);
    EXPECT_EQ(pool.searchHint(), 0);
    EXPECT_EQ(pool.size(), 100000);

    EXPECT_EQ(GeoCoord().hemisphere, 0xFF);
    EXPECT_EQ(GeoCoord().seconds, 0);
    EXPECT_EQ(static_cast<const DstRule &>(DaylightSavingRule()), DstRule());

    const DaliTestSchedule schedule; // 00:00, monthly, interval 1, week 1, weekday 0
    EXPECT_EQ(schedule.recurrence(), 2);
    EXPECT_EQ(schedule.interval(), 1);
    EXPECT_EQ(schedule.week(), 1);
    EXPECT_EQ(schedule.monthlyType(), 0);
    EXPECT_EQ(TestSchedule().timeOfDay(), QTime(0, 0));
    EXPECT_EQ(TestSchedule().rule(), Scheduling::RecurrenceRule());

    EXPECT_EQ(PlanTransformData().zoom(), 100u);
    EXPECT_EQ(TimelineTransformData().start(), 2147483647);
    EXPECT_EQ(TimelineTransformData().end(), 2147483647);
    EXPECT_EQ(SourceCodeEditorData().cursorPosition(), -1);
    EXPECT_EQ(SourceCodeEditorData().anchorPosition(), -1);
    EXPECT_EQ(UserInterfaceState().triggerTabs().currentTab, 0xFFFFFFFFu);
    EXPECT_EQ(IoMManagerState().currentTab(), 0xFFFFFFFFu);
    EXPECT_EQ(Yiv::PanoramaViewState().currentTab(), 0xFFFFFFFFu);

    const NewInterfaceData interfaceData;
    EXPECT_EQ(interfaceData.orientation(), 1);
    EXPECT_EQ(interfaceData.longSide(), 480);
    EXPECT_EQ(interfaceData.shortSide(), 272);
    ASSERT_EQ(interfaceData.pages().size(), 1u);
    EXPECT_EQ(interfaceData.pages().front(), NewInterfacePageData());

    EXPECT_EQ(Yiv::User().firstByte(), 255);
    EXPECT_EQ(Yiv::ProjectViewState().number(), 1);
    EXPECT_TRUE(Yiv::ProjectViewState().flag());
    EXPECT_EQ(Yiv::ScheduleViewState().location(), LocationData());
    EXPECT_FALSE(Yiv::ScheduleViewState().location().isLocationSet());
}
