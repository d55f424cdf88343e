#include "applications/lanterix/plan/PlanSceneRegistry.h"

#include "applications/lanterix/plan/CompositionPlanScene.h"
#include "applications/lanterix/plan/DaliLayoutPlanScene.h"
#include "applications/lanterix/plan/EditLayoutPlanScene.h"
#include "applications/lanterix/plan/PlanFixtureColours.h"
#include "applications/lanterix/plan/SceneLayoutPlanScene.h"
#include "applications/lanterix/plan/SimulateLayoutPlanScene.h"
#include "applications/lanterix/plan/SimulateXevPlanScene.h"
#include "components/lx_engine/appengine/ControllerUsageOperations.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/util/ImageLayer.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>

#include <cmath>

namespace {

std::unique_ptr<LayoutPlanScene> makeScene(quint32 layout, qint32 kind, bool controllerLayout)
{
    switch (kind) {
    case PlanSceneRegistry::EditScene:
        return std::make_unique<EditLayoutPlanScene>(layout);
    case PlanSceneRegistry::CompositionScene:
        if (controllerLayout)
            return std::make_unique<CompositionPlanScene>(layout);
        return nullptr;
    case PlanSceneRegistry::DaliScene:
        if (!controllerLayout)
            return std::make_unique<DaliLayoutPlanScene>(layout);
        return nullptr;
    case PlanSceneRegistry::StaticSceneScene:
        if (!controllerLayout)
            return std::make_unique<SceneLayoutPlanScene>(layout);
        return nullptr;
    case PlanSceneRegistry::SimulateScene:
        if (controllerLayout)
            return std::make_unique<SimulateXevPlanScene>(layout);
        return std::make_unique<SimulateLayoutPlanScene>(layout);
    default:
        return nullptr;
    }
}

QString projectResourcePath(const QUuid &resource)
{
    const auto manager = Archive::getObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber);
    return manager ? manager->filePath(resource) : QString();
}

} // namespace

PlanSceneRegistry::PlanSceneRegistry(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_selectionModes = new QActionGroup(this);
    m_selectionModes->setExclusive(true);
    const auto makeAction = [this](const QString &text) {
        auto *action = new QAction(text, this);
        action->setCheckable(true);
        m_selectionModes->addAction(action);
        return action;
    };
    m_normalSelection = makeAction(tr("Normal Selection"));
    m_additiveSelection = makeAction(tr("Additive Selection"));
    m_subtractiveSelection = makeAction(tr("Subtractive Selection"));
    m_invertSelection = makeAction(tr("Invert Selection"));
    m_normalSelection->setChecked(true);
}

// Scenes go before the layers they may draw.
PlanSceneRegistry::~PlanSceneRegistry()
{
    m_scenes.clear();
    m_backgrounds.clear();
}

void PlanSceneRegistry::setControllerLayoutTest(ControllerLayoutTest test)
{
    m_controllerLayoutTest = std::move(test);
}

void PlanSceneRegistry::setResourcePathFunction(ResourcePathFunction function)
{
    m_resourcePath = std::move(function);
}

bool PlanSceneRegistry::isControllerLayout(quint32 layout) const
{
    if (m_controllerLayoutTest)
        return m_controllerLayoutTest(layout);
    return layout <= quint32(INT32_MAX) && UsageTracker::isControllerLayout(qint32(layout));
}

LayoutPlanScene *PlanSceneRegistry::planScene(quint32 layout, qint32 kind)
{
    if (LayoutPlanScene *scene = existingScene(layout, kind))
        return scene;
    if (kind < 0 || kind >= kSceneKindCount)
        return nullptr;
    const bool controllerLayout = isControllerLayout(layout);
    std::unique_ptr<LayoutPlanScene> scene = makeScene(layout, kind, controllerLayout);
    if (!scene)
        return nullptr;
    LayoutPlanScene *result = scene.get();
    m_scenes[SceneKey(layout, kind)] = SceneEntry{controllerLayout, std::move(scene)};
    return result;
}

LayoutPlanScene *PlanSceneRegistry::existingScene(quint32 layout, qint32 kind) const
{
    const auto it = m_scenes.find(SceneKey(layout, kind));
    return it == m_scenes.end() ? nullptr : it->second.scene.get();
}

const PlanSceneRegistry::Background *PlanSceneRegistry::background(quint32 layout) const
{
    const auto it = m_backgrounds.find(layout);
    return it == m_backgrounds.end() ? nullptr : &it->second;
}

