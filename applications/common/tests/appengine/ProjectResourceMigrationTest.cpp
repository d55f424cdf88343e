#include "applications/common/appengine/ProjectResourceMigration.h"

#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/ResourceKeys.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

class ProjectResourceMigration : public FixupTestDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QDir working(m_folder.path());
        working.mkpath(QStringLiteral("layouts"));
        working.mkpath(QStringLiteral("media_clips"));
        writeFile(QStringLiteral("layouts/plan.png"), "image");
        writeFile(QStringLiteral("media_clips/show.tar.gz"), "media");
        writeFile(QStringLiteral("layouts/unlisted.png"), "other");

        ResourceKeys keys;
        keys.setKeys({{1, QStringLiteral("layouts/plan.png")},
                      {2, QStringLiteral("media_clips/show.tar.gz")},
                      {3, QStringLiteral("/srv/shared/logo.png")},
                      {4, QStringLiteral("elsewhere/missing.png")},
                      {5, QStringLiteral("layouts/plan.png")}});
        add(keys, 12);
        for (quint32 layout : {0u, 1u, 2u})
            add(Layout(), layout);
        for (quint32 clip : {5u, 6u})
            add(MediaClip(), clip);
        ProjectProperties project;
        LayoutProperties defaults;
        defaults.setBackgroundElements({7});
        project.setDefaultLayoutProperties(defaults);
        add(project, ProjectProperties::kObjectNumber);

        m_legacy.legacyLayoutResources[{Layout::kArrayId, 0}] = {1, 2};
        m_legacy.legacyLayoutResources[{Layout::kArrayId, 1}] = {3, 0};
        m_legacy.legacyLayoutResources[{Layout::kArrayId, 2}] = {4, 0}; // relative, not moved: nothing
        m_legacy.legacyLayoutResources[{0, 0}] = {1, 0};                // the project's default list
        m_legacy.legacyLayoutResources[{0, 12}] = {3, 0};               // array 0, not the project: skipped
        m_legacy.legacyLayoutResources[{5, 1}] = {3, 0};                // no background owner: skipped
        m_legacy.legacyMediaClipResources[5] = 2;
        m_legacy.legacyMediaClipResources[6] = 3;
        m_legacy.legacyMediaClipResources[9] = 5; // no such clip
    }

    void writeFile(const QString &relativePath, const QByteArray &content)
    {
        QFile file(QDir(m_folder.path()).filePath(relativePath));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void migrate(quint16 version)
    {
        inTransaction([&] { migrateProjectResources(m_folder.path(), m_db, version, m_legacy); });
    }

    Archive::ConstObjectPtr<BackgroundElement> background(quint32 layout) const
    {
        const std::vector<qint32> &list = get<Layout>(layout)->properties().backgroundElements();
        if (list.size() != 1)
            return {};
        return get<BackgroundElement>(quint32(list.front()));
    }

    QTemporaryDir m_folder;
    LegacyStreamedData m_legacy;
};

TEST_F(ProjectResourceMigration, ProjectsFrom62OnAreLeftAlone)
{
    migrate(62);
    EXPECT_FALSE(QDir(m_folder.path()).exists(QStringLiteral("resources")));
    EXPECT_TRUE(QFile::exists(QDir(m_folder.path()).filePath(QStringLiteral("layouts/plan.png"))));
    EXPECT_NE(get<ResourceKeys>(12).get(), nullptr);
    EXPECT_EQ(count(BackgroundElement::kArrayId), 0u);
}

TEST_F(ProjectResourceMigration, MovesKeyedFilesAndRecordsTheirIdentities)
{
    migrate(61);
    const QDir working(m_folder.path());
    const QDir resources(working.filePath(QStringLiteral("resources")));
    EXPECT_FALSE(working.exists(QStringLiteral("layouts/plan.png")));
    EXPECT_FALSE(working.exists(QStringLiteral("media_clips/show.tar.gz")));
    EXPECT_TRUE(working.exists(QStringLiteral("layouts/unlisted.png"))) << "no key names it";

    // Layout 0: the moved file, its name as path, the fit mode u, scale 10.
    const auto plan = background(0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->path(), QStringLiteral("plan.png"));
    EXPECT_EQ(plan->fitMode(), 2);
    EXPECT_DOUBLE_EQ(plan->scale(), BackgroundElement::kImageFileScale);
    EXPECT_TRUE(resources.exists(plan->resource().toString(QUuid::WithBraces) + QStringLiteral(".png")));

    // Layout 1 and clip 6 share the identity of one absolute path.
    const auto logo = background(1);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->path(), QStringLiteral("/srv/shared/logo.png"));
    EXPECT_EQ(get<MediaClip>(6)->resource(), logo->resource());
    EXPECT_EQ(get<MediaClip>(6)->path(), QStringLiteral("/srv/shared/logo.png"));

    EXPECT_TRUE(get<Layout>(2)->properties().backgroundElements().empty()) << "unresolved key";

    // The project's reference is appended to its default layout properties'
    // list, after what it held; the same key gives the same identity.
    const std::vector<qint32> projectList =
        get<ProjectProperties>(ProjectProperties::kObjectNumber)->defaultLayoutProperties().backgroundElements();
    ASSERT_EQ(projectList.size(), 2u);
    EXPECT_EQ(projectList[0], 7);
    const auto projectBackground = get<BackgroundElement>(quint32(projectList[1]));
    ASSERT_TRUE(projectBackground);
    EXPECT_EQ(projectBackground->resource(), plan->resource());
    EXPECT_EQ(projectBackground->path(), QStringLiteral("plan.png"));
    EXPECT_EQ(projectBackground->fitMode(), 0);
    EXPECT_DOUBLE_EQ(projectBackground->scale(), BackgroundElement::kImageFileScale);
    EXPECT_EQ(count(BackgroundElement::kArrayId), 3u);

    const auto clip = get<MediaClip>(5);
    EXPECT_EQ(clip->path(), QStringLiteral("show.tar.gz"));
    EXPECT_TRUE(resources.exists(clip->resource().toString(QUuid::WithBraces) + QStringLiteral(".tar.gz")));

    EXPECT_EQ(get<ResourceKeys>(12).get(), nullptr) << "the key table is gone";
}

TEST_F(ProjectResourceMigration, ProjectReferenceWithoutProjectPropertiesIsSkipped)
{
    inTransaction([&] {
        Archive::deleteObject(ProjectProperties::kArrayId,
                              Archive::getObject(ProjectProperties::kArrayId, ProjectProperties::kObjectNumber, m_db),
                              m_db);
    });
    migrate(61);
    EXPECT_EQ(count(BackgroundElement::kArrayId), 2u) << "only the two layouts' elements";
    EXPECT_TRUE(background(0));
    EXPECT_TRUE(background(1));
}

} // namespace
