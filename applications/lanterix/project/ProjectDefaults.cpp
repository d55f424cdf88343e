#include "applications/lanterix/project/ProjectDefaults.h"

#include "applications/common/appengine/BuiltInFixtureFunctions.h"
#include "applications/lanterix/project/EnsureSectionObject.h"
#include "components/lx_engine/output/DaliSceneDirectory.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/output/IoMTypeTracker.h"
#include "components/lx_engine/output/SingleLineName.h"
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
#include "components/lx_engine/programming/FixtureToolTipOptionsState.h"
#include "components/lx_engine/programming/FxTable.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/InterfaceManagerState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/LocaleDateFormat.h"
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
#include "components/lx_engine/programming/RdmProjectProperties.h"
#include "components/lx_engine/programming/ReportWidgetState.h"
#include "components/lx_engine/programming/ScheduleViewState.h"
#include "components/lx_engine/programming/TanselProjectInitialiser.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "components/lx_engine/programming/TextSlotValues.h"
#include "components/lx_engine/programming/TimecodeBuses.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerDirectory.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "components/lx_engine/programming/WebInterfaceProperties.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>

#include <array>

using Archive::DatabaseId;
using Archive::ObjectId;

namespace {

constexpr Archive::ArrayId kTimelineArray = 14;
constexpr Archive::ArrayId kCuelistArray = 15;
constexpr quint32 kIoModuleTrackingCapacity = 32768;
constexpr quint16 kCurrentUserApiVersion = 12;

template <class T> bool isMissing(ObjectId number, DatabaseId databaseId)
{
    return !Archive::getObjectInContext<T>(number, databaseId);
}

template <class T>
void addAt(Archive::ArrayId arrayId, ObjectId number, const Archive::ObjectPtr<T> &object, DatabaseId databaseId)
{
    ObjectId id = number;
    Archive::createObject(arrayId, id, object, databaseId);
}

// Adds the built-in group at `number` when missing; true when it was added.
bool ensureBuiltInGroup(ObjectId number, const char *name, DatabaseId databaseId)
{
    if (!isMissing<Group>(number, databaseId))
        return false;
    auto group = Archive::ObjectPtr<Group>::make();
    group->setBuiltIn(true);
    setSingleLineName(*group, QCoreApplication::translate("ProjectDefaults", name));
    addAt(Group::kArrayId, number, group, databaseId);
    return true;
}

void ensureColourTags(DatabaseId databaseId)
{
    Archive::ArrayIterator<> tags = Archive::arrayIteratorInContext(ColourTag::kArrayId, databaseId);
    if (tags.next())
        return;
    for (size_t i = 0; i < ColourTag::kDefaultColours.size(); ++i)
        addAt(ColourTag::kArrayId, ObjectId(i + 1), Archive::ObjectPtr<ColourTag>::make(ColourTag::kDefaultColours[i]),
              databaseId);
}

void ensureTimelineCuelists(DatabaseId databaseId)
{
    Archive::ArrayIterator<Timeline> timelines = Archive::arrayIteratorInContext(kTimelineArray, databaseId);
    while (timelines.next()) {
        ObjectId number = timelines->objectId();
        if (!Archive::ConstObjectPtr<Cuelist>(Archive::getObjectInContext(kCuelistArray, number, databaseId)))
            addAt(kCuelistArray, number, Archive::ObjectPtr<Cuelist>::make(), databaseId);
    }
}

} // namespace

ServiceHosts installationServiceHosts()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("Installation"));
    return {settings.value(QStringLiteral("CloudPortalHost")).toString(),
            settings.value(QStringLiteral("RemoteSiteApiHost")).toString()};
}