QSize PlanSceneRegistry::scaledImageSize(const QSize &imageSize, double scale, bool scaling)
{
    if (!imageSize.isValid())
        return QSize(0, 0);
    const double factor = scaling ? scale : 1.0;
    // std::lround rounds halves away from zero.
    return QSize(int(std::lround(imageSize.width() * factor)), int(std::lround(imageSize.height() * factor)));
}

void PlanSceneRegistry::activateProject()
{
    if (const auto properties = Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber)) {
        PlanFixtureColours::setFirstColour(QColor::fromRgba(properties->selectionColour()));
        PlanFixtureColours::setSecondColour(QColor::fromRgba(properties->accentColour()));
    }
    Archive::ArrayIterator<Layout> layouts = Archive::arrayIterator(Layout::kArrayId);
    while (layouts.next())
        createBackground(quint32(layouts->objectId()), *layouts);
}

void PlanSceneRegistry::deactivateProject()
{
    m_scenes.clear();
    m_backgrounds.clear();
    m_normalSelection->trigger();
}

void PlanSceneRegistry::createBackground(quint32 layout, const Layout &object)
{
    Background &record = m_backgrounds[layout];
    if (!record.layer)
        record.layer = std::make_shared<ImageLayer>();
    refreshBackground(record, object);
}

void PlanSceneRegistry::refreshBackground(Background &record, const Layout &object)
{
    record.layoutSize = object.properties().size();
    record.scaling = !isControllerLayout(object.objectId());
    const std::vector<qint32> &elements = object.properties().backgroundElements();
    if (elements.size() == 1) {
        if (const auto element = Archive::getObject<BackgroundElement>(elements.front())) {
            updateLayer(record, *element);
            record.layer->setVisible(true);
            return;
        }
    }
    record.layer->setVisible(false);
}

void PlanSceneRegistry::updateLayer(const Background &record, const BackgroundElement &element)
{
    ImageLayer &layer = *record.layer;
    layer.setImage(m_resourcePath ? m_resourcePath(element.resource()) : projectResourcePath(element.resource()));
    if (element.fitMode() != 0) {
        layer.setSize(QSizeF(record.layoutSize));
        layer.setFitMode(element.fitMode());
        return;
    }
    layer.setSize(QSizeF(scaledImageSize(layer.imageSize(), element.scale(), record.scaling)));
    layer.setFitMode(3);
}

void PlanSceneRegistry::removeLayout(quint32 layout)
{
    m_scenes.erase(m_scenes.lower_bound(SceneKey(layout, 0)), m_scenes.lower_bound(SceneKey(layout, kSceneKindCount)));
    m_backgrounds.erase(layout);
}

template <class Scene, class Function>
void PlanSceneRegistry::forEachScene(Function &&function)
{
    for (auto &[key, entry] : m_scenes) {
        if (auto *scene = dynamic_cast<Scene *>(entry.scene.get()))
            function(key, entry.controllerLayout, *scene);
    }
}

void PlanSceneRegistry::fixturesChanged(const Archive::ArrayChangeSignal &change)
{
    forEachScene<FixtureLayoutPlanScene>([&](const SceneKey &, bool controller, FixtureLayoutPlanScene &scene) {
        if (!controller)
            scene.fixturesChanged(change);
    });
}

void PlanSceneRegistry::fixtureElementsChanged(const Archive::ArrayChangeSignal &change)
{
    forEachScene<FixtureLayoutPlanScene>([&](const SceneKey &, bool controller, FixtureLayoutPlanScene &scene) {
        if (!controller)
            scene.fixtureElementsChanged(change);
    });
}

void PlanSceneRegistry::fixtureInstancesChanged(const Archive::ArrayChangeSignal &change)
{
    forEachScene<FixtureLayoutPlanScene>([&](const SceneKey &key, bool controller, FixtureLayoutPlanScene &scene) {
        if (!controller && key.second != CompositionScene)
            scene.fixtureInstancesChanged(change);
    });
}

void PlanSceneRegistry::compositionsChanged(const Archive::ArrayChangeSignal &change)
{
    forEachScene<CompositionPlanScene>(
        [&](const SceneKey &, bool, CompositionPlanScene &scene) { scene.compositionsChanged(change); });
}

void PlanSceneRegistry::adjustmentsChanged(const Archive::ArrayChangeSignal &change)
{
    forEachScene<CompositionPlanScene>(
        [&](const SceneKey &, bool, CompositionPlanScene &scene) { scene.adjustmentsChanged(change); });
}

