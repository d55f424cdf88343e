// One controller's project file: the question to the controller about the
// resources it holds always ends (answered, refused, silent, failing, or
// never started because the GUI thread is busy), and the file is the header
// followed by a container that the outside tar reads, with the resources the
// controller holds as empty members.

#include "applications/lanterix/project/ControllerProjectSave.h"

#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/TanselProjectResourceManager.h"
#include "zephon_core/app/RunOnMainEvent.h"
#include "zephon_core/app/TanselProjectHeader.h"
#include "zephon_core/archive/DatabaseFiles.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <atomic>
#include <future>

using namespace std::chrono_literals;

namespace {

// Runs RunOnMainEvents on the test's main thread, as the application object does.
class MainThreadRunner final : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() != RunOnMainEvent::eventType())
            return QObject::event(event);
        try {
            static_cast<RunOnMainEvent *>(event)->run();
        } catch (...) {
            // The waiting side gets the exception through the future.
        }
        return true;
    }
};

// Runs `work` on another thread while the main thread serves events.
template <class Work>
auto runInBackground(Work work)
{
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(0ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return result.get();
}

const NodeKey kController(quint8(2), QStringLiteral("LX-0001"));

QString shell(const QString &command)
{
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    process.waitForFinished(60000);
    EXPECT_EQ(process.exitCode(), 0) << command.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(ControllerResourceReply, FinishingIsFinal)
{
    ControllerResourceReply reply;
    const QUuid a = QUuid::createUuid();
    reply.add({a, QUuid()});
    EXPECT_FALSE(reply.waitFinished(1ms)) << "a wait that runs out";
    EXPECT_TRUE(reply.isFinished()) << "finishes the reply";
    reply.add({QUuid::createUuid()});
    EXPECT_EQ(reply.received(), QSet<QUuid>{a}) << "null and late UUIDs are left out";
}

TEST(ControllerResourceQuestion, AlwaysEndsWithWhatArrived)
{
    enum class Behaviour { Answers, Refuses, PartThenSilent, Throws };
    struct Case
    {
        const char *name;
        Behaviour behaviour;
        bool expectFirst;
        bool expectSecond;
    };
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    const Case cases[] = {
        {"answers in two parts", Behaviour::Answers, true, true},
        {"does not take the query", Behaviour::Refuses, false, false},
        {"answers part, then nothing", Behaviour::PartThenSilent, true, false},
        {"throws", Behaviour::Throws, false, false},
    };
    MainThreadRunner runner;
    const ControllerQueryLimits limits{5000ms, 50ms};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ControllerResourceReply> kept;
        int calls = 0;
        const ControllerResourceQuery query = [&](const NodeKey &key,
                                                  const std::shared_ptr<ControllerResourceReply> &reply) {
            ++calls;
            EXPECT_EQ(key, kController);
            kept = reply;
            switch (c.behaviour) {
            case Behaviour::Answers:
                reply->add({first});
                reply->add({second});
                reply->finish();
                return true;
            case Behaviour::Refuses:
                return false;
            case Behaviour::PartThenSilent:
                reply->add({first});
                return true;
            case Behaviour::Throws:
                throw std::runtime_error("node controller gone");
            }
            return false;
        };
        const QSet<QUuid> present =
            runInBackground([&] { return askControllerResources(&runner, query, kController, limits); });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(present.contains(first), c.expectFirst);
        EXPECT_EQ(present.contains(second), c.expectSecond);
        if (kept) {
            EXPECT_TRUE(kept->isFinished()) << "the reply is always completed";
        }
    }
}

TEST(ControllerResourceQuestion, NothingIsAskedWhereNoAnswerCouldCome)
{
    MainThreadRunner runner;
    int calls = 0;
    const ControllerResourceQuery query = [&](const NodeKey &, const std::shared_ptr<ControllerResourceReply> &) {
        ++calls;
        return false;
    };
    const ControllerQueryLimits limits;
    EXPECT_TRUE(askControllerResources(&runner, query, kController, limits).isEmpty()) << "on the GUI thread";
    EXPECT_TRUE(runInBackground([&] { return askControllerResources(&runner, query, NodeKey(), limits); }).isEmpty())
        << "null identity";
    EXPECT_TRUE(runInBackground([&] { return askControllerResources(nullptr, query, kController, limits); }).isEmpty())
        << "no receiver";
    EXPECT_TRUE(runInBackground([&] { return askControllerResources(&runner, {}, kController, limits); }).isEmpty())
        << "no query";
    EXPECT_EQ(calls, 0);
}

TEST(ControllerResourceQuestion, BusyGuiThreadBoundsTheWaitAndTheLateQueryIsHarmless)
{
    MainThreadRunner runner;
    std::shared_ptr<ControllerResourceReply> late;
    const ControllerResourceQuery query = [&](const NodeKey &, const std::shared_ptr<ControllerResourceReply> &reply) {
        late = reply;
        reply->add({QUuid::createUuid()});
        return true;
    };
    // The main thread serves no events while it waits here.
    auto asked = std::async(std::launch::async,
                            [&] { return askControllerResources(&runner, query, kController, {20ms, 20ms}); });
    EXPECT_TRUE(asked.get().isEmpty());
    // The question still queued runs now, after the save stopped waiting.
    QCoreApplication::sendPostedEvents(&runner);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->isFinished());
    EXPECT_TRUE(late->received().isEmpty()) << "nothing is added to a reply nobody reads";
}

namespace {

// A project with controller 3, its cue lists and two media clips whose
// resources are in the working folder.
class ControllerProjectSaveTest : public ::testing::Test
{
protected:
    static constexpr Archive::ObjectId kControllerNumber = 3;

