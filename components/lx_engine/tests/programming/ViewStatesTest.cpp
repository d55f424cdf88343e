// The saved view states of array 35 and the legacy all-in-one view state:
// stored forms (current, older at every gate, hostile), and the operations
// views rely on.

#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/programming/BrowserState.h"
#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/DaliViewState.h"
#include "components/lx_engine/programming/ExportWizardState.h"
#include "components/lx_engine/programming/FixtureToolTipOptionsState.h"
#include "components/lx_engine/programming/InterfaceManagerState.h"
#include "components/lx_engine/programming/IoMManagerState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/OnboardingState.h"
#include "components/lx_engine/programming/PatchViewState.h"
#include "components/lx_engine/programming/PixelMatrixViewState.h"
#include "components/lx_engine/programming/PlanItemMaskState.h"
#include "components/lx_engine/programming/ReportWidgetState.h"
#include "components/lx_engine/programming/ScheduleViewState.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "components/lx_engine/programming/UserInterfaceState.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"
#include "zephon_core/archive/ArchiveValueTypes.h"

#include "components/lx_engine/programming/PresetTemplateState.h"
#include "components/lx_engine/programming/YivPanoramaViewState.h"
#include "components/lx_engine/programming/YivProjectViewState.h"
#include "components/lx_engine/programming/YivScheduleViewState.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

