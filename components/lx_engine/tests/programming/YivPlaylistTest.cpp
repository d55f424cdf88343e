// Legacy playlists and their play actions: every kind round-trips inside a
// playlist through both streams (the text form has to carry codes that share
// the name "Yiv"), the older forms load at both edges of each version gate,
// action elements that do not make a play action fail the load, and a copy
// owns its own actions.

#include "components/lx_engine/programming/YivDelayPlayAction.h"
#include "components/lx_engine/programming/YivIntensityPlayAction.h"
#include "components/lx_engine/programming/YivJumpPlayAction.h"
#include "components/lx_engine/programming/YivMediaPlayAction.h"
#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "components/lx_engine/programming/YivPlaylist.h"
#include "components/lx_engine/programming/YivTimelinePlayAction.h"
#include "components/lx_engine/programming/YivTriggerPlayAction.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

const QUuid kUuid = QUuid::fromString(QStringLiteral("{5e0c7a1d-3b2f-4c8e-9a61-0d2e4f6a8b10}"));

// Names each visited kind with its first field, so a test sees both which
// operation ran and on which object.
class RecordingVisitor : public Yiv::PlayActionVisitor
{
public:
    std::vector<std::string> visits;

    void visitJump(const Yiv::JumpPlayAction &a) override { add("jump", a.target()); }
    void visitMedia(const Yiv::MediaPlayAction &a) override { add("media", a.mediaId()); }
    void visitDelay(const Yiv::DelayPlayAction &a) override { add("delay", a.delay()); }
    void visitTrigger(const Yiv::TriggerPlayAction &a) override { add("trigger", a.triggerId()); }
    void visitTimeline(const Yiv::TimelinePlayAction &a) override { add("timeline", a.timelineId()); }
    void visitIntensity(const Yiv::IntensityPlayAction &a) override { add("intensity", a.intensity()); }

private:
    void add(const char *kind, qint64 value) { visits.push_back(kind + std::string(" ") + std::to_string(value)); }
};

std::vector<std::string> visitsOf(const Yiv::Playlist &playlist)
{
    RecordingVisitor visitor;
    for (const auto &action : playlist.actions()) {
        if (action)
            action->accept(visitor);
        else
            visitor.visits.push_back("empty");
    }
    return visitor.visits;
}

// Every kind once, each with values other than its defaults, and an empty
// step in the middle.
Yiv::Playlist::Actions allKinds()
{
    Yiv::Playlist::Actions actions;
    auto jump = std::make_unique<Yiv::JumpPlayAction>();
    jump->setTarget(3);
    actions.push_back(std::move(jump));
    auto media = std::make_unique<Yiv::MediaPlayAction>();
    media->setMediaId(17);
    actions.push_back(std::move(media));
    actions.push_back(nullptr);
    auto delay = std::make_unique<Yiv::DelayPlayAction>();
    delay->setDelay(0xFFFFFFF0u);
    actions.push_back(std::move(delay));
    auto trigger = std::make_unique<Yiv::TriggerPlayAction>();
    trigger->setTriggerName(QStringLiteral("Doors <open> & \"lit\""));
    trigger->setTriggerId(42);
    actions.push_back(std::move(trigger));
    auto timeline = std::make_unique<Yiv::TimelinePlayAction>();
    timeline->setTimelineName(QStringLiteral("Evening"));
    timeline->setTimelineId(8);
    timeline->setTimelineValue(1500);
    actions.push_back(std::move(timeline));
    auto intensity = std::make_unique<Yiv::IntensityPlayAction>();
    intensity->setIntensity(-5);
    actions.push_back(std::move(intensity));
    return actions;
}

const std::vector<std::string> kAllKindsVisits = {"jump 3",   "media 17",      "empty",        "delay 4294967280",
                                                  "trigger 42", "timeline 8", "intensity -5"};

Yiv::Playlist samplePlaylist()
{
    Yiv::Playlist playlist;
    playlist.setIdentity(UserObjectId(21, QStringLiteral("Lobby loop")));
    playlist.setModeA(200);
    playlist.setValueA(7);
    playlist.setModeB(-3);
    playlist.setValueB(-9);
    playlist.setPeriod(60000);
    playlist.setActions(allKinds());
    playlist.setNumbers({5, -1, 0x7FFFFFFF});
    playlist.setValueC(11);
    playlist.setValueD(-12);
    playlist.setValueE(13);
    playlist.setText(QStringLiteral("night"));
    playlist.setUuid(kUuid);
    playlist.setColour(0x80102030);
    return playlist;
}

