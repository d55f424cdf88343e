// Every archive class of the project model that the framework builds on is
// registered under its own code and name, is made by the registry's factory
// as its own class, and comes back from its stored form (binary and text)
// and from clone() with every field it holds.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/AudioBuses.h"
#include "components/lx_engine/programming/BrowserState.h"
#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/ColourTag.h"
#include "components/lx_engine/programming/CrossfadePath.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/CustomProperties.h"
#include "components/lx_engine/programming/DaliProjectProperties.h"
#include "components/lx_engine/programming/DaliViewState.h"
#include "components/lx_engine/programming/DimmerCurve.h"
#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "components/lx_engine/programming/EthernetSources.h"
#include "components/lx_engine/programming/ExportWizardState.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureToolTipOptionsState.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/FxTable.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/InterfaceManagerState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/LocaleData.h"
#include "components/lx_engine/programming/LocationData.h"
#include "components/lx_engine/programming/Look.h"
#include "components/lx_engine/programming/ObjectFolder.h"
#include "components/lx_engine/programming/OnboardingState.h"
#include "components/lx_engine/programming/PatchViewState.h"
#include "components/lx_engine/programming/PelvarConfigData.h"
#include "components/lx_engine/programming/PixelMatrixViewState.h"
#include "components/lx_engine/programming/PlanItemMaskState.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/PresetTemplateState.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ProjectProvenance.h"
#include "components/lx_engine/programming/ProjectReplication.h"
#include "components/lx_engine/programming/ProvenanceRecord.h"
#include "components/lx_engine/programming/RdmProjectProperties.h"
#include "components/lx_engine/programming/ReportWidgetState.h"
#include "components/lx_engine/programming/ScheduleViewState.h"
#include "components/lx_engine/programming/StaticScene.h"
#include "components/lx_engine/programming/TextSlotValues.h"
#include "components/lx_engine/programming/TimecodeBuses.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "components/lx_engine/programming/WebInterfaceProperties.h"

#include <QtCore/QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace {

struct ClassRow
{
    QString name;
    int code = 0;
    Archive::ArrayId arrayId = 0;
    int declaredCode = 0;
    Archive::ArrayId declaredArrayId = 0;
    std::function<std::unique_ptr<Archive::ObjectBase>()> make;
};

// A row for class T, whose object is default-constructed and then given
// non-default values by `fill`, so that a field the stored form loses shows.
template <class T>
ClassRow row(const char *name, int code, Archive::ArrayId arrayId, std::function<void(T &)> fill = {})
{
    return {QString::fromLatin1(name), code, arrayId, T::kTypeCode, T::kArrayId, [fill] {
                auto object = std::make_unique<T>();
                if (fill)
                    fill(*object);
                return std::unique_ptr<Archive::ObjectBase>(std::move(object));
            }};
}

LocationData someLocation()
{
    LocationData location;
    location.latitude = SiteCoordinate{0, 51, 30, 12};
    location.longitude = SiteCoordinate{1, 0, 7, 39};
    location.timeOffset = -60;
    location.regionName = QStringLiteral("EU");
    location.daylightSavingStart = DstRule{3, 0, 0, DstRule::Utc, 60};
    location.daylightSavingEnd = DstRule{10, 0, 0, DstRule::Utc, 60};
    location.daylightSaving = true;
    return location;
}