void ensureProjectDefaults(DatabaseId databaseId)
{
    if (isMissing<ProjectProperties>(0, databaseId)) {
        auto properties = Archive::ObjectPtr<ProjectProperties>::make();
        properties->setScrambleKey(QRandomGenerator::system()->generate());
        addAt(ProjectProperties::kArrayId, 0, properties, databaseId);
    }

    ensureSectionObject<TimecodeBuses>(0, 3, databaseId);
    ensureSectionObject<AudioBuses>(0, 4, databaseId);
    ensureSectionObject<EthernetSources>(0, 5, databaseId);
    ensureSectionObject<WebInterfaceProperties>(0, 6, databaseId);
    ensureSectionObject<TriggerDirectory>(0, 7, databaseId);
    ensureSectionObject<DaliSceneDirectory>(0, 8, databaseId);
    ensureSectionObject<DaliProjectProperties>(0, 9, databaseId);
    ensureSectionObject<CustomProperties>(0, 10, databaseId);
    ensureSectionObject<TextSlotValues>(0, 11, databaseId);
    ensureSectionObject<DirectConnectAddresses>(0, 13, databaseId);
    ensureSectionObject<ProjectProvenance>(0, 15, databaseId);
    ensureSectionObject<PelvarConfigData>(0, 17, databaseId);
    ensureSectionObject<PresetTemplateState>(0, 18, databaseId);
    ensureSectionObject<RdmProjectProperties>(0, 21, databaseId);
    ensureSectionObject<TanselProjectResourceManager>(TanselProjectResourceManager::kArrayId,
                                                      TanselProjectResourceManager::kObjectNumber, databaseId);

    ensureColourTags(databaseId);

    if (isMissing<IoMTypeTracker>(14, databaseId)) {
        auto tracker = Archive::ObjectPtr<IoMTypeTracker>::make();
        tracker->createPools(kIoModuleTrackingCapacity, kIoModuleTrackingCapacity, kIoModuleTrackingCapacity);
        addAt(IoMTypeTracker::kArrayId, 14, tracker, databaseId);
    }

    ensureSectionObject<GuiFeatures>(0, 2, databaseId);

    if (isMissing<ProjectReplication>(0, databaseId)) {
        auto replication = Archive::ObjectPtr<ProjectReplication>::make();
        replication->setIdentity(Archive::databaseUuid(databaseId));
        addAt(ProjectReplication::kArrayId, 0, replication, databaseId);
    }

    ensureBuiltInGroup(0, QT_TRANSLATE_NOOP("ProjectDefaults", "All Groups"), databaseId);
    if (ensureBuiltInGroup(1, QT_TRANSLATE_NOOP("ProjectDefaults", "All Fixtures"), databaseId)) {
        Archive::ObjectPtr<Group> allGroups = Archive::editObject<Group>(0, databaseId);
        if (!allGroups)
            throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent, 0, Group::kArrayId,
                                             databaseId);
        allGroups->insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, 1), -1);
    }
    ensureBuiltInGroup(2, QT_TRANSLATE_NOOP("ProjectDefaults", "All Pixel Matrices"), databaseId);

    for (ObjectId folder = 0; folder < 4; ++folder)
        ensureSectionObject<ObjectFolder>(28, folder, databaseId);

    ensureSectionObject<ColourDataState>(35, 0, databaseId);
    ensureSectionObject<BrowserState>(35, 1, databaseId);
    ensureSectionObject<LayoutManagerState>(35, 2, databaseId);
    ensureSectionObject<InterfaceManagerState>(35, 3, databaseId);
    ensureSectionObject<ReportWidgetState>(35, 4, databaseId);
    ensureSectionObject<ExportWizardState>(35, 5, databaseId);
    ensureSectionObject<PixelMatrixViewState>(35, 6, databaseId);
    ensureSectionObject<DaliViewState>(35, 7, databaseId);
    ensureSectionObject<ScheduleViewState>(35, 12, databaseId);
    ensureSectionObject<TimelineViewState>(35, 8, databaseId);
    ensureSectionObject<TriggerViewState>(35, 9, databaseId);
    ensureSectionObject<PatchViewState>(35, 11, databaseId);
    ensureSectionObject<OnboardingState>(35, 13, databaseId);
    ensureSectionObject<PlanItemMaskState>(35, 14, databaseId);
    ensureSectionObject<FixtureToolTipOptionsState>(35, 15, databaseId);

    ensureTimelineCuelists(databaseId);

    CrossfadePath::ensureBuiltIns(databaseId);
    FxTable::ensureBuiltIns(databaseId);
    DimmerCurve::ensureBuiltIns(databaseId);
}

void createDefaultFunctions(DatabaseId databaseId)
{
    for (const BuiltInFixtureFunction &entry : builtInFixtureFunctions()) {
        auto function = Archive::ObjectPtr<Function>::make();
        function->setName(entry.name);
        function->setKind(qint32(1) << entry.bitIndex);
        addAt(Function::kArrayId, ObjectId(entry.objectNumber), function, databaseId);
    }
}

void applyProjectInitialiser(DatabaseId databaseId, const TanselProjectInitialiser &initialiser,
                             const ServiceHosts &hosts)
{
    createDefaultFunctions(databaseId);
    createDefaultPlaybackGroups(databaseId);

    Archive::ObjectPtr<ProjectProperties> properties = Archive::editObject<ProjectProperties>(0, databaseId);
    if (!properties)
        throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent, 0, ProjectProperties::kArrayId,
                                         databaseId);
    properties->setProjectText(initialiser.projectName, initialiser.author, initialiser.notes);
    properties->setLocation(initialiser.location);
    properties->setReservedValue(initialiser.reservedValue);
    properties->setLocale(localeDateFormat());
    properties->setUserApiVersion(kCurrentUserApiVersion);
    properties->setCloudPortalHost(hosts.cloudPortal);
    properties->setRemoteSiteApiHost(hosts.remoteSiteApi);
}
