// A new project's content from its description: timeline and cue list,
// controllers with their universes, video canvases and remote devices, the
// layouts with their numbers and tabs, and the view-state defaults.

#include "applications/lanterix/project/NewProjectContent.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "components/lx_engine/output/Controller.h"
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
#include "components/lx_engine/programming/TriggerKinds.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ScreenScaling.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QApplication>

#include <vector>

namespace {

using Description = LanterixProjectInitialiser::ControllerDescription;

Description controller(quint8 type, quint32 number, quint32 capacity, const QString &name = QString(),
                       std::vector<Description> devices = {})
{
    Description description;
    description.deviceType = type;
    description.count = number;
    description.capacity = capacity;
    description.name = name;
    description.subEntries = std::move(devices);
    return description;
}

Description device(quint8 type, quint32 number, const QString &name = QString(), const QString &serial = QString())
{
    Description description;
    description.deviceType = type;
    description.count = number;
    description.name = name;
    description.secondText = serial;
    return description;
}

template <class T> std::vector<Archive::ConstObjectPtr<T>> objectsOf(Archive::DatabaseId databaseId)
{
    std::vector<Archive::ConstObjectPtr<T>> objects;
    Archive::ArrayIterator<T> it = Archive::arrayIterator(T::kArrayId, databaseId);
    while (it.next())
        objects.push_back(Archive::getObject<T>(it->objectId(), databaseId));
    return objects;
}

class NewProjectContent : public ::testing::Test
{
protected:
    NewProjectContent()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        m_sources.timelineDefaults.backgroundColour = 0xFF102030;
        m_sources.timelineDefaults.flagPolesVisible = true;
        m_sources.timelineDefaults.length = 90000;
    }
    ~NewProjectContent() override { Archive::closeDatabase(m_db); }

    void create(std::vector<Description> controllers)
    {
        LanterixProjectInitialiser initialiser;
        initialiser.controllers = std::move(controllers);
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        applyProjectInitialiser(m_db, initialiser, ServiceHosts{});
        createNewProjectContent(m_db, initialiser, m_sources);
        transaction.commit();
    }

    Archive::ConstObjectPtr<TimelineViewState> timelineView() const
    {
        return Archive::getObject<TimelineViewState>(8, m_db);
    }
    Archive::ConstObjectPtr<ProjectProperties> properties() const
    {
        return Archive::getObject<ProjectProperties>(0, m_db);
    }
    std::vector<Archive::ConstObjectPtr<Layout>> layouts() const { return objectsOf<Layout>(m_db); }
    std::vector<Archive::ConstObjectPtr<Controller>> controllers() const { return objectsOf<Controller>(m_db); }
    std::vector<Archive::ConstObjectPtr<Universe>> universes() const { return objectsOf<Universe>(m_db); }

    Archive::DatabaseId m_db;
    NewProjectSources m_sources;
};

