#include "applications/lanterix/project/LoadMigrations.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/programming/PlaybackGroup.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/archive/OpenParams.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace {

class EditorProject final : public TanselEditorProject
{
public:
    EditorProject() : TanselEditorProject(1, 0, false) {}

protected:
    bool writeContents(QIODevice *, quint64 *, ProgressHandler *) override { return false; }
};

class RecordingPrompts : public LoadFixupPrompts
{
public:
    void showCritical(const QString &title, const QString &) override { titles.push_back(title); }
    std::optional<FontChoice> chooseMissingFont(const QString &, const QString &) override { return std::nullopt; }

    std::vector<QString> titles;
};

class LoadMigrations : public FixupTestDatabase
{
protected:
    void SetUp() override
    {
        add(Timeline(), 3);
        add(Cuelist(), 3);
        m_project.setDatabaseId(m_db);
    }

    // An opened project: the loaders' legacy holder exists.
    void prepareOpened()
    {
        Archive::OpenParams params;
        m_project.prepareOpen(params, false);
    }

    void run(quint16 storedVersion)
    {
        inTransaction([&] { runLoadMigrations(m_project, storedVersion, m_library, m_powerSupplies, m_prompts); });
    }

    // Handed on to the power-supply step only, which these tests do not
    // reach: an opaque stand-in that is never read.

    EditorProject m_project;
    FixtureLibrary m_library;
    KinetPowerSupplyLibrary m_powerSupplies{KinetPowerSupplyLibrary::builtInPath()};
    RecordingPrompts m_prompts;
};

// A new project (version 0) skips the fix-ups; the timeline repair runs and
// its record reaches the project all the same.
TEST_F(LoadMigrations, NewProjectRunsOnlyTheTimelineRepair)
{
    run(0);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 0u);
    const auto data = m_project.takeInitialisationData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->timelineChanges.count(3), 1u);
}

TEST_F(LoadMigrations, OpenedProjectRunsTheFixupsAndDropsTheLegacyRecord)
{
    prepareOpened();
    m_project.legacyData()->webUserAccounts = true;
    const std::weak_ptr<LegacyStreamedData> legacy = m_project.legacyData();

    run(522);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 8u);
    EXPECT_EQ(m_prompts.titles.size(), 1u);
    EXPECT_EQ(m_project.legacyData(), nullptr);
    EXPECT_TRUE(legacy.expired()) << "nothing else holds the record";
    const auto data = m_project.takeInitialisationData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->timelineChanges.count(3), 1u);
}

TEST_F(LoadMigrations, ProjectWithoutLegacyRecordStillMigrates)
{
    run(522);
    EXPECT_EQ(count(PlaybackGroup::kArrayId), 8u);
    EXPECT_NE(m_project.takeInitialisationData(), nullptr);
}

} // namespace
