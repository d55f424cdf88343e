#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/programming/RdmProjectProperties.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr quint32 kProject = RdmProjectProperties::kProjectKey;
using Entries = RdmProjectProperties::Entries;

void writeAbsentOptional(OutStream &out)
{
    out.beginElement(StreamCode::Optional, true);
    out << false;
    out.endElement(StreamCode::Optional);
}

} // namespace

TEST(RdmProjectProperties, EmptyMeansNoTestsAnywhere)
{
    const auto made = Archive::makeObject(RdmProjectProperties::kTypeCode);
    const auto *properties = dynamic_cast<const RdmProjectProperties *>(made.get());
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->typeId(), 654);
    EXPECT_TRUE(properties->entries().empty());
    EXPECT_FALSE(properties->testsEnabled(kProject));
    EXPECT_FALSE(properties->hasEntry(12));
    EXPECT_EQ(properties->schedule(kProject), std::nullopt);
}

// The entry operations as the RDM test commands use them.
TEST(RdmProjectProperties, EntriesFollowTheCommandSequences)
{
    RdmProjectProperties properties;

    // Project tests on; universe 12 has no entry and follows the project.
    properties.setSchedule(kProject, TestSchedule());
    EXPECT_TRUE(properties.testsEnabled(kProject));
    EXPECT_FALSE(properties.hasEntry(12));
    EXPECT_FALSE(properties.testsEnabled(12));

    // Universe 12 overridden with its own schedule, then tests turned off
    // there: the entry stays, without a schedule.
    properties.ensureEntry(12);
    EXPECT_TRUE(properties.hasEntry(12));
    EXPECT_FALSE(properties.testsEnabled(12));
    properties.setSchedule(12, TestSchedule());
    EXPECT_TRUE(properties.testsEnabled(12));
    const std::optional<TestSchedule> remembered = properties.schedule(12);
    EXPECT_TRUE(remembered.has_value());
    properties.removeEntry(12);
    properties.ensureEntry(12);
    EXPECT_TRUE(properties.hasEntry(12));
    EXPECT_FALSE(properties.testsEnabled(12));
    EXPECT_EQ(properties.schedule(12), std::nullopt);

    // ensureEntry leaves an existing schedule alone.
    properties.ensureEntry(kProject);
    EXPECT_TRUE(properties.testsEnabled(kProject));

    // Project tests off: the entry goes.
    properties.removeEntry(kProject);
    EXPECT_FALSE(properties.hasEntry(kProject));
    EXPECT_EQ(properties.entries(), (Entries{{12, std::nullopt}}));
}