void expectSameFields(const Yiv::Playlist &loaded, const Yiv::Playlist &expected)
{
    EXPECT_EQ(loaded.identity(), expected.identity());
    EXPECT_EQ(loaded.modeA(), expected.modeA());
    EXPECT_EQ(loaded.valueA(), expected.valueA());
    EXPECT_EQ(loaded.modeB(), expected.modeB());
    EXPECT_EQ(loaded.valueB(), expected.valueB());
    EXPECT_EQ(loaded.period(), expected.period());
    EXPECT_EQ(visitsOf(loaded), visitsOf(expected));
    EXPECT_EQ(loaded.numbers(), expected.numbers());
    EXPECT_EQ(loaded.valueC(), expected.valueC());
    EXPECT_EQ(loaded.valueD(), expected.valueD());
    EXPECT_EQ(loaded.valueE(), expected.valueE());
    EXPECT_EQ(loaded.text(), expected.text());
    EXPECT_EQ(loaded.uuid(), expected.uuid());
    EXPECT_EQ(loaded.colour(), expected.colour());
}

template <class T>
const T &actionAt(const Yiv::Playlist &playlist, std::size_t index)
{
    const auto *action = dynamic_cast<const T *>(playlist.actions().at(index).get());
    if (!action)
        throw std::logic_error("action of another class");
    return *action;
}

} // namespace

TEST(YivPlaylist, EveryKindAndEmptyStepRoundTripInBothStreams)
{
    const Yiv::Playlist playlist = samplePlaylist();
    ASSERT_EQ(visitsOf(playlist), kAllKindsVisits);

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(playlist));
    const auto *fromBinary = dynamic_cast<const Yiv::Playlist *>(binary.get());
    ASSERT_NE(fromBinary, nullptr);
    expectSameFields(*fromBinary, playlist);
    EXPECT_EQ(actionAt<Yiv::TriggerPlayAction>(*fromBinary, 4), actionAt<Yiv::TriggerPlayAction>(playlist, 4));
    EXPECT_EQ(actionAt<Yiv::TimelinePlayAction>(*fromBinary, 5), actionAt<Yiv::TimelinePlayAction>(playlist, 5));

    // In the text form every action element is named "Yiv": each must come
    // back as its own kind, not as the lowest code of that name.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("playlist.txt"));
    ArchiveRoundTrip::storeText(playlist, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    const auto *fromText = dynamic_cast<const Yiv::Playlist *>(text.get());
    ASSERT_NE(fromText, nullptr);
    expectSameFields(*fromText, playlist);
    EXPECT_EQ(actionAt<Yiv::TriggerPlayAction>(*fromText, 4), actionAt<Yiv::TriggerPlayAction>(playlist, 4));
    EXPECT_EQ(actionAt<Yiv::TimelinePlayAction>(*fromText, 5), actionAt<Yiv::TimelinePlayAction>(playlist, 5));
}

TEST(YivPlaylist, DefaultPlaylistRoundTripsWithItsDefaults)
{
    const Yiv::Playlist playlist;
    const auto restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(playlist));
    const auto *loaded = dynamic_cast<const Yiv::Playlist *>(restored.get());
    ASSERT_NE(loaded, nullptr);
    expectSameFields(*loaded, playlist);
    EXPECT_EQ(loaded->colour(), 0xFF000000u);
    EXPECT_EQ(loaded->period(), 2000u);
}