TEST_F(NewProjectContent, WithoutControllersOneTimelineCuelistAndOrdinaryLayout)
{
    create({});

    const auto timelines = objectsOf<Timeline>(m_db);
    ASSERT_EQ(timelines.size(), 1u);
    const Archive::ObjectId timelineId = timelines[0]->objectId();
    EXPECT_EQ(timelines[0]->properties().backgroundColour, 0xFF102030u);
    EXPECT_TRUE(timelines[0]->properties().flagPolesVisible);
    EXPECT_EQ(timelines[0]->properties().length, 90000);
    EXPECT_EQ(timelines[0]->sceneRows(), std::vector<qint32>{0});
    const auto cuelists = objectsOf<Cuelist>(m_db);
    ASSERT_EQ(cuelists.size(), 1u);
    EXPECT_EQ(cuelists[0]->objectId(), timelineId);
    EXPECT_EQ(timelineView()->tabs(), std::vector<quint32>{timelineId});
    EXPECT_EQ(timelineView()->currentTab(), timelineId);
    EXPECT_TRUE(timelineView()->presetFilters().empty());

    EXPECT_TRUE(controllers().empty());
    EXPECT_EQ(properties()->networkPrimary(), ProjectProperties::kNoNetworkPrimary);

    const auto plans = layouts();
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_EQ(plans[0]->identity().number(), 1u);
    EXPECT_EQ(plans[0]->properties(), properties()->defaultLayoutProperties());
    const auto space = Archive::getObject<Space>(Archive::ObjectId(plans[0]->space()), m_db);
    ASSERT_TRUE(space);
    EXPECT_EQ(space->number(), 1u);
    const QSize size = properties()->defaultLayoutProperties().size();
    EXPECT_EQ(space->outline(), (std::vector<QPointF>{QPointF(0, 0), QPointF(size.width(), 0),
                                                      QPointF(size.width(), size.height()),
                                                      QPointF(0, size.height())}));
    EXPECT_TRUE(objectsOf<PixtureContainer>(m_db).empty());
    const auto layoutView = Archive::getObject<LayoutManagerState>(2, m_db);
    EXPECT_EQ(layoutView->tabs(), std::vector<quint32>{plans[0]->objectId()});
    EXPECT_EQ(layoutView->currentTab(), plans[0]->objectId());

    const auto colours = Archive::getObject<ColourDataState>(0, m_db);
    EXPECT_EQ(colours->swatchColours(), (std::vector<quint32>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}));
    EXPECT_EQ(colours->paletteColours(), (std::vector<quint32>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF00FFFF,
                                                               0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF, 0xFF000000}));
}

TEST_F(NewProjectContent, VideoControllerGetsCanvasLayoutCompositionAndPixtureContainer)
{
    struct Case
    {
        quint8 type;
        quint32 capacity;
    };
    for (const Case &c : {Case{5, 512000u}, Case{4, 256000u}}) {
        SCOPED_TRACE(c.type);
        Archive::closeDatabase(m_db);
        m_db = Archive::createDatabase(makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled,
                                                             Archive::FormatInfo::kAutoSaveDisabled),
                                       projectSectionTable());
        create({controller(c.type, 1, 256000)});

        const auto units = controllers();
        ASSERT_EQ(units.size(), 1u);
        const Archive::ObjectId controllerId = units[0]->objectId();
        EXPECT_EQ(properties()->networkPrimary(), qint32(controllerId));

        const auto plans = layouts();
        ASSERT_EQ(plans.size(), 1u) << "no ordinary layout beside the canvas";
        const Layout &canvas = *plans[0];
        EXPECT_EQ(units[0]->videoLayoutId(), qint32(canvas.objectId()));
        EXPECT_EQ(canvas.identity().number(), 1u);
        EXPECT_EQ(canvas.space(), -1);
        EXPECT_EQ(canvas.properties().size(), QSize(1920, 1080));
        EXPECT_EQ(canvas.properties().gridSpacing(), QPoint(1, 1));
        EXPECT_EQ(canvas.properties().gridSubdivisions(), QPoint(10, 10));
        EXPECT_EQ(canvas.properties().gridColour(), properties()->defaultLayoutProperties().gridColour());
        EXPECT_TRUE(objectsOf<Space>(m_db).empty());

        const auto compositions = objectsOf<Composition>(m_db);
        ASSERT_EQ(compositions.size(), 1u);
        EXPECT_EQ(compositions[0]->number(), 1u);
        EXPECT_EQ(compositions[0]->controller(), qint32(controllerId));

        const auto container = Archive::getObject<PixtureContainer>(canvas.objectId(), m_db);
        ASSERT_TRUE(container);
        EXPECT_EQ(container->capacity(), qint32(c.capacity));
        EXPECT_EQ(objectsOf<PixtureContainer>(m_db).size(), 1u);

        EXPECT_EQ(timelineView()->presetFilters(), std::vector<quint32>{4});
        EXPECT_EQ(Archive::getObject<LayoutManagerState>(2, m_db)->tabs(), std::vector<quint32>{canvas.objectId()});
    }
}