TEST(RdmProjectProperties, RoundTripsBinaryTextAndClone)
{
    RdmProjectProperties properties;
    properties.setObjectId(21);
    properties.ensureEntry(kProject);
    properties.ensureEntry(12);

    const QByteArray bytes = ArchiveRoundTrip::store(properties);
    EXPECT_EQ(bytes.toHex(' ').toStdString(), "02 8e 00 08 00 00 00 02 "
                                              "00 00 00 0c 00 25 00 "
                                              "ff ff ff ff 00 25 00");
    const auto binary = ArchiveRoundTrip::restore(bytes);
    EXPECT_EQ(dynamic_cast<const RdmProjectProperties &>(*binary).entries(), properties.entries());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rdm.txt"));
    ArchiveRoundTrip::storeText(properties, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(dynamic_cast<const RdmProjectProperties &>(*text).entries(), properties.entries());

    properties.setSchedule(30, TestSchedule());
    const auto copy = properties.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    EXPECT_EQ(dynamic_cast<const RdmProjectProperties &>(*copy).entries(), properties.entries());
}

// Versions below 604 hold the project-wide optional alone; 604 on hold the
// map. Each row is built in its version's layout.
TEST(RdmProjectProperties, LoadsEveryStoredFormAtItsGate)
{
    struct Row
    {
        const char *name;
        quint16 version;
        std::function<void(OutStream &)> write;
        Entries expected;
    };
    const auto oldForm = [](OutStream &out) { writeAbsentOptional(out); };
    const auto mapForm = [](OutStream &out) {
        out.beginElement(StreamCode::Map, true);
        out << quint32(3);
        out << quint32(12);
        writeAbsentOptional(out);
        out << quint32(7);
        writeAbsentOptional(out);
        out << quint32(12); // a repeated key reuses its entry
        writeAbsentOptional(out);
        out.endElement(StreamCode::Map);
    };
    const auto emptyMap = [](OutStream &out) {
        out.beginElement(StreamCode::Map, true);
        out << quint32(0);
        out.endElement(StreamCode::Map);
    };
    const std::vector<Row> rows{
        {"oldest, tests off", 1, oldForm, {{kProject, std::nullopt}}},
        {"603, tests off", 603, oldForm, {{kProject, std::nullopt}}},
        {"604, keyed", 604, mapForm, {{7, std::nullopt}, {12, std::nullopt}}},
        {"604, empty", 604, emptyMap, {}},
        {"current, keyed", 780, mapForm, {{7, std::nullopt}, {12, std::nullopt}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(RdmProjectProperties::kTypeCode).with(row.write);
        old.end(RdmProjectProperties::kTypeCode);
        const auto loaded = old.loadObjectAs<RdmProjectProperties>();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->entries(), row.expected);
    }
}

// The map form replaces every entry; the old form adds the project entry
// only when there is none.
TEST(RdmProjectProperties, LoadOverExistingEntries)
{
    for (const quint16 version : {quint16(603), quint16(604)}) {
        SCOPED_TRACE(version);
        RdmProjectProperties properties;
        properties.setSchedule(kProject, TestSchedule());
        properties.ensureEntry(5);

        LegacyStreamBuilder old(version);
        old.begin(RdmProjectProperties::kTypeCode).with([&](OutStream &out) {
            if (version < 604) {
                writeAbsentOptional(out);
            } else {
                out.beginElement(StreamCode::Map, true);
                out << quint32(1) << kProject;
                writeAbsentOptional(out);
                out.endElement(StreamCode::Map);
            }
        });
        old.end(RdmProjectProperties::kTypeCode);
        old.read([&](InStream &in) {
            in.beginElement(RdmProjectProperties::kTypeCode);
            properties.load(in);
            in.endElement(RdmProjectProperties::kTypeCode);
        });
        if (version < 604) {
            EXPECT_EQ(properties.entries().size(), 2u);
            EXPECT_TRUE(properties.testsEnabled(kProject));
        } else {
            EXPECT_EQ(properties.entries(), (Entries{{kProject, std::nullopt}}));
        }
    }
}

TEST(RdmProjectProperties, DamagedStreamsFail)
{
    struct Row
    {
        const char *name;
        const char *hex;
    };
    const Row rows[] = {
        {"huge count", "0008ffffffff"},
        {"count beyond the stream", "000800000005000000010025" "00"},
        {"missing optional", "00080000000100000001"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto failure = ArchiveRoundTrip::readFailure(QByteArray::fromHex(row.hex), [](InStream &in) {
            RdmProjectProperties properties;
            properties.load(in);
        });
        EXPECT_TRUE(failure.has_value());
    }
}

// A present schedule is stored as its time and rule; before 685 a yearly
// rule read as a yearly rule by date.
TEST(RdmProjectProperties, PresentSchedulesRoundTripAndOldYearlyRulesBecomeByDate)
{
    Scheduling::RecurrenceRule weekly;
    weekly.setType(Scheduling::RecurrenceType::Weekly);
    RdmProjectProperties properties;
    properties.setSchedule(kProject, TestSchedule(QTime(2, 30), weekly));
    properties.setSchedule(12, TestSchedule(QTime(23, 59, 59, 999), Scheduling::RecurrenceRule()));
    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(properties));
    EXPECT_EQ(dynamic_cast<const RdmProjectProperties &>(*binary).entries(), properties.entries());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rdm.txt"));
    ArchiveRoundTrip::storeText(properties, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(dynamic_cast<const RdmProjectProperties &>(*text).entries(), properties.entries());

    Scheduling::RecurrenceRule yearly;
    yearly.setType(Scheduling::RecurrenceType::Yearly);
    struct Case
    {
        quint16 version;
        QTime stored;
        Scheduling::RecurrenceType type;
        QTime time;
    };
    for (const Case &c : {Case{684, QTime(4, 0), Scheduling::RecurrenceType::YearlyByDate, QTime(4, 0)},
                          Case{685, QTime(4, 0), Scheduling::RecurrenceType::Yearly, QTime(4, 0)},
                          Case{780, QTime(), Scheduling::RecurrenceType::Yearly, QTime(0, 0)}}) {
        SCOPED_TRACE(c.version);
        LegacyStreamBuilder old(c.version);
        old.with([&](OutStream &out) {
            if (c.version >= TestSchedule::kYearlyByDateVersion) {
                TestSchedule(c.stored, yearly).save(out);
                return;
            }
            // The older rule form: the type byte alone for a yearly rule.
            out << c.stored;
            out.beginElement(Scheduling::RecurrenceRule::kRecordTag, true);
            out << qint8(5);
            out.endElement(Scheduling::RecurrenceRule::kRecordTag);
        });
        TestSchedule loaded(QTime(9, 9), weekly);
        old.read([&](InStream &in) { loaded.load(in); });
        EXPECT_EQ(loaded.rule().type(), c.type);
        EXPECT_EQ(loaded.timeOfDay(), c.time);
    }
}