// Three entries with an empty second one: three entries are written, the
// second as the "NULL" element, and read back in place.
TEST(YivPlaylist, CurrentFormBytes)
{
    Yiv::Playlist playlist;
    playlist.setIdentity(UserObjectId(1, QStringLiteral("P")));
    playlist.setModeA(2);
    playlist.setModeB(-3);
    playlist.setValueB(4);
    Yiv::Playlist::Actions actions;
    auto delay = std::make_unique<Yiv::DelayPlayAction>();
    delay->setDelay(5);
    actions.push_back(std::move(delay));
    actions.push_back(nullptr);
    actions.push_back(std::make_unique<Yiv::IntensityPlayAction>());
    playlist.setActions(std::move(actions));
    playlist.setNumbers({7});
    playlist.setText(QStringLiteral("T"));

    const QByteArray golden = QByteArray("01b9" "00000001" "00000002" "0050" // UserObjectId 441: 1, "P"
                                         "02"                                // modeA
                                         "ffffffff"                          // valueA -1
                                         "fd"                                // modeB -3
                                         "00000004"                          // valueB
                                         "000007d0"                          // period 2000
                                         "0006" "00000003"                   // vector of 3 actions
                                         "0167" "00000005"                   //   delay (359): 5
                                         "0012"                              //   NULL
                                         "016a" "00000064"                   //   intensity (362): 100
                                         "0006" "00000001" "00000007"        // numbers {7}
                                         "00000000" "00000000"               // valueC, valueD
                                         "ffffffff"                          // valueE -1
                                         "00000000000000000000000000000000"  // uuid null
                                         "00000002" "0054"                   // text "T"
                                         "ff000000");                        // colour

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { playlist.save(out); });
    EXPECT_EQ(current.content().toHex(), golden);

    LegacyStreamBuilder reread(Archive::kCurrentFormatVersion);
    reread.begin(Yiv::Playlist::kTypeCode).raw(QByteArray::fromHex(golden)).end(Yiv::Playlist::kTypeCode);
    const auto loaded = reread.loadObjectAs<Yiv::Playlist>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(visitsOf(*loaded), (std::vector<std::string>{"delay 5", "empty", "intensity 100"}));
    expectSameFields(*loaded, playlist);
}

TEST(YivPlaylist, OlderStoredFormsAtEveryGate)
{
    struct Row
    {
        quint16 version;
        bool identityElement;
        bool uuidFields; // valueE, uuid, text
        bool colour;
    };
    const Row rows[] = {
        {1, false, false, false},   {190, false, false, false}, {191, false, true, false}, {195, false, true, false},
        {196, false, true, true},   {299, false, true, true},   {300, true, true, true},   {780, true, true, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(Yiv::Playlist::kTypeCode);
        if (row.identityElement) {
            old.begin(UserObjectId::kRecordTag) << quint32(12) << QStringLiteral("Old");
            old.end(UserObjectId::kRecordTag);
        } else {
            old << qint32(12) << QStringLiteral("Old");
        }
        old << quint8(1) << qint32(2) << qint8(-3) << qint32(4) << quint32(500);
        old.begin(StreamCode::Vector) << quint32(2);
        old.begin(StreamCode::Null).end(StreamCode::Null);
        old.begin(Yiv::MediaPlayAction::kTypeCode) << qint32(77);
        old.end(Yiv::MediaPlayAction::kTypeCode).end(StreamCode::Vector);
        old.begin(StreamCode::Vector) << quint32(2) << qint32(8) << qint32(9);
        old.end(StreamCode::Vector);
        old << qint32(10) << qint32(11);
        if (row.uuidFields)
            old << qint32(12) << kUuid << QStringLiteral("note");
        if (row.colour)
            old << qint32(0x00112233);
        old.end(Yiv::Playlist::kTypeCode);

        const auto playlist = old.loadObjectAs<Yiv::Playlist>();
        ASSERT_NE(playlist, nullptr);
        EXPECT_EQ(playlist->identity(), UserObjectId(12, QStringLiteral("Old")));
        EXPECT_EQ(playlist->modeA(), 1);
        EXPECT_EQ(playlist->valueA(), 2);
        EXPECT_EQ(playlist->modeB(), -3);
        EXPECT_EQ(playlist->valueB(), 4);
        EXPECT_EQ(playlist->period(), 500u);
        EXPECT_EQ(visitsOf(*playlist), (std::vector<std::string>{"empty", "media 77"}));
        EXPECT_EQ(playlist->numbers(), (std::vector<qint32>{8, 9}));
        EXPECT_EQ(playlist->valueC(), 10);
        EXPECT_EQ(playlist->valueD(), 11);
        EXPECT_EQ(playlist->valueE(), row.uuidFields ? 12 : -1);
        EXPECT_EQ(playlist->uuid(), row.uuidFields ? kUuid : QUuid());
        EXPECT_EQ(playlist->text(), row.uuidFields ? QStringLiteral("note") : QString());
        EXPECT_EQ(playlist->colour(), row.colour ? 0x00112233u : 0xFF000000u);
    }
}

// An action element must make one of the six kinds; anything else fails the
// load with the registry's or the reader's error rather than giving a
// playlist a step that is not an action.
TEST(YivPlaylist, ActionElementsThatAreNotPlayActionsFailTheLoad)
{
    struct Row
    {
        const char *name;
        quint32 count;
        int tag;
        std::string failure;
    };
    const Row rows[] = {
        {"abstract base", 1, Yiv::PlayAction::kTypeCode, "Trying to make an abstract object, id 356"},
        {"unregistered code", 1, 9999, "Bad registry lookup, id 9999"},
        {"a playlist nested as an action", 1, Yiv::Playlist::kTypeCode,
         "Stored object code 355 (Yiv) is not of the class expected at this place"},
        {"value record tag", 1, UserObjectId::kRecordTag, "Trying to make an abstract object, id 441"},
        {"count over the limit", Archive::kMaxStoredCount + 1, Yiv::DelayPlayAction::kTypeCode,
         "Stored count 16777217 in element vector exceeds the limit of 16777216"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            BinaryOutStream out(ArchiveRoundTrip::kMemoryVersion);
            out.setDevice(&buffer);
            Archive::writeValue(out, UserObjectId(1, QStringLiteral("P")));
            out << quint8(0) << qint32(-1) << qint8(0) << qint32(0) << quint32(2000);
            out.beginElement(StreamCode::Vector, true);
            out << row.count;
            out.beginElement(row.tag, true);
            out << quint32(1) << quint32(2) << quint32(3);
            out.endElement(row.tag);
            out.endElement(StreamCode::Vector);
            out.setDevice(nullptr);
        }
        Yiv::Playlist playlist;
        const auto failure = ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) { playlist.load(in); });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, row.failure);
    }
}

