#include "applications/lanterix/project/NewProjectContent.h"

#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/output/RemoteDevice.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/ColourDataState.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectEdit.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>

#include <limits>

using Archive::DatabaseId;
using Archive::ObjectId;

namespace {

// The canvas of a video controller's layout and composition, in layout units.
constexpr QSize kVideoCanvas{1920, 1080};
constexpr QPoint kVideoGridSpacing{1, 1};
constexpr QPoint kVideoGridSubdivisions{10, 10};

// Preset filters of the timeline view for projects of one kind of controller.
const std::vector<quint32> kVideoPresetFilters{4};
const std::vector<quint32> kLightingPresetFilters{0, 1};

bool isVideoController(quint8 deviceType)
{
    return deviceType == 4 || deviceType == 5;
}

template <class T> Archive::ObjectPtr<T> editFixed(ObjectId number, DatabaseId databaseId)
{
    Archive::ObjectPtr<T> object = Archive::editObject<T>(number, databaseId);
    if (!object)
        throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent, number, T::kArrayId,
                                         databaseId);
    return object;
}

template <class T> ObjectId addNext(Archive::ArrayId arrayId, const Archive::ObjectPtr<T> &object, DatabaseId databaseId)
{
    ObjectId id = Archive::kAnyObject;
    Archive::createObject(arrayId, id, object, databaseId);
    return id;
}

void applyChosenFeatures(const std::map<qint32, qint32> &chosen, DatabaseId databaseId)
{
    Archive::ObjectPtr<GuiFeatures> features = editFixed<GuiFeatures>(2, databaseId);
    for (const auto &[feature, state] : chosen) {
        // A state outside the three the features know would be stored as is
        // and read back as nonsense; such an entry is left out.
        if (state < GuiFeatures::Disabled || state > GuiFeatures::Enabled)
            continue;
        features->setState(feature, GuiFeatures::State(state));
    }
}

ObjectId createTimelineAndCuelist(const TimelineProperties &defaults, DatabaseId databaseId)
{
    auto timeline = Archive::ObjectPtr<Timeline>::make();
    TimelineProperties &properties = timeline->properties();
    properties.backgroundColour = defaults.backgroundColour;
    properties.flagPolesVisible = defaults.flagPolesVisible;
    properties.length = defaults.length;
    timeline->addSceneRow();
    const ObjectId timelineId = addNext(Timeline::kArrayId, timeline, databaseId);

    // A timeline's cue list lives under the timeline's own number.
    ObjectId cuelistId = timelineId;
    Archive::createObject(Cuelist::kArrayId, cuelistId, Archive::ObjectPtr<Cuelist>::make(), databaseId);
    return timelineId;
}

// Makes the layouts of a new project, numbered 1, 2, ... in creation order,
// each from the project's default layout properties.
class LayoutMaker
{
public:
    LayoutMaker(const LayoutProperties &defaults, DatabaseId databaseId)
        : m_defaults(defaults), m_databaseId(databaseId)
    {
    }

    // The canvas of a video controller: 1920 x 1080, a fine grid, no space.
    ObjectId createControllerLayout()
    {
        LayoutProperties properties = m_defaults;
        properties.setSize(kVideoCanvas);
        properties.setGridSubdivisions(kVideoGridSubdivisions);
        auto layout = Archive::ObjectPtr<Layout>::make();
        layout->setIdentity(UserObjectId(nextNumber(), QString()));
        layout->setProperties(properties);
        layout->setGridSpacing(kVideoGridSpacing);
        return add(layout);
    }

    // A plan with a space of the same number covering its whole area.
    ObjectId createOrdinaryLayout()
    {
        const quint32 number = nextNumber();
        const QSize size = m_defaults.size();
        auto space = Archive::ObjectPtr<Space>::make();
        space->setNumber(number);
        space->setOutline({QPointF(0, 0), QPointF(size.width(), 0), QPointF(size.width(), size.height()),
                           QPointF(0, size.height())});
        const ObjectId spaceId = addNext(Space::kArrayId, space, m_databaseId);

        auto layout = Archive::ObjectPtr<Layout>::make();
        layout->setIdentity(UserObjectId(number, QString()));
        layout->setProperties(m_defaults);
        layout->setSpace(qint32(spaceId));
        return add(layout);
    }

    const std::vector<quint32> &created() const { return m_created; }

private:
    quint32 nextNumber() { return ++m_lastNumber; }

    ObjectId add(const Archive::ObjectPtr<Layout> &layout)
    {
        const ObjectId id = addNext(Layout::kArrayId, layout, m_databaseId);
        m_created.push_back(id);
        return id;
    }

    const LayoutProperties m_defaults;
    const DatabaseId m_databaseId;
    quint32 m_lastNumber = 0;
    std::vector<quint32> m_created;
};

