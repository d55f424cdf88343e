#include "components/lx_engine/programming/TanselProjectResourceManager.h"

#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/output/DmxRecording.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/programming/Adjustment.h"
#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"

#include "components/lx_engine/tests/programming/FixupTestDatabase.h"
#include "zephon_core/io/FileArchive.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

ThemeImageSourceLookup image(const QUuid &identity, const QString &path)
{
    ThemeImageSourceLookup lookup;
    lookup.resourceId = identity;
    lookup.sourcePath = path;
    return lookup;
}

// A working folder with stored copies in "resources" and, beside it, an
// outside folder holding the source files the objects name.
class ProjectResourceIndex : public FixupTestDatabase
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        QDir(m_root.path()).mkpath(QStringLiteral("work/resources"));
        QDir(m_root.path()).mkpath(QStringLiteral("outside"));
        m_working = QDir(m_root.path()).filePath(QStringLiteral("work"));
    }

    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString outside(const QString &name) const
    {
        return QDir(m_root.path()).filePath(QStringLiteral("outside/") + name);
    }

    // A resource whose stored copy holds `stored` and whose source file
    // (unless `source` is empty) holds `source`.
    QUuid resource(const QString &name, const QByteArray &stored, const QByteArray &source)
    {
        const QUuid identity = QUuid::createUuid();
        writeFile(QDir(m_working).filePath(QStringLiteral("resources/") + identity.toString(QUuid::WithBraces)
                                           + QStringLiteral(".png")),
                  stored);
        if (!source.isEmpty())
            writeFile(outside(name), source);
        return identity;
    }

    quint32 addClip(const QString &name, const QUuid &identity, const QString &path)
    {
        MediaClip clip;
        clip.setName(name);
        clip.setResource(identity);
        clip.setPath(path);
        return add(clip);
    }

    void index()
    {
        inTransaction([&] { m_manager.indexProject(m_working, m_db); });
    }

    QTemporaryDir m_root;
    QString m_working;
    TanselProjectResourceManager m_manager;
};