namespace {

constexpr quint32 kNone = 0xFFFFFFFFu;

using Tabs = std::vector<quint32>;

// ---------------------------------------------------------------------------
// Current stored forms: every class, filled with values unlike its defaults.

struct FilledCase
{
    const char *name;
    std::function<std::unique_ptr<Archive::ObjectBase>()> make;
};

template <class T>
FilledCase filled(const char *name, std::function<void(T &)> fill)
{
    return {name, [fill] {
                auto object = std::make_unique<T>();
                fill(*object);
                return std::unique_ptr<Archive::ObjectBase>(std::move(object));
            }};
}

const std::vector<FilledCase> &filledCases()
{
    static const std::vector<FilledCase> cases{
        filled<ColourDataState>("ColourDataState",
                                [](ColourDataState &s) {
                                    s.setSwatchColours({0xFF112233u, 0x80FFFFFFu});
                                    s.setPaletteColours({0xFF000000u});
                                }),
        filled<BrowserState>("BrowserState",
                             [](BrowserState &s) {
                                 BrowserModelPath path;
                                 path.append(BrowserModelPath::makeItem(3, 0x0102));
                                 s.setExpandedPaths({path, BrowserModelPath(QByteArray("\x01\x02", 2))});
                                 s.setRowHeightScales(2.5, 3.25);
                                 s.setPinAudioRows(false);
                             }),
        filled<LayoutManagerState>("LayoutManagerState",
                                   [](LayoutManagerState &s) {
                                       s.appendTab(4, false);
                                       s.appendTab(9, true);
                                       s.setPlanTransform(4, PlanTransformData(150, QPointF(-12.5, 3e6), true));
                                       s.setPlanZoom(9, 25);
                                   }),
        filled<InterfaceManagerState>("InterfaceManagerState",
                                      [](InterfaceManagerState &s) {
                                          s.appendTab(2, true);
                                          NewInterfaceData settings;
                                          settings.setName(QStringLiteral("Lobby"));
                                          settings.setOrientation(2);
                                          settings.setSides(1024, 768);
                                          settings.setFontFilePath(QStringLiteral("/fonts/a.ttf"));
                                          settings.setFontFamily(QStringLiteral("Sans"));
                                          settings.setThemeSource(QStringLiteral("library:Dark"));
                                          s.setNewInterfaceSettings(settings);
                                          s.newInterfaceSettings().pageSwitcherIds() = {3, 70000};
                                      }),
        filled<ReportWidgetState>("ReportWidgetState",
                                  [](ReportWidgetState &s) {
                                      s.setPages({{{1, {80, 10000}}, {7, {120, 3}}}, {}, {{0, {0, kNone}}}});
                                  }),
        filled<ExportWizardState>("ExportWizardState",
                                  [](ExportWizardState &s) {
                                      s.setSelection(2, {QStringLiteral("Name"), QStringLiteral("Zone")});
                                      s.setSelection(5, {});
                                  }),
        filled<PixelMatrixViewState>("PixelMatrixViewState",
                                     [](PixelMatrixViewState &s) {
                                         s.selectTab(1);
                                         s.setPlanCentre(1, QPointF(0.25, -4));
                                     }),
        filled<DaliViewState>("DaliViewState", [](DaliViewState &s) { s.replaceTabs(11); }),
        filled<TimelineViewState>("TimelineViewState",
                                  [](TimelineViewState &s) {
                                      s.appendTab(3, true);
                                      s.setTimelineWindow(3, TimelineTransformData(-20, 1200));
                                      s.setTimelineWindow(8, TimelineTransformData());
                                      s.setPresetFilters({3, 31, 0});
                                      s.setNumberList({9, 0, kNone});
                                  }),
        filled<TriggerViewState>("TriggerViewState",
                                 [](TriggerViewState &s) {
                                     s.appendTab(5, false);
                                     s.columnWidths() = {10, -1, 200, 200, 200, 200};
                                     s.setScriptEditorPosition(5, SourceCodeEditorData(40, 12, 3));
                                 }),
        filled<IoMManagerState>("IoMManagerState", [](IoMManagerState &s) { s.appendTab(6, true); }),
        filled<PatchViewState>("PatchViewState",
                               [](PatchViewState &s) {
                                   s.setPaneWidth(0, -5);
                                   s.setPaneWidth(6, 300);
                               }),
        filled<ScheduleViewState>("ScheduleViewState",
                                  [](ScheduleViewState &s) {
                                      s.setViewMode(3);
                                      BitVector first(11);
                                      first.set(0);
                                      first.set(10);
                                      s.setFirstFlags(first);
                                      s.setSpaceFlag(17, true);
                                      s.setViewBytes(QByteArray("\x00\xFFview", 6));
                                  }),
        filled<OnboardingState>("OnboardingState",
                                [](OnboardingState &s) {
                                    s.setFirstList({QUuid::createUuid(), QUuid()});
                                    s.setSecondList({QUuid::createUuid()});
                                }),
        filled<PlanItemMaskState>("PlanItemMaskState", [](PlanItemMaskState &s) { s.setNumbers({0, 5, kNone}); }),
        filled<FixtureToolTipOptionsState>("FixtureToolTipOptionsState",
                                           [](FixtureToolTipOptionsState &s) {
                                               using P = FixtureToolTipOptionsState::Property;
                                               s.setTooltipsEnabled(true);
                                               s.setProperties({P::PatchSummary, P::Manufacturer, P::GelColour});
                                               s.setCustomProperties({QStringLiteral("Zone"), QStringLiteral("Circuit")});
                                           }),
        filled<UserInterfaceState>("UserInterfaceState",
                                   [](UserInterfaceState &s) {
                                       s.setSwatchColours({1, 2});
                                       s.setPaletteColours({3});
                                       s.setKeyList({{FixOrGroupKey(FixOrGroupKey::kGroup, 4), true},
                                                     {FixOrGroupKey::fromValue(0x0807060504030207ull), false}});
                                       s.setLayoutTabs({{1, 2}, 2});
                                       s.setLayoutTransforms({{1, PlanTransformData(50, QPointF(1, 2), true)}});
                                       s.setDaliTabs({{0}, 0});
                                       s.setPixelMatrixTabs({{3}, kNone});
                                       s.setPixelMatrixTransforms({{3, PlanTransformData()}});
                                       s.setFurtherTabs({{8, 9}, 9});
                                       s.setTimelineTabs({{4}, 4});
                                       s.setTimelineTransforms({{4, TimelineTransformData(0, 500)}});
                                       s.setInterfaceTabs({{1}, 1});
                                       s.setTriggerColumnWidths({1, 2, 3, 4, 5, 6});
                                       s.setTriggerTabs({{2}, 2});
                                       s.setReportStates({{{1, {2, 3}}}});
                                       s.setExportSelections({{1, {QStringLiteral("Name")}}});
                                   }),
        filled<Yiv::PanoramaViewState>("Yiv::PanoramaViewState",
                                       [](Yiv::PanoramaViewState &s) {
                                           s.appendTab(6, true);
                                           s.setPlanTransform(6, PlanTransformData(75, QPointF(4, -8), true));
                                       }),
        filled<Yiv::ProjectViewState>("Yiv::ProjectViewState",
                                      [](Yiv::ProjectViewState &s) {
                                          s.setWidths({{1, 90}, {65535, -1}});
                                          s.setNumber(0);
                                          s.setFlag(false);
                                      }),
        filled<Yiv::ScheduleViewState>("Yiv::ScheduleViewState",
                                       [](Yiv::ScheduleViewState &s) {
                                           LocationData location;
                                           location.regionName = QStringLiteral("EU");
                                           location.timeOffset = 60;
                                           location.daylightSaving = true;
                                           s.setLocation(location);
                                       }),
        filled<PresetTemplateState>("PresetTemplateState",
                                    [](PresetTemplateState &s) {
                                        s.setValues({{QUuid::fromString(QStringLiteral("{6f1c2a5e-0d4b-4c3a-9e1f-2b7d8c9e0a11}")), 3},
                                                     {QUuid(), 65535}});
                                    }),
    };
    return cases;
}

} // namespace