TEST_F(NewProjectContent, DefaultUniversesFollowTypeAndCapacity)
{
    struct Case
    {
        quint8 type;
        quint32 capacity;
        std::vector<quint32> outputs;
    };
    const std::vector<Case> cases{
        {1, 1024, {0, 1}}, {1, 512, {0}}, {1, 513, {0, 1}}, {3, 512, {}}, {2, 10240, {}}, {5, 256000, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " capacity " << c.capacity);
        std::vector<quint32> outputs;
        for (const UniverseAddress &address : defaultControllerUniverses(c.type, c.capacity)) {
            EXPECT_EQ(address.kind, UniverseKind::Dmx);
            outputs.push_back(address.number);
        }
        EXPECT_EQ(outputs, c.outputs);
    }

    create({controller(1, 7, 1024), controller(1, 8, 512)});
    const auto units = controllers();
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]->capacity(), 1024u);
    EXPECT_EQ(units[0]->number(), 7u);
    std::vector<std::pair<qint32, quint32>> owned;
    for (const auto &universe : universes())
        owned.emplace_back(universe->controllerId(), universe->address().number);
    EXPECT_EQ(owned, (std::vector<std::pair<qint32, quint32>>{{qint32(units[0]->objectId()), 0},
                                                              {qint32(units[0]->objectId()), 1},
                                                              {qint32(units[1]->objectId()), 0}}));
}

TEST_F(NewProjectContent, MixedControllersNumberLayoutsInOrderAndLeaveFiltersEmpty)
{
    create({controller(1, 1, 1024, QStringLiteral("Main\nrack")), controller(5, 2, 512000),
            controller(4, 3, 256000)});

    const auto units = controllers();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0]->name(), QStringLiteral("Main rack"));
    EXPECT_EQ(properties()->networkPrimary(), qint32(units[0]->objectId()));
    EXPECT_TRUE(timelineView()->presetFilters().empty());

    // Two canvases in controller order, then the ordinary layout.
    const auto plans = layouts();
    ASSERT_EQ(plans.size(), 3u);
    std::vector<quint32> numbers;
    std::vector<quint32> ids;
    for (const auto &plan : plans) {
        numbers.push_back(plan->identity().number());
        ids.push_back(plan->objectId());
    }
    EXPECT_EQ(numbers, (std::vector<quint32>{1, 2, 3}));
    EXPECT_EQ(units[1]->videoLayoutId(), qint32(ids[0]));
    EXPECT_EQ(units[2]->videoLayoutId(), qint32(ids[1]));
    EXPECT_EQ(plans[2]->properties().size(), properties()->defaultLayoutProperties().size());
    EXPECT_NE(plans[2]->space(), -1);
    const auto layoutView = Archive::getObject<LayoutManagerState>(2, m_db);
    EXPECT_EQ(layoutView->tabs(), ids);
    EXPECT_EQ(layoutView->currentTab(), ids[0]);

    // Only lighting controllers: the lighting filters.
    Archive::closeDatabase(m_db);
    m_db = Archive::createDatabase(
        makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
        projectSectionTable());
    create({controller(1, 1, 512), controller(3, 2, 512)});
    EXPECT_EQ(timelineView()->presetFilters(), (std::vector<quint32>{0, 1}));
    EXPECT_EQ(layouts().size(), 1u);
}