TEST_F(ProjectResourceIndex, ChecksEachSourceAgainstItsStoredCopy)
{
    struct Case
    {
        const char *what;
        QByteArray stored;
        QByteArray source;   // empty: the source file is missing
        bool storedCopy;     // false: the identity has no file in "resources"
        bool changed;
    };
    const Case cases[] = {
        {"identical source", "same", "same", true, false},
        {"changed source", "old", "new", true, true},
        {"same size, other bytes", "abcd", "abce", true, true},
        {"missing source keeps the stored copy", "old", "", true, false},
        {"no stored copy: recorded from the source", "", "fresh", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = outside(QStringLiteral("file.png"));
        QFile::remove(path);
        QUuid identity = QUuid::createUuid();
        if (c.storedCopy)
            identity = resource(QStringLiteral("file.png"), c.stored, c.source);
        else
            writeFile(path, c.source);
        const quint32 clip = addClip(QStringLiteral("Clip"), identity, path);

        index();
        if (c.changed) {
            ASSERT_EQ(m_manager.changedResources().size(), 1u);
            EXPECT_EQ(m_manager.changedResources()[0],
                      (ChangedResource{QStringLiteral("Clip"), identity, path, kResourceMediaClips}));
            EXPECT_EQ(m_manager.pendingUpdates(), QList<QUuid>{identity});
        } else {
            EXPECT_TRUE(m_manager.changedResources().empty());
            EXPECT_TRUE(m_manager.pendingUpdates().isEmpty());
        }
        EXPECT_TRUE(m_manager.isUsedFor(identity, kResourceMediaClips));
        EXPECT_EQ(m_manager.find(identity)->available, c.storedCopy);
        // Only a reference without a stored copy would be copied in from outside at the next save.
        EXPECT_EQ(m_manager.outsideResources(kResourceMediaClips).contains(identity), !c.storedCopy);
        EXPECT_FALSE(m_manager.outsideResources(kResourceLayoutBackgrounds).contains(identity));

        // Nothing is rebound when nothing is pending; a changed source is.
        bool rebound = false;
        inTransaction([&] { rebound = m_manager.applyPendingUpdates(m_db); });
        EXPECT_EQ(rebound, c.changed);
        EXPECT_EQ(get<MediaClip>(clip)->resource() != identity, c.changed);
        inTransaction([&] {
            Archive::deleteObject(MediaClip::kArrayId, Archive::editObject<MediaClip>(clip, m_db), m_db);
        });
    }
}

TEST_F(ProjectResourceIndex, OneChangedFileOfTwoClipsIsOnePendingIdentityAndOneNewCopy)
{
    const QUuid shared = resource(QStringLiteral("show.mov"), "take 1", "take 2");
    const QUuid other = resource(QStringLiteral("other.mov"), "same", "same");
    const quint32 first = addClip(QStringLiteral("Intro"), shared, outside(QStringLiteral("show.mov")));
    const quint32 second = addClip(QStringLiteral("Outro"), shared, outside(QStringLiteral("show.mov")));
    const quint32 third = addClip(QStringLiteral("Other"), other, outside(QStringLiteral("other.mov")));

    index();
    ASSERT_EQ(m_manager.changedResources().size(), 2u);
    EXPECT_EQ(m_manager.changedResources()[0].name, QStringLiteral("Intro"));
    EXPECT_EQ(m_manager.changedResources()[1].name, QStringLiteral("Outro"));
    EXPECT_EQ(m_manager.pendingUpdates(), QList<QUuid>{shared});

    bool rebound = false;
    inTransaction([&] { rebound = m_manager.applyPendingUpdates(m_db); });
    EXPECT_TRUE(rebound);
    const QUuid fresh = get<MediaClip>(first)->resource();
    EXPECT_NE(fresh, shared);
    EXPECT_EQ(get<MediaClip>(second)->resource(), fresh);
    EXPECT_EQ(get<MediaClip>(third)->resource(), other);
    EXPECT_FALSE(m_manager.isUsedFor(shared, kResourceMediaClips)) << "both users moved to the new copy";
    EXPECT_TRUE(m_manager.isUsedFor(fresh, kResourceMediaClips));
    EXPECT_EQ(m_manager.filePath(fresh), outside(QStringLiteral("show.mov")));
    EXPECT_EQ(m_manager.pendingUpdates(), QList<QUuid>{shared}) << "the index result stays until the next index";
}

TEST_F(ProjectResourceIndex, ASourceGoneBeforeRebindingKeepsTheStoredCopy)
{
    const QUuid identity = resource(QStringLiteral("show.mov"), "take 1", "take 2");
    const quint32 clip = addClip(QStringLiteral("Clip"), identity, outside(QStringLiteral("show.mov")));
    index();
    ASSERT_EQ(m_manager.pendingUpdates(), QList<QUuid>{identity});
    QFile::remove(outside(QStringLiteral("show.mov")));
    bool rebound = true;
    inTransaction([&] { rebound = m_manager.applyPendingUpdates(m_db); });
    EXPECT_FALSE(rebound);
    EXPECT_EQ(get<MediaClip>(clip)->resource(), identity);
    EXPECT_TRUE(m_manager.isUsedFor(identity, kResourceMediaClips));
}

TEST_F(ProjectResourceIndex, ListsChangedResourcesKindByKindUnderTheirNames)
{
    // Every kind changed, added in an order other than the visiting order.
    auto changed = [&](const char *file) { return resource(QLatin1String(file), "old", "new"); };
    auto source = [&](const char *file) { return outside(QLatin1String(file)); };
    InterfaceFont font;
    font.setSerial(3);
    font.setResourceId(changed("face.ttf"));
    font.setFilePath(source("face.ttf"));
    add(font);
    Composition composition;
    composition.setName(QStringLiteral("Facade"));
    for (quint8 target : {quint8(1), quint8(0)}) {
        ContentTarget content;
        content.outputMask.kind = OutputMask::kImage;
        content.outputMask.imageId = changed(target == 0 ? "primary.png" : "secondary.png");
        content.outputMask.imagePath = source(target == 0 ? "primary.png" : "secondary.png");
        composition.insertContentTarget(target, content);
    }
    add(composition);
    Adjustment adjustment;
    adjustment.setNumber(4);
    adjustment.outputMask.kind = OutputMask::kImage;
    adjustment.outputMask.imageId = changed("mask.png");
    adjustment.outputMask.imagePath = source("mask.png");
    add(adjustment);
    FixtureModel model;
    model.spec().name = QStringLiteral("Wash");
    model.spec().legacy = true;
    model.setDefinitionResource(changed("wash.xml"));
    model.setDefinitionPath(source("wash.xml"));
    add(model);
    DmxRecording recording;
    recording.setName(QStringLiteral("Show take"));
    recording.setResourceId(changed("take.rec"));
    recording.setFilePath(source("take.rec"));
    add(recording);
    addClip(QStringLiteral("Intro"), changed("intro.mov"), source("intro.mov"));
    BackgroundElement plan;
    plan.setResource(changed("plan.png"));
    plan.setPath(source("plan.png"));
    const qint32 planNumber = qint32(add(plan));
    BackgroundElement site;
    site.setResource(changed("site.png"));
    site.setPath(source("site.png"));
    const qint32 siteNumber = qint32(add(site));
    Layout layout;
    LayoutProperties properties;
    properties.setBackgroundElements({planNumber});
    layout.setProperties(properties);
    layout.setIdentity(UserObjectId(2, QString()));
    add(layout);
    ProjectProperties project;
    LayoutProperties defaults;
    defaults.setBackgroundElements({siteNumber});
    project.setDefaultLayoutProperties(defaults);
    add(project, ProjectProperties::kObjectNumber);

    index();
    QStringList names;
    for (const ChangedResource &entry : m_manager.changedResources())
        names << entry.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Default layout background"), QStringLiteral("Layout 2"),
                                  QStringLiteral("Intro"), QStringLiteral("Show take"), QStringLiteral("Wash (Legacy)"),
                                  QStringLiteral("Adjustment 4"), QStringLiteral("Facade - Primary"),
                                  QStringLiteral("Facade - Secondary"), QStringLiteral("Font 3")}));
    EXPECT_EQ(m_manager.pendingUpdates().size(), 9);

    // Each kind is rebound where it keeps its identity.
    inTransaction([&] { EXPECT_TRUE(m_manager.applyPendingUpdates(m_db)); });
    for (const ChangedResource &entry : m_manager.changedResources()) {
        SCOPED_TRACE(entry.name.toStdString());
        EXPECT_FALSE(m_manager.isUsedFor(entry.identity, entry.kind));
    }
}