std::vector<ClassRow> classRows()
{
    return {
        row<GuiFeatures>("GuiFeatures", 100, 0),
        row<ProjectProperties>("ProjectProperties", 101, 0,
                               [](ProjectProperties &p) {
                                   p.setScrambleKey(0xDEADBEEF);
                                   p.setProjectText(QStringLiteral("Plaza"), QStringLiteral("Ann"),
                                                    QStringLiteral("first\nsecond"));
                                   p.setLocation(someLocation());
                                   p.setLocale(LocaleData{true, QStringLiteral("MM/dd/yyyy")});
                                   p.setReservedValue(7);
                                   p.setUserApiVersion(12);
                                   p.setCloudPortalHost(QStringLiteral("portal.example"));
                                   p.setRemoteSiteApiHost(QStringLiteral("api.example"));
                               }),
        row<TimecodeBuses>("TimecodeBuses", 104, 0),
        row<AudioBuses>("AudioBuses", 105, 0),
        row<EthernetSources>("EthernetSources", 106, 0),
        // A loaded timeline always has a scene row (an empty stored list gets
        // row 0), as every created one does.
        row<Timeline>("Timeline", 110, 14, [](Timeline &t) { t.addSceneRow(); }),
        row<Controller>("Controller", 111, 19,
                        [](Controller &c) {
                            c.setType(4);
                            c.setSerialNumber(0, QStringLiteral("0421"));
                        }),
        row<Function>("Function", 123, 1,
                      [](Function &f) {
                          f.setName(QStringLiteral("Pan"));
                          f.setKind(0x82);
                      }),
        row<Group>("Group", 126, 5,
                   [](Group &g) {
                       g.setNumber(-7);
                       g.setName(QStringLiteral("Stage"));
                       g.setBuiltIn(true);
                       g.insertKey(FixOrGroupKey(FixOrGroupKey::kFixture, 0x1234));
                       g.insertKey(FixOrGroupKey::fromValue(0xFFEEDDCCBBAA9988ull));
                   }),
        row<FrameArray>("FrameArray", 167, 9,
                        [](FrameArray &f) {
                            f.setUuid(QUuid::createUuid());
                            f.setControllerUuid(0, QUuid::createUuid());
                            f.setControllerUuid(FrameArray::kControllerSlots - 1, QUuid::createUuid());
                        }),
        row<Cuelist>("Cuelist", 176, 15),
        row<WebInterfaceProperties>("WebInterfaceProperties", 177, 0),
        row<ObjectFolder>("ObjectFolder", 179, 28),
        row<DaliProjectProperties>("DaliProjectProperties", 181, 0),
        row<Universe>("Universe", 189, 30,
                      [](Universe &u) {
                          u.setControllerId(3);
                          u.setAddress({UniverseKind::Sacn, 4, 0});
                          Universe::ChannelValues values;
                          for (int i = 0; i < Universe::kChannelCount; ++i)
                              values[size_t(i)] = quint8(i * 7);
                          u.setChannelPriorities(values);
                      }),
        row<StaticScene>("StaticScene", 191, 6, [](StaticScene &s) { s.setName(QStringLiteral("Evening")); }),
        row<CustomProperties>("CustomProperties", 203, 0,
                              [](CustomProperties &c) {
                                  c.addName(6, QStringLiteral("Zone"));
                                  c.addName(6, QStringLiteral("Unused"));
                                  c.addName(2, QStringLiteral("Circuit"));
                                  c.setValue(6, 4, QStringLiteral("Zone"), QStringLiteral("North"));
                                  c.setValue(2, 9, QStringLiteral("Circuit"), QStringLiteral("C12"));
                              }),
        row<TextSlotValues>("TextSlotValues", 207, 0),
        row<CrossfadePath>("CrossfadePath", 208, 32, [](CrossfadePath &c) { c.setName(QStringLiteral("Mine")); }),
        row<FxTable>("FxTable", 209, 33, [](FxTable &f) { f.setName(QStringLiteral("Wobble")); }),
        row<DimmerCurve>("DimmerCurve", 210, 31, [](DimmerCurve &d) { d.setName(QStringLiteral("Soft")); }),
        row<DirectConnectAddresses>("DirectConnectAddresses", 212, 0),
        row<ColourDataState>("ColourDataState", 259, 35),
        row<BrowserState>("BrowserState", 260, 35),
        row<LayoutManagerState>("LayoutManagerState", 261, 35),
        row<InterfaceManagerState>("InterfaceManagerState", 262, 35),
        row<ReportWidgetState>("ReportWidgetState", 263, 35),
        row<ExportWizardState>("ExportWizardState", 264, 35),
        row<PixelMatrixViewState>("PixelMatrixViewState", 265, 35),
        row<DaliViewState>("DaliViewState", 266, 35),
        row<TimelineViewState>("TimelineViewState", 267, 35),
        row<TriggerViewState>("TriggerViewState", 268, 35),
        row<IoMTypeTracker>("IoMTypeTracker", 284, 0, [](IoMTypeTracker &t) { t.createPools(40, 0, 7); }),
        row<PatchViewState>("PatchViewState", 334, 35),
        row<ProjectReplication>("ProjectReplication", 336, 42,
                                [](ProjectReplication &r) { r.setIdentity(QUuid::createUuid()); }),
        row<ProjectProvenance>("ProjectProvenance", 365, 0,
                               [](ProjectProvenance &p) {
                                   p.append({SoftwareVersion(2, 15, 0), QStringLiteral("1a2b3c4"), 770,
                                             QStringLiteral("Windows 10")});
                                   p.append({SoftwareVersion(2, 16, 5, 0x43), QStringLiteral("5d6e7f8"), 780,
                                             QStringLiteral("Debian GNU/Linux 12")});
                               }),
        row<PelvarConfigData>("PelvarConfigData", 500, 0),
        row<PresetTemplateState>("PresetTemplateState", 502, 0),
        row<ScheduleViewState>("ScheduleViewState", 514, 35),
        row<OnboardingState>("OnboardingState", 517, 35),
        row<PlanItemMaskState>("PlanItemMaskState", 520, 35),
        row<PlaybackGroup>("PlaybackGroup", 620, 54,
                           [](PlaybackGroup &g) {
                               g.setNumber(3);
                               g.setName(QStringLiteral("C"));
                           }),
        row<RdmProjectProperties>("RdmProjectProperties", 654, 0),
        row<FixtureToolTipOptionsState>("FixtureToolTipOptionsState", 674, 35),
        row<ColourTag>("ColourTag", 758, 59, [](ColourTag &t) { t.setColour(0xFFE18383u); }),
    };
}

} // namespace