TEST(ViewStates, FilledStatesKeepEveryFieldInBinaryTextAndClone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const FilledCase &c : filledCases()) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<Archive::ObjectBase> original = c.make();
        const QByteArray bytes = ArchiveRoundTrip::store(*original);
        // A filled state stores more than its default does.
        EXPECT_NE(bytes, ArchiveRoundTrip::store(*Archive::makeObject(original->typeId())));

        const auto loaded = ArchiveRoundTrip::restore(bytes);
        EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);

        const QString path = folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".txt"));
        ArchiveRoundTrip::storeText(*original, path);
        EXPECT_EQ(ArchiveRoundTrip::store(*ArchiveRoundTrip::restoreText(path)), bytes);

        original->setObjectId(7);
        const auto copy = original->clone();
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(ArchiveRoundTrip::store(*copy), bytes);
    }
}

TEST(ViewStates, CurrentFormsMatchTheHandBuiltBytes)
{
    // Timeline view state: tab bar, window map, filters, number list.
    TimelineViewState timelines;
    timelines.appendTab(3, true);
    timelines.setTimelineWindow(3, TimelineTransformData(100, 900));
    timelines.setPresetFilters({2});
    timelines.setNumberList({7});
    LegacyStreamBuilder timelineBytes(780);
    timelineBytes.begin(TimelineViewState::kTypeCode)
        .begin(6) << quint32(1) << quint32(3);
    timelineBytes.end(6) << quint32(3);
    timelineBytes.begin(8) << quint32(1) << quint32(3);
    timelineBytes.begin(192) << qint32(100) << qint32(900);
    timelineBytes.end(192).end(8).begin(6) << quint32(1) << quint16(2);
    timelineBytes.end(6).begin(6) << quint32(1) << quint32(7);
    timelineBytes.end(6).end(TimelineViewState::kTypeCode);
    EXPECT_EQ(ArchiveRoundTrip::store(timelines), timelineBytes.content());

    // Tooltip options: both sets in ascending order, properties as bytes.
    using P = FixtureToolTipOptionsState::Property;
    FixtureToolTipOptionsState options;
    options.setTooltipsEnabled(true);
    options.setProperties({P::MaximumIntensity, P::Manufacturer, P::Name});
    options.setCustomProperties({QStringLiteral("Zone"), QStringLiteral("Circuit")});
    LegacyStreamBuilder optionBytes(780);
    optionBytes.begin(FixtureToolTipOptionsState::kTypeCode) << true;
    optionBytes.begin(9) << quint32(2) << QStringLiteral("Circuit") << QStringLiteral("Zone");
    optionBytes.end(9).begin(9) << quint32(3) << quint8(0) << quint8(4) << quint8(13);
    optionBytes.end(9).end(FixtureToolTipOptionsState::kTypeCode);
    EXPECT_EQ(ArchiveRoundTrip::store(options), optionBytes.content());
}

// ---------------------------------------------------------------------------
// Older stored forms, at both edges of every gate.