TEST_F(ProjectResourceIndex, OnlyThemesInUseAreCheckedAndNamedByPlace)
{
    const QUuid used = resource(QStringLiteral("icon.png"), "old", "new");
    const QUuid unused = resource(QStringLiteral("splash.png"), "old", "new");
    InterfaceTheme theme;
    theme.setIcons({{3, image(used, outside(QStringLiteral("icon.png")))}});
    const quint32 usedTheme = add(theme);
    InterfaceTheme idle;
    idle.setSplashImage(1, image(unused, outside(QStringLiteral("splash.png"))));
    add(idle);
    InterfaceConfiguration configuration;
    configuration.setThemeId(usedTheme);
    add(configuration);

    index();
    ASSERT_EQ(m_manager.changedResources().size(), 1u);
    EXPECT_EQ(m_manager.changedResources()[0].name, QStringLiteral("Interface Image icon3"));
    EXPECT_EQ(m_manager.changedResources()[0].kind, kResourceInterfaceImages);
    EXPECT_EQ(m_manager.pendingUpdates(), QList<QUuid>{used});
    EXPECT_TRUE(m_manager.isUsedFor(unused, kResourceInterfaceImages)) << "counting visits every theme";

    inTransaction([&] { EXPECT_TRUE(m_manager.applyPendingUpdates(m_db)); });
    EXPECT_NE(get<InterfaceTheme>(usedTheme)->icons().at(3).resourceId, used);
}

