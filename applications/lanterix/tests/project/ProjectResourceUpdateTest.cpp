#include "applications/lanterix/project/ProjectResourceUpdate.h"

#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/FormatInfo.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/VersionedSettings.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <deque>
#include <optional>

namespace {

// Answers from a script and keeps every request it was shown.
class ScriptedPrompt : public ChangedResourcesPrompt
{
public:
    Answer ask(const Request &request) override
    {
        requests.push_back(request);
        if (answers.empty()) {
            ADD_FAILURE() << "the prompt was shown without a scripted answer";
            return {};
        }
        Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<Answer> answers;
    std::vector<Request> requests;
};

ChangedResourcesPrompt::Answer accepted(qint32 choice, QList<QUuid> unticked = {})
{
    return {true, choice, std::move(unticked)};
}

// One open project: a database with its resource manager, its properties
// and one media clip whose stored copy ("old") differs from its source file
// ("new") outside the working folder.
class ResourceProject
{
public:
    explicit ResourceProject(qint32 storedChoice)
    {
        static const std::vector<Archive::ArrayInfo> table = [] {
            std::vector<Archive::ArrayInfo> arrays;
            for (Archive::ArrayId id = 0; id < 64; ++id)
                arrays.push_back({id, Archive::ArrayInfo::kBinaryForm, QStringLiteral("array%1").arg(id), 0});
            arrays.push_back({Archive::kNoArray, 0, QString(), 0});
            return arrays;
        }();
        db = Archive::createDatabase(Archive::FormatInfo(), table);
        Archive::database(db).setUuid(QUuid::createUuid());
        QDir(root.path()).mkpath(QStringLiteral("work/resources"));
        working = QDir(root.path()).filePath(QStringLiteral("work"));
        source = QDir(root.path()).filePath(QStringLiteral("id_rsa"));
        identity = QUuid::createUuid();
        write(QDir(working).filePath(QStringLiteral("resources/") + identity.toString(QUuid::WithBraces)), "old");
        write(source, "new");

        Archive::Transaction transaction(db);
        ProjectProperties properties;
        properties.setResourceUpdateChoice(storedChoice);
        create(properties, ProjectProperties::kObjectNumber);
        create(TanselProjectResourceManager(), TanselProjectResourceManager::kObjectNumber);
        MediaClip clip;
        clip.setName(QStringLiteral("Clip"));
        clip.setResource(identity);
        clip.setPath(source);
        create(clip, kClip);
        transaction.commit();
    }
    ~ResourceProject() { Archive::closeDatabase(db); }

    static void write(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    template <class T>
    void create(const T &object, Archive::ObjectId id)
    {
        auto pointer = Archive::ObjectPtr<T>::make(object);
        Archive::createObject(T::kArrayId, id, pointer, db);
    }

    // One project open: the update step inside its own committed transaction.
    bool open(ChangedResourcesPrompt &prompt, VersionedSettings &settings)
    {
        Archive::Transaction transaction(db);
        const bool result = updateProjectResources(db, working, prompt, settings);
        transaction.commit();
        return result;
    }

    // The clip back on its stored copy, as the next open of the unchanged
    // project file would find it.
    void reopen()
    {
        Archive::Transaction transaction(db);
        Archive::editObject<MediaClip>(kClip, db)->setResource(identity);
        transaction.commit();
    }

    bool clipRebound() const { return Archive::getObject<MediaClip>(kClip, db)->resource() != identity; }
    qint32 storedChoice() const
    {
        return Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber, db)->resourceUpdateChoice();
    }

    static constexpr Archive::ObjectId kClip = 1;
    QTemporaryDir root;
    QString working;
    QString source;
    QUuid identity;
    Archive::DatabaseId db = Archive::kNoDatabase;
};

class ProjectResourceUpdate : public ::testing::Test
{
protected:
    ProjectResourceUpdate() : m_settings(SoftwareVersion(), nullptr) {}

    // Accepts the clip's source once on this installation (through a
    // dialog answered "reload"), then reopens the project unchanged.
    void acceptBeforehand(ResourceProject &project)
    {
        ScriptedPrompt consent;
        consent.answers = {accepted(project.storedChoice())};
        const qint32 stored = project.storedChoice();
        if (stored == ProjectProperties::kNeverUpdate)
            return;
        project.open(consent, m_settings);
        ASSERT_TRUE(project.clipRebound());
        project.reopen();
    }