TEST(ProjectModelRegistration, EachClassHasItsCodeNameArrayAndFactory)
{
    for (const ClassRow &r : classRows()) {
        SCOPED_TRACE(r.name.toStdString());
        EXPECT_EQ(r.declaredCode, r.code);
        EXPECT_EQ(r.declaredArrayId, r.arrayId);
        EXPECT_EQ(Archive::typeNameOf(r.code), r.name);
        EXPECT_EQ(Archive::typeCodeOf(r.name), r.code);

        const std::unique_ptr<Archive::ObjectBase> made = Archive::makeObject(r.code);
        const std::unique_ptr<Archive::ObjectBase> expected = r.make();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->typeId(), r.code);
        EXPECT_EQ(typeid(*made), typeid(*expected));
    }
}

TEST(ProjectModelRegistration, ValueRecordsAreNamedButNotMadeAlone)
{
    const struct
    {
        const char *name;
        int code;
        int declaredCode;
    } rows[] = {
        {"FixOrGroupKey", 127, FixOrGroupKey::kTypeCode},
        {"Look", 173, Look::kTypeCode},
        {"ProvenanceRecord", 366, ProvenanceRecord::kTypeCode},
        {"LocationData", 378, LocationData::kTypeCode},
        {"LocaleData", 523, LocaleData::kTypeCode},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.declaredCode, r.code);
        EXPECT_EQ(Archive::typeNameOf(r.code), QString::fromLatin1(r.name));
        EXPECT_EQ(Archive::typeCodeOf(QString::fromLatin1(r.name)), r.code);
        EXPECT_THROW(Archive::makeObject(r.code), std::runtime_error);
    }
}

TEST(ProjectModelRegistration, StoredFormsKeepEveryFieldInBinaryAndText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const ClassRow &r : classRows()) {
        SCOPED_TRACE(r.name.toStdString());
        const std::unique_ptr<Archive::ObjectBase> original = r.make();
        const QByteArray bytes = ArchiveRoundTrip::store(*original);

        const std::unique_ptr<Archive::ObjectBase> loaded = ArchiveRoundTrip::restore(bytes);
        EXPECT_EQ(typeid(*loaded), typeid(*original));
        EXPECT_EQ(ArchiveRoundTrip::store(*loaded), bytes);

        const QString path = folder.filePath(r.name + QStringLiteral(".qevat"));
        ArchiveRoundTrip::storeText(*original, path);
        const std::unique_ptr<Archive::ObjectBase> fromText = ArchiveRoundTrip::restoreText(path);
        EXPECT_EQ(ArchiveRoundTrip::store(*fromText), bytes);
    }
}

TEST(ProjectModelRegistration, CloneCopiesEveryFieldWithoutTheObjectId)
{
    for (const ClassRow &r : classRows()) {
        SCOPED_TRACE(r.name.toStdString());
        std::unique_ptr<Archive::ObjectBase> original = r.make();
        original->setObjectId(12);
        const std::unique_ptr<Archive::ObjectBase> copy = original->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*original));
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(ArchiveRoundTrip::store(*copy), ArchiveRoundTrip::store(*original));
    }
}

TEST(ProjectModelRegistration, StoredFormCutShortFailsTheLoad)
{
    for (const ClassRow &r : classRows()) {
        const QByteArray bytes = ArchiveRoundTrip::store(*r.make());
        if (bytes.size() <= 2)
            continue; // an element without content: nothing to cut but the tag
        SCOPED_TRACE(r.name.toStdString());
        EXPECT_THROW(ArchiveRoundTrip::restore(bytes.chopped(1)), std::runtime_error);
    }
}