TEST_F(ProjectResourceIndex, ExtractionNamesFreeCopiesAndRepointsOnlyImageMasks)
{
    const QUuid logo = resource(QStringLiteral("logo.png"), "stored logo", "");
    const QUuid shape = resource(QStringLiteral("shape.png"), "stored shape", "");
    BackgroundElement element;
    element.setResource(logo);
    element.setPath(QStringLiteral("/gone/logo.png"));
    const quint32 background = add(element);
    ProjectProperties project;
    LayoutProperties defaults;
    defaults.setBackgroundElements({qint32(background)});
    project.setDefaultLayoutProperties(defaults);
    add(project, ProjectProperties::kObjectNumber);
    Adjustment adjustment; // a mask not of the image kind that still names a file
    adjustment.outputMask.imageId = shape;
    adjustment.outputMask.imagePath = QStringLiteral("/gone/shape.png");
    const quint32 adjusted = add(adjustment);
    FixtureModel model; // no identity: never indexed nor extracted
    model.setDefinitionPath(QStringLiteral("/gone/model.xml"));
    const quint32 modelNumber = add(model);
    index();

    const QString target = QDir(m_root.path()).filePath(QStringLiteral("extracted/deep"));
    QDir().mkpath(target);
    writeFile(QDir(target).filePath(QStringLiteral("logo.png")), "x");
    writeFile(QDir(target).filePath(QStringLiteral("logo(1).png")), "y");
    inTransaction([&] { m_manager.extractResources(0xFFFF, target, m_db); });
    const QString copy = QDir(target).filePath(QStringLiteral("logo(2).png"));
    EXPECT_EQ(get<BackgroundElement>(background)->path(), copy);
    EXPECT_EQ(get<BackgroundElement>(background)->resource(), logo);
    QFile extracted(copy);
    ASSERT_TRUE(extracted.open(QIODevice::ReadOnly));
    EXPECT_EQ(extracted.readAll(), QByteArray("stored logo"));
    EXPECT_FALSE(QFile::exists(QDir(target).filePath(QStringLiteral("shape.png"))));
    EXPECT_EQ(get<Adjustment>(adjusted)->outputMask.imagePath, QStringLiteral("/gone/shape.png"));
    EXPECT_EQ(get<FixtureModel>(modelNumber)->definitionPath(), QStringLiteral("/gone/model.xml"));

    // Export copies the non-image mask too, and changes no object.
    const QString exported = QDir(m_root.path()).filePath(QStringLiteral("exported"));
    const Snapshot before = snapshot();
    m_manager.exportResources(kResourceOutputMaskImages | kResourceLayoutBackgrounds, exported, m_db);
    EXPECT_TRUE(QFile::exists(QDir(exported).filePath(QStringLiteral("shape.png"))));
    EXPECT_TRUE(QFile::exists(QDir(exported).filePath(QStringLiteral("logo(2).png"))));
    EXPECT_EQ(snapshot(), before);

    // Only the requested kinds; a folder that cannot be made does nothing.
    const QString onlyMasks = QDir(m_root.path()).filePath(QStringLiteral("masks"));
    m_manager.exportResources(kResourceOutputMaskImages, onlyMasks, m_db);
    EXPECT_EQ(QDir(onlyMasks).entryList(QDir::Files), QStringList{QStringLiteral("shape.png")});
    writeFile(QDir(m_root.path()).filePath(QStringLiteral("plain")), "a file");
    m_manager.exportResources(0xFFFF, QDir(m_root.path()).filePath(QStringLiteral("plain/sub")), m_db);
    EXPECT_FALSE(QFileInfo::exists(QDir(m_root.path()).filePath(QStringLiteral("plain/sub"))));
}

TEST_F(ProjectResourceIndex, FollowsTheWorkingFolderWhenItMoves)
{
    const QUuid identity = resource(QStringLiteral("a.png"), "stored", "");
    addClip(QStringLiteral("Clip"), identity, QString());
    index();
    const QString moved = QDir(m_root.path()).filePath(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().rename(m_working, moved));

    m_manager.setProjectFolder(moved + QStringLiteral("/"));
    EXPECT_EQ(QDir::cleanPath(m_manager.projectFolder()), moved);
    EXPECT_EQ(m_manager.filePath(identity),
              moved + QStringLiteral("/resources/") + identity.toString(QUuid::WithBraces) + QStringLiteral(".png"));

    // An unindexed manager has no folder to follow.
    TanselProjectResourceManager fresh;
    fresh.setProjectFolder(moved);
    EXPECT_TRUE(fresh.projectFolder().isEmpty());
}

TEST(ProjectResourceArchive, AnUnreviewedOutsideFileStaysOutEvenThroughTheBaseClass)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto outsideFile = [&](const char *name, const QByteArray &content) {
        QFile file(folder.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    TanselProjectResourceManager manager;
    const QUuid fromElsewhere = manager.addFile(outsideFile("elsewhere.mov", "came with the project"));
    const QUuid chosen = manager.addFile(outsideFile("chosen.mov", "the user's clip"));
    manager.setFileUsage(fromElsewhere, kResourceMediaClips, true);
    manager.setFileUsage(chosen, kResourceMediaClips, true);
    manager.setUnreviewed({fromElsewhere});

    const QString archivePath = folder.filePath(QStringLiteral("out.tgz"));
    {
        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive writer;
        ASSERT_TRUE(writer.open(FileArchive::kWrite, &file, FileArchive::kGzipTar));
        const ResourceManager &base = manager;
        base.writeToArchive(writer, QStringLiteral("resources"), kResourceMediaClips, {}, {}, nullptr);
        EXPECT_TRUE(writer.close());
    }
    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(archivePath, names));
    const QString listing = names.join(u'\n');
    EXPECT_TRUE(listing.contains(chosen.toString(QUuid::WithBraces))) << listing.toStdString();
    EXPECT_FALSE(listing.contains(fromElsewhere.toString(QUuid::WithBraces))) << listing.toStdString();
}

} // namespace
