// Outside files named by a project file are shown to the user before a save
// copies them in: refused (or with nobody to ask) they stay out of the
// working folder and the saved file and the messages name them; allowed,
// they are copied and never asked about again; files the user adds during
// the session and paths accepted when the project opened are copied
// without a question.

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ControllerProjectSave.h"
#include "applications/lanterix/project/OutsideResourcesPrompt.h"
#include "applications/lanterix/project/ProjectCommit.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/ProjectResourceUpdate.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/tests/project/TestFiles.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/app/MessageHandler.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <optional>

namespace {

class CollectingMessages final : public MessageHandler
{
public:
    void message(const QString &text) override { texts.append(text); }
    QStringList texts;
};

// Allows what it is told to (nothing by default) and keeps every request.
class ScriptedOutsidePrompt final : public OutsideResourcesPrompt
{
public:
    QSet<QUuid> ask(const std::vector<File> &files) override
    {
        requests.push_back(files);
        QSet<QUuid> allowed;
        for (const File &file : files) {
            if (allowAll)
                allowed.insert(file.identity);
        }
        return allowed;
    }

    bool allowAll = false;
    std::vector<std::vector<File>> requests;
};

// Accepts every changed resource at open under "Always ask".
class ReloadEverything final : public ChangedResourcesPrompt
{
public:
    Answer ask(const Request &) override
    {
        ++asked;
        return {true, ProjectProperties::kAlwaysAsk, {}};
    }
    int asked = 0;
};

// The entry names of a container file, behind a header of `headerBytes`
// (a project file's is 29 bytes).
QString containerListing(const QString &path, int headerBytes = 29)
{
    QProcess tar;
    tar.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("tail -c +%1 \"$0\" | tar -tzf -").arg(headerBytes + 1), path});
    EXPECT_TRUE(tar.waitForFinished(60000));
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    return QString::fromUtf8(tar.readAllStandardOutput());
}

QString braced(const QUuid &identity)
{
    return identity.toString(QUuid::WithBraces);
}

// A design project, saved once, whose media clips are saved with it; its
// file names "id_rsa" (outside, no stored copy) as the source of clip 1.
class OutsideResourceConsentTest : public ::testing::Test
{
protected:
    OutsideResourceConsentTest() : m_settings(SoftwareVersion(), nullptr)
    {
        m_project.setUuid(QUuid::createUuid());
        EXPECT_TRUE(m_project.create(m_project.uuid(), QString(), nullptr));
        m_db = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        Archive::OpenParams params;
        params.path = m_project.folderPath() + QStringLiteral("/archive.qeva");
        params.mustExist = false;
        m_project.prepareOpen(params, true);
        Archive::openDatabase(params, m_db);
        Archive::setDatabaseUuid(m_project.uuid(), m_db);
        m_project.setDatabaseId(m_db);

        m_secret = m_files.filePath(QStringLiteral("id_rsa"));
        writeFile(m_secret, "PRIVATE KEY");
        m_fromFile = QUuid::createUuid();
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, m_db)
            ->setResourceMask(ProjectProperties::kDefaultResourceMask | kResourceMediaClips);
        addClip(kFromFileClip, m_fromFile, m_secret);
        transaction.commit();
        Archive::saveDatabase(m_db, Archive::kSaveFull);
    }
    ~OutsideResourceConsentTest() override { Archive::closeDatabase(m_db); }

    void addClip(Archive::ObjectId number, const QUuid &resource, const QString &path)
    {
        auto clip = Archive::ObjectPtr<MediaClip>::make();
        clip->setName(QStringLiteral("Clip %1").arg(number));
        clip->setResource(resource);
        clip->setPath(path);
        Archive::createObject(MediaClip::kArrayId, number, clip, m_db);
    }

    // The user adds clip 2 from a file of this machine, "chosen.mov"; its
    // resource identity.
    QUuid addUsersClip()
    {
        const QString chosen = m_files.filePath(QStringLiteral("chosen.mov"));
        writeFile(chosen, "the user's clip");
        Archive::Transaction transaction(m_db);
        auto manager = Archive::editObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber,
                                                                          m_db);
        const QUuid added = manager->addFile(chosen);
        manager->setFileUsage(added, kResourceMediaClips, true);
        addClip(2, added, chosen);
        transaction.commit();
        return added;
    }

    // The project initialisation's resource step.
    void initialise(ChangedResourcesPrompt &prompt)
    {
        Archive::Transaction transaction(m_db);
        updateProjectResources(m_db, m_project.folderPath(), prompt, m_settings);
        transaction.commit();
    }

    // A Save through the commit hook with `prompt` (null: none can be shown),
    // then the project file written; its container listing.
    QString save(OutsideResourcesPrompt *prompt)
    {
        m_messages.texts.clear();
        const QString path = m_files.filePath(QStringLiteral("site.ql2"));
        EXPECT_TRUE(commitProjectForSave(ZephonApp::Save, path, m_project, m_project.folderPath(), m_messages,
                                         {prompt, &m_settings}))
            << m_messages.texts.join(u'\n').toStdString();
        EXPECT_TRUE(m_project.save(path, nullptr)) << m_project.errorText().toStdString();
        return containerListing(path);
    }

    // A per-controller save of the whole project with `selection`; its
    // container listing.
    QString upload(const ControllerSaveSelection &selection)
    {
        const QString path = m_files.filePath(QStringLiteral("upload.bin"));
        {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            ProgressHandler progress;
            quint64 written = 0;
            QString error;
            EXPECT_TRUE(saveForController(m_project, selection, &file, nullptr, written, progress, &error))
                << error.toStdString();
        }
        return containerListing(path, 0);
    }

    QString storedCopy(const QUuid &identity) const
    {
        return m_project.folderPath() + QStringLiteral("/resources/") + braced(identity);
    }

    static constexpr Archive::ObjectId kFromFileClip = 1;
    QTemporaryDir m_files;
    VersionedSettings m_settings;
    TanselLanterixProject m_project{false};
    Archive::DatabaseId m_db = Archive::kNoDatabase;
    CollectingMessages m_messages;
    QString m_secret;
    QUuid m_fromFile;
};

} // namespace

