// The registry makes each layout's scenes on first use by kind, drops them
// with their layout, and sizes each layout's background layer from its one
// background element.

#include "applications/lanterix/plan/PlanSceneRegistry.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/plan/CompositionPlanScene.h"
#include "applications/lanterix/plan/DaliLayoutPlanScene.h"
#include "applications/lanterix/plan/EditLayoutPlanScene.h"
#include "applications/lanterix/plan/SceneLayoutPlanScene.h"
#include "applications/lanterix/plan/SimulateLayoutPlanScene.h"
#include "applications/lanterix/plan/SimulateXevPlanScene.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Layout.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ImageLayer.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QImage>

#include <functional>
#include <set>
#include <typeinfo>

namespace {

class PlanSceneRegistryTest : public ::testing::Test
{
protected:
    PlanSceneRegistryTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
        , m_registry(nullptr)
    {
        Archive::setCurrentDatabase(m_db);
        m_registry.setControllerLayoutTest([this](quint32 layout) {
            ++trackerQuestions;
            return controllerLayouts.count(layout) != 0;
        });
        m_image = m_folder.filePath(QStringLiteral("background.png"));
        QImage image(101, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        image.save(m_image);
        m_registry.setResourcePathFunction([this](const QUuid &) { return m_image; });
    }
    ~PlanSceneRegistryTest() override { Archive::closeDatabase(m_db); }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    // Adds a layout with one background element per entry of `scales`; a
    // non-zero `fitMode` goes to every element.
    void addLayout(Archive::ObjectId number, std::vector<double> scales, quint8 fitMode = 0)
    {
        edit([&] {
            std::vector<qint32> elements;
            for (double scale : scales) {
                auto element = Archive::ObjectPtr<BackgroundElement>::make();
                element->setScale(scale);
                element->setFitMode(fitMode);
                element->setResource(QUuid::createUuid());
                Archive::ObjectId id = -1;
                Archive::createObject(BackgroundElement::kArrayId, id, element);
                elements.push_back(qint32(id));
            }
            auto layout = Archive::ObjectPtr<Layout>::make();
            LayoutProperties properties = layout->properties();
            properties.setSize(QSize(4000, 3000));
            properties.setBackgroundElements(elements);
            layout->setProperties(properties);
            Archive::ObjectId id = number;
            Archive::createObject(Layout::kArrayId, id, layout);
        });
    }

    Archive::ArrayChangeSignal deletion(Archive::ObjectId layout)
    {
        auto changes = std::make_shared<Archive::ChangeSet>();
        changes->insert(Archive::ArrayObjectChange{layout, {}, Archive::getObject(Layout::kArrayId, layout)});
        return Archive::ArrayChangeSignal(m_db, Layout::kArrayId, changes);
    }

    Archive::DatabaseId m_db;
    QTemporaryDir m_folder;
    QString m_image;
    PlanSceneRegistry m_registry;
    std::set<quint32> controllerLayouts;
    int trackerQuestions = 0;
};

TEST_F(PlanSceneRegistryTest, EachKindGivesItsSceneClassOrNone)
{
    controllerLayouts = {2};
    struct Case
    {
        quint32 layout;
        qint32 kind;
        const std::type_info *type; // null: no scene
    };
    const Case cases[] = {
        {1, 0, &typeid(EditLayoutPlanScene)},   {2, 0, &typeid(EditLayoutPlanScene)},
        {1, 1, nullptr},                        {2, 1, &typeid(CompositionPlanScene)},
        {1, 2, &typeid(DaliLayoutPlanScene)},   {2, 2, nullptr},
        {1, 3, &typeid(SceneLayoutPlanScene)},  {2, 3, nullptr},
        {1, 4, &typeid(SimulateLayoutPlanScene)}, {2, 4, &typeid(SimulateXevPlanScene)},
        {1, 5, nullptr},                        {1, -1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "layout " << c.layout << " kind " << c.kind);
        LayoutPlanScene *scene = m_registry.planScene(c.layout, c.kind);
        if (!c.type) {
            EXPECT_EQ(scene, nullptr);
            continue;
        }
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(typeid(*scene), *c.type);
        EXPECT_EQ(scene->layout(), c.layout);
        EXPECT_EQ(m_registry.planScene(c.layout, c.kind), scene); // kept
    }
    EXPECT_EQ(m_registry.sceneCount(), 7u);

    // A kind the layout does not have stores nothing: the tracker is asked again.
    const int asked = trackerQuestions;
    EXPECT_EQ(m_registry.planScene(1, 1), nullptr);
    EXPECT_EQ(m_registry.planScene(1, 1), nullptr);
    EXPECT_EQ(trackerQuestions, asked + 2);
}

TEST_F(PlanSceneRegistryTest, ADeletedLayoutLosesAllItsScenesAndItsBackground)
{
    addLayout(3, {1.0});
    addLayout(4, {1.0});
    m_registry.activateProject();
    m_registry.planScene(3, 0);
    m_registry.planScene(3, 2);
    m_registry.planScene(4, 0);
    ASSERT_NE(m_registry.background(3), nullptr);

    m_registry.layoutsChanged(deletion(3));
    for (qint32 kind = 0; kind < PlanSceneRegistry::kSceneKindCount; ++kind)
        EXPECT_EQ(m_registry.existingScene(3, kind), nullptr);
    EXPECT_EQ(m_registry.background(3), nullptr);
    EXPECT_NE(m_registry.existingScene(4, 0), nullptr);
    EXPECT_NE(m_registry.background(4), nullptr);
}

TEST_F(PlanSceneRegistryTest, BackgroundLayerFollowsTheLayoutsOneElement)
{
    struct Case
    {
        const char *name;
        std::vector<double> scales;
        quint8 fitMode;
        bool controller;
        bool visible;
        QSizeF size;
        int layerFit;
    };
    const Case cases[] = {
        {"scaled image, halves away from zero", {1.5}, 0, false, true, QSizeF(152, 75), 3},
        {"controller layouts do not scale", {1.5}, 0, true, true, QSizeF(101, 50), 3},
        {"fitted image takes the layout size", {1.5}, 2, false, true, QSizeF(4000, 3000), 2},
        {"no element", {}, 0, false, false, QSizeF(), -1},
        {"two elements", {1.0, 2.0}, 0, false, false, QSizeF(), -1},
    };
    Archive::ObjectId number = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.controller)
            controllerLayouts.insert(quint32(number));
        addLayout(number, c.scales, c.fitMode);
        m_registry.activateProject();
        const PlanSceneRegistry::Background *background = m_registry.background(quint32(number));
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->layer->isVisible(), c.visible);
        if (c.visible) {
            EXPECT_EQ(background->layer->rect().size(), c.size);
            EXPECT_EQ(background->layer->fitMode(), c.layerFit);
        }
        ++number;
    }
}