    VersionedSettings m_settings;
};

TEST_F(ProjectResourceUpdate, AHostileSourceIsShownAndNeverCopiedWithoutConsent)
{
    struct Case
    {
        const char *what;
        ChangedResourcesPrompt::Answer answer;
    };
    const Case cases[] = {
        {"cancelled", {}},
        {"accepted with the row left unticked", accepted(ProjectProperties::kAlwaysUpdate, {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResourceProject project(ProjectProperties::kAlwaysUpdate);
        ScriptedPrompt prompt;
        ChangedResourcesPrompt::Answer answer = c.answer;
        if (answer.accepted)
            answer.unticked = {project.identity};
        prompt.answers = {answer};

        EXPECT_FALSE(project.open(prompt, m_settings));
        ASSERT_EQ(prompt.requests.size(), 1u);
        const ChangedResourcesPrompt::Request &shown = prompt.requests[0];
        ASSERT_EQ(shown.resources.size(), 1u);
        EXPECT_EQ(shown.resources[0].sourcePath, project.source);
        EXPECT_EQ(shown.unticked, QSet<QUuid>{project.identity});
        EXPECT_EQ(shown.choice, ProjectProperties::kAlwaysUpdate);
        EXPECT_TRUE(shown.confirmSources);
        EXPECT_FALSE(project.clipRebound());
        EXPECT_EQ(project.storedChoice(), ProjectProperties::kAlwaysUpdate);

        // Refused once is not accepted: the next open asks again.
        project.reopen();
        ScriptedPrompt again;
        again.answers = {ChangedResourcesPrompt::Answer()};
        project.open(again, m_settings);
        EXPECT_EQ(again.requests.size(), 1u);
    }
}

TEST_F(ProjectResourceUpdate, ConsentIsRememberedForThatProjectOnly)
{
    ResourceProject project(ProjectProperties::kAlwaysUpdate);
    ScriptedPrompt prompt;
    prompt.answers = {accepted(ProjectProperties::kAlwaysUpdate)};
    EXPECT_TRUE(project.open(prompt, m_settings));
    EXPECT_EQ(prompt.requests.size(), 1u);
    EXPECT_TRUE(project.clipRebound());

    project.reopen();
    ScriptedPrompt silent;
    EXPECT_TRUE(project.open(silent, m_settings));
    EXPECT_TRUE(silent.requests.empty());
    EXPECT_TRUE(project.clipRebound());

    // Another project naming the same file is a stranger to it.
    ResourceProject other(ProjectProperties::kAlwaysUpdate);
    ResourceProject::write(other.source, "new");
    ScriptedPrompt asked;
    asked.answers = {ChangedResourcesPrompt::Answer()};
    other.open(asked, m_settings);
    EXPECT_EQ(asked.requests.size(), 1u);
}

TEST_F(ProjectResourceUpdate, TheStoredChoiceAndTheAnswerDecide)
{
    constexpr qint32 kAsk = ProjectProperties::kAlwaysAsk;
    constexpr qint32 kUpdate = ProjectProperties::kAlwaysUpdate;
    constexpr qint32 kNever = ProjectProperties::kNeverUpdate;
    struct Case
    {
        const char *what;
        qint32 stored;
        bool acceptedBefore;
        std::optional<ChangedResourcesPrompt::Answer> answer; // none: must not ask
        bool untickTheClip;
        bool rebound;
        qint32 choiceAfter;
        bool result;
    };
    const Case cases[] = {
        {"never update: no question, nothing copied", kNever, false, std::nullopt, false, false, kNever, false},
        {"always update, accepted source: silent copy", kUpdate, true, std::nullopt, false, true, kUpdate, true},
        {"ask, ticked", kAsk, true, accepted(kAsk), false, true, kAsk, true},
        {"ask, unticked", kAsk, true, accepted(kAsk), true, false, kAsk, false},
        {"ask, cancelled", kAsk, true, ChangedResourcesPrompt::Answer(), false, false, kAsk, false},
        {"ask, switched to never: stored, nothing copied", kAsk, true, accepted(kNever), false, false, kNever, true},
        {"ask, switched to always over an accepted source", kAsk, true, accepted(kUpdate), true, true, kUpdate, true},
        {"ask, unaccepted source left unticked under always", kAsk, false, accepted(kUpdate), true, false, kUpdate,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ResourceProject project(c.stored);
        if (c.acceptedBefore)
            acceptBeforehand(project);
        ScriptedPrompt prompt;
        if (c.answer) {
            ChangedResourcesPrompt::Answer answer = *c.answer;
            if (c.untickTheClip)
                answer.unticked = {project.identity};
            prompt.answers = {answer};
        }
        EXPECT_EQ(project.open(prompt, m_settings), c.result);
        EXPECT_EQ(prompt.requests.size(), c.answer ? 1u : 0u);
        if (!prompt.requests.empty()) {
            EXPECT_EQ(prompt.requests[0].confirmSources, !c.acceptedBefore);
            EXPECT_EQ(prompt.requests[0].unticked.isEmpty(), c.acceptedBefore);
        }
        EXPECT_EQ(project.clipRebound(), c.rebound);
        EXPECT_EQ(project.storedChoice(), c.choiceAfter);
    }
}

TEST_F(ProjectResourceUpdate, AnUnchangedProjectAsksNothing)
{
    ResourceProject project(ProjectProperties::kAlwaysAsk);
    ResourceProject::write(project.source, "old");
    ScriptedPrompt prompt;
    EXPECT_FALSE(project.open(prompt, m_settings));
    EXPECT_TRUE(prompt.requests.empty());
    EXPECT_FALSE(project.clipRebound());
}

} // namespace