TEST_F(OutsideResourceConsentTest, AFileFromTheProjectIsCopiedOnlyWithConsent)
{
    struct Case
    {
        const char *what;
        std::optional<bool> allow; // none: no prompt can be shown
    };
    const Case cases[] = {
        {"nobody to ask (a save off the GUI thread)", std::nullopt},
        {"refused", false},
        {"allowed", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ReloadEverything changed;
        initialise(changed);
        EXPECT_EQ(changed.asked, 0) << "nothing changed: the open asks nothing";
        QFile::remove(storedCopy(m_fromFile));

        ScriptedOutsidePrompt prompt;
        prompt.allowAll = c.allow.value_or(false);
        const QString listing = save(c.allow ? &prompt : nullptr);
        const bool copied = c.allow.value_or(false);

        if (c.allow) {
            ASSERT_EQ(prompt.requests.size(), 1u);
            EXPECT_EQ(prompt.requests[0],
                      (std::vector<OutsideResourcesPrompt::File>{{m_fromFile, m_secret, kResourceMediaClips}}));
        }
        EXPECT_EQ(readFile(storedCopy(m_fromFile)), copied ? QByteArray("PRIVATE KEY") : QByteArray());
        EXPECT_EQ(listing.contains(braced(m_fromFile)), copied) << listing.toStdString();
        EXPECT_TRUE(listing.contains(QStringLiteral("archive.qeva/"))) << "the save itself succeeded";
        if (copied) {
            EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(m_messages.texts.size(), 1);
            EXPECT_TRUE(m_messages.texts[0].contains(QDir::toNativeSeparators(m_secret)))
                << m_messages.texts[0].toStdString();
        }

        // The next save: an allowed file is settled; a refused one is asked
        // about again and still left out.
        ScriptedOutsidePrompt next;
        const QString again = save(&next);
        EXPECT_EQ(next.requests.size(), copied ? 0u : 1u);
        EXPECT_EQ(again.contains(braced(m_fromFile)), copied);
    }
}

TEST_F(OutsideResourceConsentTest, FilesAddedInTheSessionAreCopiedWithoutAsking)
{
    ReloadEverything changed;
    initialise(changed);
    const QUuid added = addUsersClip();

    ScriptedOutsidePrompt prompt;
    const QString listing = save(&prompt);
    ASSERT_EQ(prompt.requests.size(), 1u);
    ASSERT_EQ(prompt.requests[0].size(), 1u) << "only the file that came with the project is shown";
    EXPECT_EQ(prompt.requests[0][0].identity, m_fromFile);
    EXPECT_EQ(readFile(storedCopy(added) + QStringLiteral(".mov")), QByteArray("the user's clip"));
    EXPECT_TRUE(listing.contains(braced(added))) << listing.toStdString();
    EXPECT_FALSE(listing.contains(braced(m_fromFile)));
}

TEST_F(OutsideResourceConsentTest, ASourceAcceptedWhenTheProjectOpenedIsNotAskedAgain)
{
    // Clip 1 has a stored copy that differs from its source: the open asks,
    // the user reloads it, and the reloaded file is outside until saved.
    writeFile(storedCopy(m_fromFile), "OLD KEY");
    ReloadEverything changed;
    initialise(changed);
    ASSERT_EQ(changed.asked, 1);
    const QUuid reloaded = Archive::getObject<MediaClip>(kFromFileClip, m_db)->resource();
    ASSERT_NE(reloaded, m_fromFile);

    ScriptedOutsidePrompt prompt;
    const QString listing = save(&prompt);
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_EQ(readFile(storedCopy(reloaded)), QByteArray("PRIVATE KEY"));
    EXPECT_TRUE(listing.contains(braced(reloaded))) << listing.toStdString();
    EXPECT_TRUE(m_messages.texts.isEmpty()) << m_messages.texts.join(u'\n').toStdString();
}

TEST_F(OutsideResourceConsentTest, AnUploadLeavesOutWhatNobodyAllowedEvenWhenItsShareNeedsIt)
{
    ReloadEverything changed;
    initialise(changed);
    ControllerSaveSelection selection = ControllerSaveSelection::wholeProject(kResourceMediaClips);
    selection.mustInclude = {m_fromFile};
    const QString listing = upload(selection);
    EXPECT_TRUE(listing.contains(QStringLiteral("archive.qeva/"))) << listing.toStdString();
    EXPECT_FALSE(listing.contains(braced(m_fromFile))) << listing.toStdString();
}

TEST_F(OutsideResourceConsentTest, TheUsersOwnOutsideFilesStayUploadableAfterTheProjectIsReopened)
{
    ReloadEverything changed;
    initialise(changed);
    // Media clips are not stored in the project file: the user's clip stays
    // outside after the save.
    {
        Archive::Transaction transaction(m_db);
        Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, m_db)
            ->setResourceMask(ProjectProperties::kDefaultResourceMask);
        transaction.commit();
    }
    const QUuid added = addUsersClip();
    ScriptedOutsidePrompt prompt;
    (void)save(&prompt);
    EXPECT_TRUE(prompt.requests.empty()) << "no kind stored in the file is outside";

    // Reopened: the user's clip is theirs, the file's clip is still unreviewed.
    initialise(changed);
    const auto manager =
        Archive::getObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber, m_db);
    EXPECT_EQ(manager->unreviewed(), QSet<QUuid>{m_fromFile});
    ControllerSaveSelection selection = ControllerSaveSelection::wholeProject(0);
    selection.mustInclude = {added, m_fromFile};
    const QString listing = upload(selection);
    EXPECT_TRUE(listing.contains(braced(added) + QStringLiteral(".mov"))) << listing.toStdString();
    EXPECT_FALSE(listing.contains(braced(m_fromFile))) << listing.toStdString();
}