namespace {

struct OldFormCase
{
    const char *what;
    quint16 version;
    std::function<void(LegacyStreamBuilder &)> build;
    std::function<void(const Archive::ObjectBase &)> check;
};

template <class T>
std::function<void(const Archive::ObjectBase &)> expect(std::function<void(const T &)> check)
{
    return [check](const Archive::ObjectBase &object) {
        const auto *typed = dynamic_cast<const T *>(&object);
        ASSERT_NE(typed, nullptr);
        check(*typed);
    };
}

void tabBar(LegacyStreamBuilder &b, const Tabs &tabs, quint32 current)
{
    b.begin(6) << quint32(tabs.size());
    for (const quint32 tab : tabs)
        b << tab;
    b.end(6) << current;
}

void emptyContainer(LegacyStreamBuilder &b, int code)
{
    b.begin(code) << quint32(0);
    b.end(code);
}

void layoutState(LegacyStreamBuilder &b)
{
    b.begin(LayoutManagerState::kTypeCode);
    tabBar(b, {1}, 1);
    b.begin(8) << quint32(1) << quint32(1);
    b.begin(165) << quint32(80) << QPointF(5, 6);
    if (b.version() >= 32)
        b << false;
    b.end(165).end(8).end(LayoutManagerState::kTypeCode);
}

void timelineState(LegacyStreamBuilder &b)
{
    b.begin(TimelineViewState::kTypeCode);
    tabBar(b, {}, kNone);
    emptyContainer(b, 8);
    if (b.version() >= 106) {
        b.begin(6) << quint32(2) << quint16(5) << quint16(1);
        b.end(6);
    }
    if (b.version() >= 180) {
        b.begin(6) << quint32(1) << quint32(44);
        b.end(6);
    }
    b.end(TimelineViewState::kTypeCode);
}

void triggerState(LegacyStreamBuilder &b)
{
    b.begin(TriggerViewState::kTypeCode);
    tabBar(b, {2}, 2);
    b.begin(6) << quint32(1) << qint32(77);
    b.end(6);
    if (b.version() >= 101) {
        b.begin(8) << quint32(1) << quint32(2);
        b.begin(285) << qint32(1) << qint32(2) << qint32(3);
        b.end(285).end(8);
    }
    b.end(TriggerViewState::kTypeCode);
}

void interfaceState(LegacyStreamBuilder &b)
{
    b.begin(InterfaceManagerState::kTypeCode);
    tabBar(b, {4}, 4);
    if (b.version() >= 107) {
        b.begin(296) << QStringLiteral("Kiosk") << quint8(2);
        if (b.version() >= 373)
            b << quint16(800) << quint16(480);
        b << QString() << QString() << QString();
        emptyContainer(b, 6);
        b.begin(9) << quint32(1) << quint32(12);
        b.end(9).end(296);
    }
    if (b.version() >= 75)
        emptyContainer(b, 8);
    b.end(InterfaceManagerState::kTypeCode);
}

void browserState(LegacyStreamBuilder &b)
{
    b.begin(BrowserState::kTypeCode);
    emptyContainer(b, 9);
    if (b.version() >= 525)
        b << 2.5;
    if (b.version() >= 753)
        b << 3.0;
    if (b.version() >= 760)
        b << false;
    b.end(BrowserState::kTypeCode);
}

void bitVector(LegacyStreamBuilder &b, quint32 bits, quint8 byte)
{
    b.begin(24) << bits << byte;
    b.end(24);
}

void scheduleState(LegacyStreamBuilder &b)
{
    b.begin(ScheduleViewState::kTypeCode) << quint8(4);
    if (b.version() < 383)
        b << 6.5;
    bitVector(b, 3, 0x05);
    if (b.version() >= 381)
        bitVector(b, 2, 0x02);
    if (b.version() >= 385)
        b << QByteArray("vb");
    b.end(ScheduleViewState::kTypeCode);
}

// The legacy view state with one distinct value per group, the kind-7 key
// (7, 1, 2, 3, 4, 5, 6, 7) and the groups its version carries.
void legacyState(LegacyStreamBuilder &b)
{
    b.begin(UserInterfaceState::kTypeCode);
    b.begin(6) << quint32(1) << quint32(0xFF0000FFu);
    b.end(6);
    emptyContainer(b, 6);
    b.begin(7) << quint32(1);
    b.begin(16).begin(127) << qint64(0x0706050403020107ll);
    b.end(127) << true;
    b.end(16).end(7);
    tabBar(b, {1}, 1);    // layouts
    emptyContainer(b, 8); // layout views
    tabBar(b, {2}, 2);    // DALI
    tabBar(b, {3}, 3);    // pixel matrices
    emptyContainer(b, 8); // pixel-matrix views
    if (b.version() >= 62)
        tabBar(b, {9}, 9);
    tabBar(b, {4}, 4);    // timelines
    emptyContainer(b, 8); // timeline windows
    tabBar(b, {5}, 5);    // interfaces
    b.begin(6) << quint32(1) << qint32(33);
    b.end(6);
    tabBar(b, {6}, 6); // triggers
    if (b.version() >= 2) {
        b.begin(6) << quint32(1);
        b.begin(8) << quint32(1) << quint32(7);
        b.begin(16) << quint32(80) << quint32(10000);
        b.end(16).end(8).end(6);
    }
    if (b.version() >= 18) {
        b.begin(8) << quint32(1) << quint32(3);
        b.begin(9) << quint32(1) << QStringLiteral("Name");
        b.end(9).end(8);
    }
    b.end(UserInterfaceState::kTypeCode);
}

std::vector<OldFormCase> oldFormCases()
{
    const auto plan = [](bool valid) {
        return expect<LayoutManagerState>([valid](const LayoutManagerState &s) {
            EXPECT_EQ(s.tabs(), Tabs{1});
            EXPECT_EQ(s.planTransform(1), PlanTransformData(80, QPointF(5, 6), valid));
        });
    };
    const auto timeline = [](std::vector<quint16> filters, std::vector<quint32> numbers) {
        return expect<TimelineViewState>([=](const TimelineViewState &s) {
            EXPECT_EQ(s.storedPresetFilters(), filters);
            EXPECT_EQ(s.numberList(), numbers);
        });
    };
    const auto trigger = [](bool positions) {
        return expect<TriggerViewState>([positions](const TriggerViewState &s) {
            EXPECT_EQ(s.columnWidths(), std::vector<qint32>{77});
            EXPECT_EQ(s.scriptEditorPosition(2), positions ? SourceCodeEditorData(1, 2, 3) : SourceCodeEditorData());
        });
    };
    const auto interface = [](QString name, quint16 longSide) {
        return expect<InterfaceManagerState>([=](const InterfaceManagerState &s) {
            EXPECT_EQ(s.tabs(), Tabs{4});
            const NewInterfaceData &settings = s.newInterfaceSettings();
            EXPECT_EQ(settings.name(), name);
            EXPECT_EQ(settings.longSide(), longSide);
            ASSERT_EQ(settings.pages().size(), 1u);
            EXPECT_EQ(settings.pages().front(), NewInterfacePageData());
        });
    };
    const auto browser = [](double row, double audio, bool pin) {
        return expect<BrowserState>([=](const BrowserState &s) {
            EXPECT_EQ(s.rowHeightScale(), row);
            EXPECT_EQ(s.audioRowHeightScale(), audio);
            EXPECT_EQ(s.pinAudioRows(), pin);
        });
    };
    const auto schedule = [](double legacy, qsizetype spaceBits, QByteArray bytes) {
        return expect<ScheduleViewState>([=](const ScheduleViewState &s) {
            EXPECT_EQ(s.viewMode(), 4);
            EXPECT_EQ(s.legacyNumber(), legacy);
            EXPECT_EQ(s.firstFlags().size(), 3u);
            EXPECT_EQ(qsizetype(s.spaceFlags().size()), spaceBits);
            EXPECT_EQ(s.viewBytes(), bytes);
        });
    };
    const auto legacy = [](bool reports, bool exports, bool further, quint64 key) {
        return expect<UserInterfaceState>([=](const UserInterfaceState &s) {
            EXPECT_EQ(s.swatchColours(), std::vector<quint32>{0xFF0000FFu});
            ASSERT_EQ(s.keyList().size(), 1u);
            EXPECT_EQ(s.keyList().front().first.value(), key);
            EXPECT_EQ(s.furtherTabs().tabs, further ? Tabs{9} : Tabs{});
            EXPECT_EQ(s.timelineTabs().tabs, Tabs{4});
            EXPECT_EQ(s.triggerColumnWidths(), std::vector<qint32>{33});
            EXPECT_EQ(s.triggerTabs().currentTab, 6u);
            EXPECT_EQ(s.reportStates().size(), reports ? 1u : 0u);
            EXPECT_EQ(s.exportSelections().size(), exports ? 1u : 0u);
        });
    };
    constexpr quint64 kOldKey = 0x0706050403020107ull;
    constexpr quint64 kMovedKey = 0x0706050000040307ull;
    return {
        {"plan view without valid flag", 31, layoutState, plan(true)},
        {"plan view with valid flag", 32, layoutState, plan(false)},
        {"timeline without filters", 105, timelineState, timeline({}, {})},
        {"timeline with filters", 106, timelineState, timeline({5, 1}, {})},
        {"timeline without number list", 179, timelineState, timeline({5, 1}, {})},
        {"timeline with number list", 180, timelineState, timeline({5, 1}, {44})},
        {"trigger without editor positions", 100, triggerState, trigger(false)},
        {"trigger with editor positions", 101, triggerState, trigger(true)},
        {"interface tab bar only", 74, interfaceState, interface(QString(), 480)},
        {"interface with page settings", 75, interfaceState, interface(QString(), 480)},
        {"interface without new-interface settings", 106, interfaceState, interface(QString(), 480)},
        {"interface with new-interface settings", 107, interfaceState, interface(QStringLiteral("Kiosk"), 480)},
        {"new-interface settings without sides", 372, interfaceState, interface(QStringLiteral("Kiosk"), 480)},
        {"new-interface settings with sides", 373, interfaceState, interface(QStringLiteral("Kiosk"), 800)},
        {"browser without scales", 524, browserState, browser(1.0, 4.0, true)},
        {"browser with row scale", 525, browserState, browser(2.5, 2.5, true)},
        {"browser audio scale follows row scale", 752, browserState, browser(2.5, 2.5, true)},
        {"browser with audio scale", 753, browserState, browser(2.5, 3.0, true)},
        {"browser without pin", 759, browserState, browser(2.5, 3.0, true)},
        {"browser with pin", 760, browserState, browser(2.5, 3.0, false)},
        {"schedule without space flags", 380, scheduleState, schedule(6.5, 0, {})},
        {"schedule with space flags", 381, scheduleState, schedule(6.5, 2, {})},
        {"schedule with legacy number", 382, scheduleState, schedule(6.5, 2, {})},
        {"schedule without legacy number", 383, scheduleState, schedule(0.0, 2, {})},
        {"schedule without view bytes", 384, scheduleState, schedule(0.0, 2, {})},
        {"schedule with view bytes", 385, scheduleState, schedule(0.0, 2, QByteArray("vb"))},
        {"legacy state of version 1", 1, legacyState, legacy(false, false, false, kMovedKey)},
        {"legacy state with reports", 2, legacyState, legacy(true, false, false, kMovedKey)},
        {"legacy state without exports", 17, legacyState, legacy(true, false, false, kMovedKey)},
        {"legacy state with exports", 18, legacyState, legacy(true, true, false, kMovedKey)},
        {"legacy key in its old layout", 36, legacyState, legacy(true, true, false, kMovedKey)},
        {"legacy key in its current layout", 37, legacyState, legacy(true, true, false, kOldKey)},
        {"legacy state without further tabs", 61, legacyState, legacy(true, true, false, kOldKey)},
        {"legacy state with further tabs", 62, legacyState, legacy(true, true, true, kOldKey)},
    };
}

} // namespace