TEST(YivPlaylist, CopySharesNoActionWithItsSource)
{
    Yiv::Playlist source = samplePlaylist();
    source.setObjectId(4);
    const auto copy = source.clone();
    const auto *cloned = dynamic_cast<const Yiv::Playlist *>(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->objectId(), Archive::kNoObject);
    expectSameFields(*cloned, source);
    ASSERT_EQ(cloned->actions().size(), source.actions().size());
    for (std::size_t i = 0; i < source.actions().size(); ++i) {
        SCOPED_TRACE(i);
        if (!source.actions()[i]) {
            EXPECT_EQ(cloned->actions()[i], nullptr);
            continue;
        }
        EXPECT_NE(cloned->actions()[i].get(), source.actions()[i].get());
        EXPECT_EQ(typeid(*cloned->actions()[i]), typeid(*source.actions()[i]));
    }

    // Changing the source's actions afterwards leaves the copy as it was.
    source.setActions({});
    EXPECT_EQ(visitsOf(*cloned), kAllKindsVisits);
}

TEST(YivPlayAction, CloneIntoReplacesTheTargetWithACopyOfTheSameKind)
{
    Yiv::TimelinePlayAction timeline;
    timeline.setTimelineName(QStringLiteral("T"));
    timeline.setTimelineId(3);
    timeline.setObjectId(9);
    std::unique_ptr<Yiv::PlayAction> target = std::make_unique<Yiv::DelayPlayAction>();
    timeline.cloneInto(target);
    const auto *copy = dynamic_cast<const Yiv::TimelinePlayAction *>(target.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, timeline);
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
}

TEST(YivPlayAction, FactoriesMakeEachKindWithItsDefaultsAndCode)
{
    const struct
    {
        int code;
        const char *visit;
    } rows[] = {{357, "jump 2147483647"}, {358, "media -1"},   {359, "delay 0"},
                {360, "trigger -1"},      {361, "timeline -1"}, {362, "intensity 100"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        const auto *action = dynamic_cast<const Yiv::PlayAction *>(object.get());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->typeId(), row.code);
        RecordingVisitor visitor;
        action->accept(visitor);
        EXPECT_EQ(visitor.visits, std::vector<std::string>{row.visit});
    }
}
