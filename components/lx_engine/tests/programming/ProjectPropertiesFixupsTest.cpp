#include "components/lx_engine/programming/ProjectPropertiesFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include "zephon_core/archive/ArrayIterator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kProductionPortal = QStringLiteral("production");
const QString kProductionEndpoint = QStringLiteral("api.production.example");
constexpr quint32 kFreshKey = 0x5EED5EED;

class ProjectPropertiesFixupsTest : public FixupTestDatabase
{
protected:
    // Properties as an older project leaves them when nothing needs mending
    // at the current version.
    static ProjectProperties oldProperties()
    {
        ProjectProperties p;
        p.setScrambleKey(0xABCD);
        p.setNetworkPrimary(2);
        p.setControllerApiVersion(5);
        p.setRemoteSitePortal(QStringLiteral("old portal"));
        p.setPortalEndpoint(QStringLiteral("old.example"));
        p.setResourceMask(0x102);
        LayoutProperties layout;
        layout.setSize(QSize(800, 600));
        layout.setGridSpacing(QPoint(24, 30));
        p.setDefaultLayoutProperties(layout);
        return p;
    }

    // Replaces the project's controllers and properties.
    void project(const std::vector<quint32> &controllers, const ProjectProperties &properties)
    {
        inTransaction([&] {
            for (const Archive::ArrayId arrayId : {ProjectProperties::kArrayId, Controller::kArrayId}) {
                auto objects = Archive::arrayIteratorInContext(arrayId, m_db);
                while (objects.next())
                    Archive::deleteObject(arrayId, objects.current(), m_db);
            }
        });
        for (const quint32 number : controllers)
            add(Controller(), number);
        add(properties, ProjectProperties::kObjectNumber);
    }

    void run(quint16 version)
    {
        inTransaction([&] {
            fixupProjectProperties(version, m_db, kProductionPortal, kProductionEndpoint, [] { return kFreshKey; });
        });
    }

    Archive::ConstObjectPtr<ProjectProperties> properties() const { return get<ProjectProperties>(0); }
};

} // namespace

TEST_F(ProjectPropertiesFixupsTest, VersionGatesOnBothSides)
{
    const struct
    {
        quint16 version;
        bool portal;     // v < 271
        bool planUnit;   // v < 304
        bool bitSeven;   // v < 608
        bool freshKey;   // v < 654
    } rows[] = {
        {270, true, true, true, true},      {271, false, true, true, true},   {303, false, true, true, true},
        {304, false, false, true, true},    {607, false, false, true, true},  {608, false, false, false, true},
        {653, false, false, false, true},   {654, false, false, false, false}, {780, false, false, false, false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.version);
        project({2}, oldProperties());
        run(r.version);
        const auto p = properties();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->remoteSitePortal(), r.portal ? kProductionPortal : QStringLiteral("old portal"));
        EXPECT_EQ(p->portalEndpoint(), r.portal ? kProductionEndpoint : QStringLiteral("old.example"));
        EXPECT_EQ(p->defaultLayoutProperties().size(), r.planUnit ? QSize(8000, 6000) : QSize(800, 600));
        EXPECT_EQ(p->defaultLayoutProperties().gridSpacing(), r.planUnit ? QPoint(240, 300) : QPoint(24, 30));
        EXPECT_EQ(p->resourceMask(), r.bitSeven ? 0x182u : 0x102u);
        EXPECT_EQ(p->scrambleKey(), r.freshKey ? kFreshKey : 0xABCDu);
        EXPECT_EQ(p->networkPrimary(), 2);
        EXPECT_EQ(p->controllerApiVersion(), 5);
    }
}

TEST_F(ProjectPropertiesFixupsTest, NetworkPrimaryNamesACommittedControllerOrNone)
{
    const struct
    {
        const char *what;
        std::vector<quint32> controllers;
        qint32 stored;
        qint32 expected;
    } rows[] = {
        {"valid", {3, 7}, 7, 7},
        {"deleted controller", {3, 7}, 5, 3},
        {"none set", {4}, -1, 4},
        {"no controllers", {}, 5, -1},
        {"none and no controllers", {}, -1, -1},
        {"damaged negative", {6}, -9, 6},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        ProjectProperties p = oldProperties();
        p.setNetworkPrimary(r.stored);
        project(r.controllers, p);
        run(780);
        EXPECT_EQ(properties()->networkPrimary(), r.expected);
    }
}

TEST_F(ProjectPropertiesFixupsTest, ApiVersionZeroIsRaisedOnEveryLoad)
{
    for (const quint16 api : {quint16(0), quint16(1), quint16(7)}) {
        SCOPED_TRACE(api);
        ProjectProperties p = oldProperties();
        p.setControllerApiVersion(api);
        project({2}, p);
        run(780);
        EXPECT_EQ(properties()->controllerApiVersion(), api == 0 ? 1 : api);
    }
}

TEST_F(ProjectPropertiesFixupsTest, CurrentProjectIsNotEditedAndASecondRunChangesNothing)
{
    project({2}, oldProperties());
    const auto before = properties(); // held, so that its address cannot be reused
    run(780);
    EXPECT_EQ(properties().get(), before.get()) << "an edit was made with nothing to change";

    // An old project is mended once; running the every-load parts again on
    // the result changes nothing.
    ProjectProperties p = oldProperties();
    p.setNetworkPrimary(9);
    p.setControllerApiVersion(0);
    project({2}, p);
    run(780);
    const auto mended = properties();
    EXPECT_EQ(mended->networkPrimary(), 2);
    EXPECT_EQ(mended->controllerApiVersion(), 1);
    run(780);
    EXPECT_EQ(properties().get(), mended.get());
}

TEST_F(ProjectPropertiesFixupsTest, ProjectWithoutPropertiesIsLeftAlone)
{
    add(Controller(), 2);
    EXPECT_NO_THROW(run(100));
    EXPECT_EQ(count(ProjectProperties::kArrayId), 0u);
}