TEST_F(PlanSceneRegistryTest, DeactivationEmptiesTheRegistryAndRestoresNormalSelection)
{
    addLayout(1, {1.0});
    m_registry.activateProject();
    m_registry.planScene(1, 0);
    m_registry.additiveSelectionAction()->trigger();
    ASSERT_FALSE(m_registry.normalSelectionAction()->isChecked());

    m_registry.deactivateProject();
    EXPECT_EQ(m_registry.sceneCount(), 0u);
    EXPECT_EQ(m_registry.background(1), nullptr);
    EXPECT_TRUE(m_registry.normalSelectionAction()->isChecked());
}

TEST(PlanSceneRegistryScaling, ImageSizeScaling)
{
    EXPECT_EQ(PlanSceneRegistry::scaledImageSize(QSize(101, 50), 1.5, true), QSize(152, 75));
    EXPECT_EQ(PlanSceneRegistry::scaledImageSize(QSize(3, 1), 0.5, true), QSize(2, 1));
    EXPECT_EQ(PlanSceneRegistry::scaledImageSize(QSize(101, 50), 1.5, false), QSize(101, 50));
    // An image that did not load has no size to scale.
    EXPECT_EQ(PlanSceneRegistry::scaledImageSize(QSize(-1, -1), 2.0, true), QSize(0, 0));
}

} // namespace