    ControllerProjectSaveTest()
    {
        EXPECT_TRUE(m_project.create(QUuid::createUuid(), QString(), nullptr));
        m_db = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        Archive::OpenParams params;
        params.path = m_project.folderPath() + QStringLiteral("/archive.qeva");
        params.mustExist = false;
        Archive::openDatabase(params, m_db);
        m_project.setDatabaseId(m_db);

        const QString resources = m_project.folderPath() + QStringLiteral("/resources");
        QDir().mkpath(resources);
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        auto controller = Archive::ObjectPtr<Controller>::make();
        controller->setType(2);
        Archive::ObjectId id = kControllerNumber;
        Archive::createObject(Controller::kArrayId, id, controller, m_db);
        Archive::ObjectId cue = 0;
        Archive::createObject(100 + kControllerNumber, cue, Archive::ObjectPtr<Cuelist>::make(), m_db);
        auto manager = Archive::editObject<TanselProjectResourceManager>(TanselProjectResourceManager::kObjectNumber,
                                                                         m_db);
        m_held = manager->addData(resources, QByteArray("clip the controller holds"));
        m_sent = manager->addData(resources, QByteArray("clip the controller lacks"));
        for (const QUuid &resource : {m_held, m_sent}) {
            auto clip = Archive::ObjectPtr<MediaClip>::make();
            clip->setResource(resource);
            Archive::ObjectId clipId = Archive::kNoObject;
            Archive::createObject(MediaClip::kArrayId, clipId, clip, m_db);
            m_clips.insert(clipId);
        }
        transaction.commit();
        Archive::saveDatabase(m_db, Archive::kSaveFull);
    }
    ~ControllerProjectSaveTest() override { Archive::closeDatabase(m_db); }

    ControllerSaveServices services()
    {
        ControllerSaveServices services;
        services.guiReceiver = &m_runner;
        services.query = [this](const NodeKey &, const std::shared_ptr<ControllerResourceReply> &reply) {
            reply->add({m_held});
            reply->finish();
            return true;
        };
        services.users = [this](Archive::ObjectId controller) {
            ControllerResourceUsers users;
            if (controller == kControllerNumber)
                users.mediaClips = m_clips;
            return users;
        };
        return services;
    }

    TanselLanterixProject m_project{false};
    Archive::DatabaseId m_db = Archive::kNoDatabase;
    MainThreadRunner m_runner;
    QUuid m_held;
    QUuid m_sent;
    std::set<Archive::ObjectId> m_clips;
    QTemporaryDir m_files;
};

} // namespace

TEST_F(ControllerProjectSaveTest, NeededResourcesComeFromTheControllersObjects)
{
    ControllerResourceUsers users;
    users.mediaClips = m_clips;
    users.mediaClips.insert(999); // missing: skipped
    EXPECT_EQ(collectNeededResources(users, m_db), (QSet<QUuid>{m_held, m_sent}));
    EXPECT_TRUE(collectNeededResources({}, m_db).isEmpty());
}

TEST_F(ControllerProjectSaveTest, FileIsHeaderAndAContainerTheOutsideTarReads)
{
    const QString path = m_files.filePath(QStringLiteral("controller3.ql2"));
    TanselProjectHeader header;
    header.uuid = m_project.uuid();
    header.origin = TanselProjectHeader::kOriginController;
    header.projectKind = TanselProjectHeader::kDesignProjectKind;

    quint64 written = 0;
    QString error;
    const bool saved = runInBackground([&] {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        ProgressHandler progress;
        return saveProjectForController(m_project, kControllerNumber, 7, &file, &header, kController, 0, written,
                                        progress, services(), &error);
    });
    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_EQ(written, quint64(QFileInfo(path).size()));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("Qeva"));

    const QString listing = shell(QStringLiteral("tail -c +30 '%1' | tar -tvzf -").arg(path));
    EXPECT_TRUE(listing.contains(QStringLiteral(" archive.qeva/cuelist.qeva\n"))) << listing.toStdString();
    EXPECT_TRUE(listing.contains(QStringLiteral(" .migration\n")));
    const auto sizeOf = [&](const QUuid &uuid) {
        for (const QString &line : listing.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.contains(QStringLiteral("resources/") + uuid.toString(QUuid::WithBraces)))
                return line.section(u' ', 2, 2, QString::SectionSkipEmpty).toLongLong();
        }
        ADD_FAILURE() << "no member for " << uuid.toString().toStdString() << " in\n" << listing.toStdString();
        return -1LL;
    };
    EXPECT_EQ(sizeOf(m_held), 0) << "held by the controller: an empty member";
    EXPECT_EQ(sizeOf(m_sent), qint64(QByteArray("clip the controller lacks").size()));
}

TEST_F(ControllerProjectSaveTest, CancelledSaveFailsAndANullHeaderWritesOnlyTheContainer)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ProgressHandler progress;
    progress.cancelFlag = std::make_shared<std::atomic<bool>>(true);
    quint64 written = 0;
    EXPECT_FALSE(saveForController(m_project, ControllerSaveSelection::wholeProject(0), &buffer, nullptr, written,
                                   progress));

    QByteArray whole;
    QBuffer wholeBuffer(&whole);
    wholeBuffer.open(QIODevice::WriteOnly);
    ProgressHandler ready;
    ASSERT_TRUE(saveForController(m_project, ControllerSaveSelection::wholeProject(0), &wholeBuffer, nullptr, written,
                                  ready));
    EXPECT_EQ(written, quint64(whole.size()));
    EXPECT_EQ(whole.left(2), QByteArray::fromHex("1f8b")) << "gzip from the first byte";
}