TEST_F(NewProjectContent, RemoteDevicesGetNamesAboveTheirWheelAndNodeUniverses)
{
    create({controller(1, 1, 1024, QString(),
                       {device(109, 3, QStringLiteral("In wheel")), device(110, 16, QStringLiteral("Far\nnode"), QStringLiteral("S-1")),
                        device(114, 5, QStringLiteral("Above four")), device(101, 2),
                        // Hostile rows: a number the key cannot hold, a controller type.
                        device(109, 300), device(5, 1)})});

    const auto units = controllers();
    ASSERT_EQ(units.size(), 1u);
    const qint32 controllerId = qint32(units[0]->objectId());
    const auto devices = objectsOf<RemoteDevice>(m_db);
    ASSERT_EQ(devices.size(), 4u);
    struct Expected
    {
        quint8 type;
        quint8 number;
        QString name;
        int ports;
    };
    const std::vector<Expected> expected{{109, 3, QString(), 20},
                                         {110, 16, QStringLiteral("Far node"), 10},
                                         {114, 5, QStringLiteral("Above four"), 4},
                                         {101, 2, QString(), 0}};
    const auto all = universes();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(int(expected[i].type));
        const RemoteDevice &unit = *devices[i];
        EXPECT_EQ(unit.type(), expected[i].type);
        EXPECT_EQ(unit.number(), expected[i].number);
        EXPECT_EQ(unit.controller(), controllerId);
        EXPECT_EQ(unit.name(), expected[i].name);
        std::vector<quint16> ports;
        for (const auto &universe : all) {
            if (universe->kind() == UniverseKind::YoxDmx && universe->address().number == unit.objectId()) {
                EXPECT_EQ(universe->controllerId(), controllerId);
                ports.push_back(universe->address().port);
            }
        }
        ASSERT_EQ(int(ports.size()), expected[i].ports);
        for (int port = 0; port < expected[i].ports; ++port)
            EXPECT_EQ(ports[port], port);
    }
    EXPECT_EQ(devices[1]->serialNumber(0), QStringLiteral("S-1"));
    // The controller's own two DMX outputs besides the 34 node outputs.
    EXPECT_EQ(all.size(), 2u + 20u + 10u + 4u);
}

TEST_F(NewProjectContent, ChosenFeaturesAndTriggerColumnWidths)
{
    m_sources.chosenFeatures = std::map<qint32, qint32>{{5, GuiFeatures::Enabled}, {6, GuiFeatures::Disabled},
                                                        {12, 7}, {60, GuiFeatures::Enabled}};
    m_sources.fillTriggerColumnWidths = &TanselGUI::fillDefaultTriggerColumnWidths;
    create({});

    const auto features = Archive::getObject<GuiFeatures>(2, m_db);
    EXPECT_EQ(features->state(5), GuiFeatures::Enabled);
    EXPECT_EQ(features->state(6), GuiFeatures::Disabled);
    EXPECT_EQ(features->state(12), GuiFeatures::defaultState(12)) << "a state out of range is left out";
    EXPECT_EQ(features->state(60), GuiFeatures::Disabled);

    const std::vector<qint32> &widths = Archive::getObject<TriggerViewState>(9, m_db)->columnWidths();
    ASSERT_EQ(widths.size(), 6u);
    EXPECT_EQ(widths[0], 0);
    const QFontMetrics metrics(QApplication::font("QTreeView"));
    for (qint32 kind = 0; kind < 43; ++kind)
        EXPECT_GE(widths[1], metrics.horizontalAdvance(triggerKindName(kind)) + qRound(dpiScaled(4)));
    for (size_t column = 2; column < 6; ++column)
        EXPECT_EQ(widths[column], qRound(dpiScaled(200)));

    // A list that was already longer keeps its extra entries out: six exactly.
    std::vector<qint32> longer{9, 9, 9, 9, 9, 9, 9, 9};
    TanselGUI::fillDefaultTriggerColumnWidths(longer);
    EXPECT_EQ(longer.size(), 6u);
    EXPECT_EQ(longer[0], 9);
}

TEST_F(NewProjectContent, MissingFixedObjectsFailAndRollBack)
{
    LanterixProjectInitialiser initialiser;
    initialiser.addController(1);
    {
        Archive::Transaction transaction(m_db);
        try {
            createNewProjectContent(m_db, initialiser, m_sources);
            ADD_FAILURE() << "expected archive_exception";
        } catch (const Archive::archive_exception &error) {
            EXPECT_EQ(error.code(), Archive::archive_exception::kObjectNotPresent);
        }
    }
    EXPECT_TRUE(controllers().empty());
    EXPECT_TRUE(objectsOf<Timeline>(m_db).empty());
}

} // namespace