void PlanSceneRegistry::pixtureContainersChanged(const Archive::ArrayChangeSignal &change)
{
    for (const Archive::ArrayObjectChange &entry : change.changes()) {
        const quint32 layout = entry.objectId;
        const auto end = m_scenes.lower_bound(SceneKey(layout, kSceneKindCount));
        for (auto it = m_scenes.lower_bound(SceneKey(layout, 0)); it != end; ++it) {
            if (auto *composition = dynamic_cast<CompositionPlanScene *>(it->second.scene.get()))
                composition->pixtureContainerChanged(qint32(entry.objectId));
            else if (auto *fixtures = dynamic_cast<FixtureLayoutPlanScene *>(it->second.scene.get()))
                fixtures->pixtureContainerChanged(qint32(entry.objectId));
        }
    }
}

void PlanSceneRegistry::layoutsChanged(const Archive::ArrayChangeSignal &change)
{
    for (const Archive::ArrayObjectChange &entry : change.changes()) {
        const quint32 layout = entry.objectId;
        const Archive::ConstObjectPtr<Layout> newLayout(entry.newObject);
        const Archive::ConstObjectPtr<Layout> oldLayout(entry.oldObject);
        if (newLayout && !oldLayout) {
            createBackground(layout, *newLayout);
        } else if (oldLayout && !newLayout) {
            removeLayout(layout);
        } else if (oldLayout && newLayout) {
            const auto record = m_backgrounds.find(layout);
            if (record != m_backgrounds.end())
                refreshBackground(record->second, *newLayout);
            for (qint32 kind = 0; kind < kSceneKindCount; ++kind) {
                if (LayoutPlanScene *scene = existingScene(layout, kind))
                    scene->layoutChanged(*oldLayout, *newLayout);
            }
        }
    }
}

void PlanSceneRegistry::backgroundElementsChanged(const Archive::ArrayChangeSignal &change)
{
    for (const Archive::ArrayObjectChange &entry : change.changes()) {
        const Archive::ConstObjectPtr<BackgroundElement> element(entry.newObject);
        if (!element || !entry.oldObject)
            continue;
        const Archive::ObjectRef owner = UsageTracker::layoutUser(qint32(entry.objectId));
        if (owner.arrayId() != Layout::kArrayId || owner.objectId() == Archive::kNoObject)
            continue;
        const auto record = m_backgrounds.find(owner.objectId());
        if (record != m_backgrounds.end())
            updateLayer(record->second, *element);
    }
}

void PlanSceneRegistry::projectPropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    const Archive::ConstObjectPtr<ProjectProperties> oldProperties(change.oldObject());
    const Archive::ConstObjectPtr<ProjectProperties> newProperties(change.newObject());
    if (!newProperties)
        return;
    const auto refreshDrawing = [this] {
        forEachScene<FixtureLayoutPlanScene>([](const SceneKey &key, bool, FixtureLayoutPlanScene &scene) {
            if (key.second != CompositionScene)
                scene.refreshFixtureDrawing();
        });
    };
    if (!oldProperties || oldProperties->selectionColour() != newProperties->selectionColour()) {
        PlanFixtureColours::setFirstColour(QColor::fromRgba(newProperties->selectionColour()));
        refreshDrawing();
    }
    if (!oldProperties || oldProperties->accentColour() != newProperties->accentColour()) {
        PlanFixtureColours::setSecondColour(QColor::fromRgba(newProperties->accentColour()));
        refreshDrawing();
    }
}

void PlanSceneRegistry::selectedPixtureContainerChanged(qint32 container)
{
    forEachScene<EditLayoutPlanScene>([&](const SceneKey &, bool controller, EditLayoutPlanScene &scene) {
        if (controller)
            scene.setSelectedPixtureContainer(container);
    });
}

void PlanSceneRegistry::selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected)
{
    for (auto &[key, entry] : m_scenes)
        entry.scene->selectionChanged(deselected, selected);
}

void PlanSceneRegistry::browserHoverChanged(qint32 object)
{
    forEachScene<EditLayoutPlanScene>([&](const SceneKey &, bool controller, EditLayoutPlanScene &scene) {
        if (!controller)
            scene.setHoveredObject(object);
    });
}

void PlanSceneRegistry::objectEvent(const ArchiveObjectEvent &event)
{
    forEachScene<EditLayoutPlanScene>([&](const SceneKey &, bool controller, EditLayoutPlanScene &scene) {
        if (!controller)
            scene.objectEvent(event);
    });
}

void PlanSceneRegistry::editFinished()
{
    forEachScene<FixtureLayoutPlanScene>([](const SceneKey &, bool controller, FixtureLayoutPlanScene &scene) {
        if (!controller)
            scene.refresh();
    });
}

void PlanSceneRegistry::compositionItemVisibilityChanged(qint32 item, bool visible)
{
    forEachScene<CompositionPlanScene>(
        [&](const SceneKey &, bool, CompositionPlanScene &scene) { scene.setItemVisible(item, visible); });
}