TEST_F(OutsideResourceConsentTest, SaveAsAndArchiveAskBeforeCopyingToo)
{
    struct Case
    {
        const char *what;
        ZephonApp::CommitType type;
        quint32 mask;
    };
    const Case cases[] = {
        {"save as", ZephonApp::SaveAsNew, ProjectProperties::kDefaultResourceMask | kResourceMediaClips},
        {"archive: every kind, whatever the mask", ZephonApp::ArchiveCopy, ProjectProperties::kDefaultResourceMask},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        {
            Archive::Transaction transaction(m_db);
            Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, m_db)->setResourceMask(c.mask);
            transaction.commit();
        }
        ReloadEverything changed;
        initialise(changed);

        ScriptedOutsidePrompt refusing;
        m_messages.texts.clear();
        const QString path = m_files.filePath(QStringLiteral("copy.ql2"));
        ASSERT_TRUE(commitProjectForSave(c.type, path, m_project, m_project.folderPath(), m_messages,
                                         {&refusing, &m_settings}))
            << m_messages.texts.join(u'\n').toStdString();
        ASSERT_TRUE(m_project.save(path, nullptr)) << m_project.errorText().toStdString();

        ASSERT_EQ(refusing.requests.size(), 1u);
        EXPECT_EQ(refusing.requests[0],
                  (std::vector<OutsideResourcesPrompt::File>{{m_fromFile, m_secret, kResourceMediaClips}}));
        EXPECT_FALSE(QFileInfo::exists(storedCopy(m_fromFile)));
        EXPECT_FALSE(containerListing(path).contains(braced(m_fromFile)));
    }
}
