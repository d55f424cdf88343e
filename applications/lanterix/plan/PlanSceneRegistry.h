#pragma once

// The plan scenes of every layout, by kind, and one background image layer
// per layout. A view never owns a scene: it asks planScene for the scene of
// a layout and kind, which is made on first use and kept until the layout is
// deleted or the project deactivated. The registry passes project changes
// on to the scenes that show the changed data, walking its scenes in
// (layout, kind) order.
//
// Scene kinds: 0 editing (EditLayoutPlanScene, any layout); 1 compositions
// (CompositionPlanScene, controller layouts only); 2 DALI and 3 static scenes
// (DaliLayoutPlanScene, SceneLayoutPlanScene, ordinary layouts only);
// 4 simulation (SimulateLayoutPlanScene, or SimulateXevPlanScene for a
// controller layout). Any other kind, or a kind the layout does not have,
// gives no scene and stores nothing.
//
// Whether a layout belongs to a controller is asked of the usage tracker
// when a scene or a background record is made, and kept with it. The
// background layer of a layout shows the image of its one background element
// (hidden with none or several), from the file the project's resource
// manager keeps for the element's resource.
//
// The four selection-mode actions ("Normal Selection", "Additive Selection",
// "Subtractive Selection", "Invert Selection") form one exclusive group, made
// here and shared by every plan view; "Normal Selection" starts checked and is
// triggered again when the project is deactivated.
//
// Thread: GUI. Owned by the application engine; owns its scenes, shares its
// layers with the views that draw them.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QObject>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class ArchiveObjectEvent;
class BackgroundElement;
class IdChangeSet;
class ImageLayer;
class Layout;
class LayoutPlanScene;
class QAction;
class QActionGroup;
class TanselAppEngine;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class LANTERIX_EXPORT PlanSceneRegistry : public QObject
{
    Q_OBJECT

public:
    enum SceneKind : qint32 { EditScene = 0, CompositionScene = 1, DaliScene = 2, StaticSceneScene = 3, SimulateScene = 4 };
    static constexpr qint32 kSceneKindCount = 5;

    // Answers whether a layout belongs to a controller.
    using ControllerLayoutTest = std::function<bool(quint32 layout)>;
    // The image file kept for a resource UUID; empty when none.
    using ResourcePathFunction = std::function<QString(const QUuid &resource)>;

    // The background of one layout.
    struct Background
    {
        QSize layoutSize;
        // True when the layout is not a controller layout: an element's scale
        // then applies to the image.
        bool scaling = true;
        std::shared_ptr<ImageLayer> layer;
    };

    explicit PlanSceneRegistry(TanselAppEngine *engine, QObject *parent = nullptr);
    ~PlanSceneRegistry() override;

    // Replace the usage tracker and the project's resource manager as sources
    // (tests); an empty function restores the default.
    void setControllerLayoutTest(ControllerLayoutTest test);
    void setResourcePathFunction(ResourcePathFunction function);

    // The scene of `layout` and `kind`, made on first use; null when the
    // layout has no scene of that kind (nothing is stored then).
    LayoutPlanScene *planScene(quint32 layout, qint32 kind);
    // The scene when it exists; never makes one.
    LayoutPlanScene *existingScene(quint32 layout, qint32 kind) const;
    std::size_t sceneCount() const { return m_scenes.size(); }
    // The background record of `layout`; null when there is none.
    const Background *background(quint32 layout) const;

    QAction *normalSelectionAction() const { return m_normalSelection; }
    QAction *additiveSelectionAction() const { return m_additiveSelection; }
    QAction *subtractiveSelectionAction() const { return m_subtractiveSelection; }
    QAction *invertSelectionAction() const { return m_invertSelection; }

    // Sets the plan fixture colours from the committed project properties and
    // makes the background record of every layout.
    void activateProject();
    // Deletes every scene, releases every layer and triggers "Normal
    // Selection".
    void deactivateProject();

    // Change operations (see the class comment for who is told).
    void fixturesChanged(const Archive::ArrayChangeSignal &change);
    void fixtureElementsChanged(const Archive::ArrayChangeSignal &change);
    void fixtureInstancesChanged(const Archive::ArrayChangeSignal &change);
    void compositionsChanged(const Archive::ArrayChangeSignal &change);
    void adjustmentsChanged(const Archive::ArrayChangeSignal &change);
    void pixtureContainersChanged(const Archive::ArrayChangeSignal &change);
    void layoutsChanged(const Archive::ArrayChangeSignal &change);
    void backgroundElementsChanged(const Archive::ArrayChangeSignal &change);
    void projectPropertiesChanged(const Archive::ObjectChangeSignal &change);
    void selectedPixtureContainerChanged(qint32 container);
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    void browserHoverChanged(qint32 object);
    void objectEvent(const ArchiveObjectEvent &event);
    void editFinished();
    void compositionItemVisibilityChanged(qint32 item, bool visible);

    // The layer size of an unfitted background: the image's size times
    // `scale` (1 without scaling), each side rounded half away from zero; an
    // image that did not load gives an empty size.
    static QSize scaledImageSize(const QSize &imageSize, double scale, bool scaling);

private:
    using SceneKey = std::pair<quint32, qint32>;
    struct SceneEntry
    {
        bool controllerLayout = false;
        std::unique_ptr<LayoutPlanScene> scene;
    };

    bool isControllerLayout(quint32 layout) const;
    void createBackground(quint32 layout, const Layout &object);
    void refreshBackground(Background &record, const Layout &object);
    void updateLayer(const Background &record, const BackgroundElement &element);
    void removeLayout(quint32 layout);
    template <class Scene, class Function>
    void forEachScene(Function &&function);

    TanselAppEngine *m_engine = nullptr;
    ControllerLayoutTest m_controllerLayoutTest;
    ResourcePathFunction m_resourcePath;
    std::map<SceneKey, SceneEntry> m_scenes;
    std::map<quint32, Background> m_backgrounds;
    QActionGroup *m_selectionModes = nullptr;
    QAction *m_normalSelection = nullptr;
    QAction *m_additiveSelection = nullptr;
    QAction *m_subtractiveSelection = nullptr;
    QAction *m_invertSelection = nullptr;
};