void createRemoteDevice(qint32 controllerId, const LanterixProjectInitialiser::ControllerDescription &description,
                        DatabaseId databaseId)
{
    const int type = description.deviceType;
    if (!isRemoteDeviceType(type) || description.count > std::numeric_limits<quint8>::max())
        return;
    RDKey key;
    key.type = quint8(type);
    key.number = quint8(description.count);
    auto device = Archive::ObjectPtr<RemoteDevice>::make(key);
    device->setController(controllerId);
    if (int(description.count) > maxWheelNumber(type))
        device->setName(description.name);
    // The serial an online unit lent to its row binds the device to it.
    if (!description.secondText.isEmpty())
        device->setSerialNumber(description.secondText, 0);
    const ObjectId deviceId = addNext(RemoteDevice::kArrayId, device, databaseId);

    if (type != 109 && type != 110 && type != 114)
        return;
    for (int port = 0; port < deviceDmxPortCount(type); ++port) {
        const UniverseAddress address{UniverseKind::YoxDmx, deviceId, quint16(port)};
        addNext(Universe::kArrayId, Archive::ObjectPtr<Universe>::make(controllerId, address), databaseId);
    }
}

// One controller with its universes, video canvas and remote devices; its
// object number.
ObjectId createController(const LanterixProjectInitialiser::ControllerDescription &description, LayoutMaker &layouts,
                          DatabaseId databaseId)
{
    const bool video = isVideoController(description.deviceType);
    // The canvas layout is made first so that the controller is stored
    // already pointing at it.
    const ObjectId layoutId = video ? layouts.createControllerLayout() : Archive::kAnyObject;

    auto controller = Archive::ObjectPtr<Controller>::make();
    controller->setType(description.deviceType);
    controller->setCapacity(description.capacity);
    controller->setNumber(description.count);
    controller->setName(description.name);
    // One replication, the project itself, holding the serial of the unit
    // the questions found online (empty for an offline one).
    controller->resetReplications();
    if (!description.secondText.isEmpty())
        controller->setSerialNumber(0, description.secondText);
    if (video)
        controller->setVideoLayoutId(qint32(layoutId));
    const ObjectId controllerId = addNext(Controller::kArrayId, controller, databaseId);

    for (const UniverseAddress &address : defaultControllerUniverses(description.deviceType, description.capacity))
        addNext(Universe::kArrayId, Archive::ObjectPtr<Universe>::make(qint32(controllerId), address), databaseId);

    if (video) {
        // The stored composition has no canvas of its own: its canvas is the
        // controller layout's 1920 x 1080.
        auto composition = Archive::ObjectPtr<Composition>::make();
        composition->setNumber(1);
        composition->setController(qint32(controllerId));
        addNext(Composition::kArrayId, composition, databaseId);

        auto container = Archive::ObjectPtr<PixtureContainer>::make();
        container->setCapacity(description.deviceType == 5 ? PixtureContainer::kLargeCapacity
                                                           : PixtureContainer::kStandardCapacity);
        ObjectId containerId = layoutId;
        Archive::createObject(PixtureContainer::kArrayId, containerId, container, databaseId);
    }

    for (const LanterixProjectInitialiser::ControllerDescription &device : description.subEntries)
        createRemoteDevice(qint32(controllerId), device, databaseId);
    return controllerId;
}

} // namespace

const std::vector<quint32> &defaultSwatchColours()
{
    static const std::vector<quint32> colours{0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    return colours;
}

const std::vector<quint32> &defaultPaletteColours()
{
    static const std::vector<quint32> colours{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF,
                                              0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000000};
    return colours;
}

std::vector<UniverseAddress> defaultControllerUniverses(quint8 deviceType, quint32 capacity)
{
    if (deviceType != 1)
        return {};
    std::vector<UniverseAddress> universes{{UniverseKind::Dmx, 0, 0}};
    if (capacity > 512)
        universes.push_back({UniverseKind::Dmx, 1, 0});
    return universes;
}

void createNewProjectContent(DatabaseId databaseId, const LanterixProjectInitialiser &initialiser,
                             const NewProjectSources &sources)
{
    {
        Archive::ObjectPtr<ColourDataState> colours = editFixed<ColourDataState>(0, databaseId);
        colours->setSwatchColours(defaultSwatchColours());
        colours->setPaletteColours(defaultPaletteColours());
    }

    if (sources.chosenFeatures)
        applyChosenFeatures(*sources.chosenFeatures, databaseId);

    if (sources.fillTriggerColumnWidths)
        sources.fillTriggerColumnWidths(editFixed<TriggerViewState>(9, databaseId)->columnWidths());

    const ObjectId timelineId = createTimelineAndCuelist(sources.timelineDefaults, databaseId);
    Archive::ObjectPtr<TimelineViewState> timelineView = editFixed<TimelineViewState>(8, databaseId);
    timelineView->replaceTabs(timelineId);

    Archive::ObjectPtr<ProjectProperties> properties = editFixed<ProjectProperties>(0, databaseId);
    LayoutMaker layouts(properties->defaultLayoutProperties(), databaseId);
    bool anyVideo = false;
    bool anyOther = false;
    for (const LanterixProjectInitialiser::ControllerDescription &description : initialiser.controllers) {
        const ObjectId controllerId = createController(description, layouts, databaseId);
        if (!anyVideo && !anyOther)
            properties->setNetworkPrimary(qint32(controllerId));
        (isVideoController(description.deviceType) ? anyVideo : anyOther) = true;
    }

    if (anyVideo && !anyOther)
        timelineView->setPresetFilters(kVideoPresetFilters);
    else if (anyOther && !anyVideo)
        timelineView->setPresetFilters(kLightingPresetFilters);

    if (anyOther || initialiser.controllers.empty())
        layouts.createOrdinaryLayout();

    const std::vector<quint32> &created = layouts.created();
    editFixed<LayoutManagerState>(2, databaseId)->setTabBar(created, created.front());
}