TEST(ViewStates, OlderStoredFormsLoadAtEveryGate)
{
    for (const OldFormCase &c : oldFormCases()) {
        SCOPED_TRACE(std::string(c.what) + " v" + std::to_string(c.version));
        LegacyStreamBuilder old(c.version);
        c.build(old);
        const std::unique_ptr<Archive::ObjectBase> object = old.loadObject();
        ASSERT_NE(object, nullptr);
        c.check(*object);
    }
}

TEST(ViewStates, HostileStoredFormsFailOrAreBounded)
{
    // A count far beyond what the stream holds fails before allocating.
    LegacyStreamBuilder huge(780);
    huge.begin(PatchViewState::kTypeCode).begin(8) << quint32(0xFFFFFFF0u);
    huge.end(8).end(PatchViewState::kTypeCode);
    const QByteArray hugeBytes = huge.content();
    EXPECT_TRUE(ArchiveRoundTrip::readFailure(hugeBytes, [](InStream &in) {
                    in.beginElement(PatchViewState::kTypeCode);
                    PatchViewState().load(in);
                }).has_value());

    // Tooltip property values this version does not know are dropped.
    LegacyStreamBuilder unknown(780);
    unknown.begin(FixtureToolTipOptionsState::kTypeCode) << false;
    emptyContainer(unknown, 9);
    unknown.begin(9) << quint32(3) << quint8(2) << quint8(26) << quint8(255);
    unknown.end(9).end(FixtureToolTipOptionsState::kTypeCode);
    const auto options = unknown.loadObjectAs<FixtureToolTipOptionsState>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->properties(), std::set{FixtureToolTipOptionsState::Property::Mode});

    // A tab bar cut short fails the load rather than reading past its end.
    const QByteArray bytes = ArchiveRoundTrip::store(*filledCases()[8].make()); // timeline view state
    EXPECT_THROW(ArchiveRoundTrip::restore(bytes.left(bytes.size() / 2)), std::runtime_error);
}

// ---------------------------------------------------------------------------
// Operations.

TEST(ViewStates, TabOperations)
{
    struct Case
    {
        const char *what;
        Tabs tabs;
        quint32 current;
        std::function<void(DaliViewState &)> apply;
        Tabs expectedTabs;
        quint32 expectedCurrent;
    };
    const std::vector<Case> cases{
        {"remove current middle", {4, 9, 2}, 9, [](DaliViewState &s) { s.removeTab(9); }, {4, 2}, 2},
        {"remove current last", {4, 9, 2}, 2, [](DaliViewState &s) { s.removeTab(2); }, {4, 9}, 9},
        {"remove the only tab", {4}, 4, [](DaliViewState &s) { s.removeTab(4); }, {}, kNone},
        {"remove not current", {4, 9, 2}, 2, [](DaliViewState &s) { s.removeTab(4); }, {9, 2}, 2},
        {"remove first of a repeat", {4, 9, 4}, 9, [](DaliViewState &s) { s.removeTab(4); }, {9, 4}, 9},
        {"remove not open", {4, 9}, 9, [](DaliViewState &s) { s.removeTab(7); }, {4, 9}, 9},
        {"select new", {4, 9}, 4, [](DaliViewState &s) { s.selectTab(7); }, {4, 9, 7}, 7},
        {"select open", {4, 7, 9}, 4, [](DaliViewState &s) { s.selectTab(7); }, {4, 7, 9}, 7},
        {"insert past end", {4, 9}, 4, [](DaliViewState &s) { s.insertTab(10, 1, false); }, {4, 9, 1}, 4},
        {"insert front", {4, 9}, 4, [](DaliViewState &s) { s.insertTab(0, 1, true); }, {1, 4, 9}, 1},
        {"append duplicate", {4}, 4, [](DaliViewState &s) { s.appendTab(4, false); }, {4, 4}, 4},
        {"swap", {4, 9, 2}, 9, [](DaliViewState &s) { s.swapTabs(0, 2); }, {2, 9, 4}, 9},
        {"swap outside", {4, 9}, 9, [](DaliViewState &s) { s.swapTabs(0, 5); }, {4, 9}, 9},
        {"replace", {4, 9}, 9, [](DaliViewState &s) { s.replaceTabs(3); }, {3}, 3},
        {"clear", {4, 9}, 9, [](DaliViewState &s) { s.clearTabs(); }, {}, kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DaliViewState state;
        state.setTabBar(c.tabs, c.current);
        c.apply(state);
        EXPECT_EQ(state.tabs(), c.expectedTabs);
        EXPECT_EQ(state.currentTab(), c.expectedCurrent);
    }

    DaliViewState state;
    state.setTabBar({4, 9, 2}, 2);
    EXPECT_EQ(state.closeTab(7), -1);
    EXPECT_EQ(state.tabs(), (Tabs{4, 9, 2}));
    EXPECT_EQ(state.currentTab(), 2u);
    EXPECT_EQ(state.closeTab(9), 1);
    EXPECT_EQ(state.tabs(), (Tabs{4, 2}));
}

TEST(ViewStates, PlanOperations)
{
    LayoutManagerState state;
    EXPECT_FALSE(state.planTransform(3).has_value());
    state.setPlanZoom(3, 250);
    EXPECT_EQ(state.planTransform(3), PlanTransformData(250, QPointF(0, 0), false));
    state.setPlanCentre(3, QPointF(7, -8));
    EXPECT_EQ(state.planTransform(3), PlanTransformData(250, QPointF(7, -8), true));
    state.setPlanCentre(4, QPointF(1, 1));
    EXPECT_EQ(state.planTransform(4), PlanTransformData(100, QPointF(1, 1), true));
    state.setPlanTransform(3, PlanTransformData());
    EXPECT_EQ(state.planTransform(3), PlanTransformData());
    state.removePlan(3);
    EXPECT_FALSE(state.planTransform(3).has_value());
    EXPECT_TRUE(state.planTransform(4).has_value());
}

TEST(ViewStates, TimelineWindowFitsAShortenedTimeline)
{
    struct Case
    {
        const char *what;
        std::optional<TimelineTransformData> stored;
        qint32 newLength;
        bool changes;
        TimelineTransformData expected;
    };
    constexpr qint32 kUnset = TimelineTransformData::kUnset;
    const std::vector<Case> cases{
        {"keeps its width", TimelineTransformData(800, 1200), 900, true, {500, 900}},
        {"start not below 0", TimelineTransformData(100, 1200), 900, true, {0, 900}},
        {"ends before the new length", TimelineTransformData(100, 800), 900, false, {100, 800}},
        {"ends at the new length", TimelineTransformData(100, 900), 900, false, {100, 900}},
        {"unset window", TimelineTransformData(), 900, true, {0, 900}},
        {"no entry", std::nullopt, 900, true, {0, 900}},
        {"set start, unset end", TimelineTransformData(500, kUnset), 900, true, {0, 900}},
        {"unset start, set end", TimelineTransformData(kUnset, 1200), 900, true, {0, 900}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TimelineViewState state;
        if (c.stored)
            state.setTimelineWindow(6, *c.stored);
        EXPECT_EQ(state.fitTimelineWindow(6, c.newLength), c.changes);
        EXPECT_EQ(state.timelineWindow(6).value_or(TimelineTransformData()), c.expected);
    }

    TimelineViewState state;
    state.setPresetFilters({3, 70000});
    EXPECT_EQ(state.storedPresetFilters(), (std::vector<quint16>{3, 4464}));
    EXPECT_EQ(state.presetFilters(), (std::vector<quint32>{3, 4464}));
    state.setTimelineWindow(6, {1, 2});
    state.removeTimelineWindow(6);
    EXPECT_FALSE(state.timelineWindow(6).has_value());
}

TEST(ViewStates, TriggerColumnsAndEditorPositions)
{
    TriggerViewState state;
    state.setColumnWidth(0, 50); // outside the empty list: ignored
    EXPECT_TRUE(state.columnWidths().empty());
    state.columnWidths().assign(6, 200);
    state.setColumnWidth(5, 80);
    state.setColumnWidth(6, 90);
    state.setColumnWidth(-1, 90);
    EXPECT_EQ(state.columnWidths(), (std::vector<qint32>{200, 200, 200, 200, 200, 80}));

    EXPECT_EQ(state.scriptEditorPosition(4), SourceCodeEditorData(0, -1, -1));
    state.setScriptEditorPosition(4, {10, 20, 5});
    EXPECT_EQ(state.scriptEditorPosition(4), SourceCodeEditorData(10, 20, 5));
}

TEST(ViewStates, InterfaceSettingsHoldOneDefaultPage)
{
    NewInterfaceData settings;
    settings.setName(QStringLiteral("Wall"));
    NewInterfacePageData page;
    page.name = QStringLiteral("Home");
    settings.pages().assign(3, page);
    settings.pageSwitcherIds() = {1, 2};

    InterfaceManagerState state;
    state.setNewInterfaceSettings(settings);
    EXPECT_EQ(state.newInterfaceSettings().name(), QStringLiteral("Wall"));
    ASSERT_EQ(state.newInterfaceSettings().pages().size(), 1u);
    EXPECT_EQ(state.newInterfaceSettings().pages().front(), NewInterfacePageData());
    EXPECT_TRUE(state.newInterfaceSettings().pageSwitcherIds().empty());

    // Three pages stored directly are not written; loading gives one default.
    state.newInterfaceSettings().pages().assign(3, page);
    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(state));
    const auto &typed = dynamic_cast<const InterfaceManagerState &>(*loaded);
    ASSERT_EQ(typed.newInterfaceSettings().pages().size(), 1u);
    EXPECT_EQ(typed.newInterfaceSettings().pages().front(), NewInterfacePageData());
    EXPECT_EQ(typed.newInterfaceSettings().name(), QStringLiteral("Wall"));
}

class InterfacePageSettings : public FixupTestDatabase
{
};

TEST_F(InterfacePageSettings, RecordsForgetPagesAndSwitchers)
{
    InterfaceManagerState state;
    EXPECT_EQ(state.newPageSettings(5), NewInterfacePageData());

    NewInterfacePageData record;
    record.pageSwitcherId = 9;
    record.navigationButtons = {{3, 40}, {2, 40}, {3, 41}};
    state.setNewPageSettings(5, record, kNone, m_db);
    EXPECT_EQ(state.newPageSettings(5), record);

    state.forgetPage(5, 40);
    const auto &buttons = state.newPageSettings(5).navigationButtons;
    EXPECT_EQ(buttons[0].targetPage, kNone); // a page reference
    EXPECT_EQ(buttons[1].targetPage, 40u);   // another function keeps its value
    EXPECT_EQ(buttons[2].targetPage, 41u);

    state.forgetPageSwitcher(5, 8);
    EXPECT_EQ(state.newPageSettings(5).pageSwitcherId, 9u);
    state.forgetPageSwitcher(5, 9);
    EXPECT_EQ(state.newPageSettings(5).pageSwitcherId, kNone);

    // Switcher taken from an existing page only in mode 1.
    const quint32 page = add(InterfacePage());
    record.switcherSpare = InterfaceManagerState::kSwitcherFromPage;
    inTransaction([&] { state.setNewPageSettings(6, record, page, m_db); });
    EXPECT_EQ(state.newPageSettings(6).pageSwitcherId, InterfacePage().pageSwitcherId());
    inTransaction([&] { state.setNewPageSettings(7, record, page + 1, m_db); });
    EXPECT_EQ(state.newPageSettings(7).pageSwitcherId, 9u);
    record.switcherSpare = 0;
    inTransaction([&] { state.setNewPageSettings(8, record, page, m_db); });
    EXPECT_EQ(state.newPageSettings(8).pageSwitcherId, 9u);

    state.removeInterface(5);
    EXPECT_EQ(state.newPageSettings(5), NewInterfacePageData());
}

TEST(ViewStates, OtherStatesDefaultsAndLookups)
{
    const PatchViewState patch;
    EXPECT_EQ(patch.paneWidth(6), 175);
    EXPECT_EQ(patch.paneWidth(1), 150);
    EXPECT_EQ(patch.paneWidth(0), 200);
    EXPECT_EQ(patch.paneWidth(2), 200);

    ExportWizardState exports;
    EXPECT_TRUE(exports.selection(4).empty());
    exports.setSelection(4, {QStringLiteral("Name")});
    EXPECT_EQ(exports.selection(4), std::set{QStringLiteral("Name")});

    const BrowserState browser;
    EXPECT_EQ(browser.rowHeightScale(), 1.0);
    EXPECT_EQ(browser.audioRowHeightScale(), 4.0);
    EXPECT_TRUE(browser.pinAudioRows());
    EXPECT_EQ(ScheduleViewState().viewMode(), 1);

    using P = FixtureToolTipOptionsState::Property;
    EXPECT_STREQ(FixtureToolTipOptionsState::optionText(P::SwapPanTilt), "Swap Pan Tilt");
    EXPECT_STREQ(FixtureToolTipOptionsState::tooltipLine(P::SwapPanTilt), "Swap Pan And Tilt: %1");
    EXPECT_EQ(FixtureToolTipOptionsState::optionText(P(26)), nullptr);
}

TEST(ViewStates, SpaceFlags)
{
    ScheduleViewState state;
    state.setSpaceFlag(40, true);
    ASSERT_EQ(state.spaceFlags().size(), 41u);
    EXPECT_EQ(state.spaceFlags().count(), 1u);
    EXPECT_TRUE(state.spaceFlags().test(40));
    state.setSpaceFlag(80, false);
    EXPECT_EQ(state.spaceFlags().size(), 41u);
    state.setSpaceFlag(-1, true);
    EXPECT_EQ(state.spaceFlags().count(), 1u);
    state.setSpaceFlag(3, true);
    state.setSpaceFlag(40, false);
    EXPECT_EQ(state.spaceFlags().size(), 41u);
    EXPECT_EQ(state.spaceFlags().count(), 1u);
    EXPECT_TRUE(state.spaceFlags().test(3));
}
