#include "applications/lanterix/project/ControllerProjectSave.h"

#include "applications/lanterix/project/ProjectContainer.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "os/DebugOutput.h"
#include "zephon_core/app/RunOnMainEvent.h"
#include "zephon_core/app/TanselProjectHeader.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QIODevice>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <future>

// ---------------------------------------------------------------- reply

void ControllerResourceReply::add(const QSet<QUuid> &uuids)
{
    const std::lock_guard lock(m_mutex);
    if (m_finished)
        return;
    for (const QUuid &uuid : uuids) {
        if (!uuid.isNull())
            m_received.insert(uuid);
    }
}

void ControllerResourceReply::finish()
{
    {
        const std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_finishedChanged.notify_all();
}

bool ControllerResourceReply::isFinished() const
{
    const std::lock_guard lock(m_mutex);
    return m_finished;
}

bool ControllerResourceReply::waitFinished(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    const bool finished = m_finishedChanged.wait_for(lock, timeout, [this] { return m_finished; });
    m_finished = true;
    return finished;
}

QSet<QUuid> ControllerResourceReply::received() const
{
    const std::lock_guard lock(m_mutex);
    return m_received;
}

// ---------------------------------------------------------------- needed resources

namespace {

void insertImages(QSet<QUuid> &needed, const InterfaceTheme::ImageTable &images)
{
    for (const auto &entry : images) {
        if (!entry.second.resourceId.isNull())
            needed.insert(entry.second.resourceId);
    }
}

void insertUuid(QSet<QUuid> &needed, const QUuid &uuid)
{
    if (!uuid.isNull())
        needed.insert(uuid);
}

} // namespace

QSet<QUuid> collectNeededResources(const ControllerResourceUsers &users, Archive::DatabaseId databaseId)
{
    QSet<QUuid> needed;
    for (const Archive::ObjectId number : users.mediaClips) {
        if (const auto clip = Archive::getObject<MediaClip>(number, databaseId))
            insertUuid(needed, clip->resource());
    }
    for (const Archive::ObjectId number : users.interfaceFonts) {
        if (const auto font = Archive::getObject<InterfaceFont>(number, databaseId))
            insertUuid(needed, font->resourceId());
    }
    std::set<quint32> themes;
    for (const Archive::ObjectId number : users.interfaceConfigurations) {
        if (const auto configuration = Archive::getObject<InterfaceConfiguration>(number, databaseId))
            themes.insert(configuration->themeId());
    }
    for (const quint32 themeNumber : themes) {
        const auto theme = Archive::getObject<InterfaceTheme>(Archive::ObjectId(themeNumber), databaseId);
        if (!theme)
            continue;
        insertImages(needed, theme->pageBackgroundImages());
        insertImages(needed, theme->icons());
        insertImages(needed, theme->controlImages());
        insertImages(needed, theme->skinImages());
    }
    return needed;
}

// ---------------------------------------------------------------- the question

QSet<QUuid> askControllerResources(QObject *guiReceiver, const ControllerResourceQuery &query,
                                   const NodeKey &controller, const ControllerQueryLimits &limits)
{
    if (controller.isNull() || !query || !guiReceiver || QThread::currentThread() == guiReceiver->thread())
        return {};

    auto reply = std::make_shared<ControllerResourceReply>();
    // The function may run after this save stopped waiting: it holds its own
    // copies of everything it uses.
    auto *event = new RunOnMainEvent([query, controller, reply] {
        bool taken = false;
        try {
            taken = query(controller, reply);
        } catch (...) {
            reply->finish();
            throw;
        }
        if (!taken)
            reply->finish();
    });
    std::future<void> started = event->future();
    QCoreApplication::postEvent(guiReceiver, event);

    if (started.wait_for(limits.start) != std::future_status::ready) {
        debugPrintf("The controller's resource query did not start within %lld ms; every resource is written\n",
                    static_cast<long long>(limits.start.count()));
        reply->finish();
        return {};
    }
    try {
        started.get();
    } catch (const std::exception &error) {
        debugPrintf("The controller's resource query failed (%s); every resource is written\n", error.what());
        return {};
    }
    if (!reply->waitFinished(limits.reply))
        debugPrintf("The controller's resource query did not finish within %lld ms; the answer so far is used\n",
                    static_cast<long long>(limits.reply.count()));
    return reply->received();
}

// ---------------------------------------------------------------- the save

bool saveForController(TanselLanterixProject &project, const ControllerSaveSelection &selection, QIODevice *device,
                       const TanselProjectHeader *header, quint64 &bytesWritten, ProgressHandler &progress,
                       QString *errorText)
{
    bytesWritten = 0;
    if (errorText)
        errorText->clear();
    if (!device || !device->isWritable()) {
        if (errorText)
            *errorText = QCoreApplication::translate("ControllerProjectSave", "The target is not open for writing");
        return false;
    }
    const bool countByPosition = !device->isSequential();
    const qint64 start = countByPosition ? device->pos() : 0;

    quint64 headerBytes = 0;
    if (header) {
        header->write(device);
        headerBytes = TanselProjectHeader::kSize;
    }

    ProjectContainerSources sources;
    sources.workingFolder = project.folderPath();
    sources.databaseId = project.databaseId();
    sources.folderLock = &project.folderLock();
    quint64 containerBytes = 0;
    const bool written = saveProjectContainer(device, sources, selection, &containerBytes, &progress, errorText);
    bytesWritten = countByPosition ? quint64(qMax<qint64>(0, device->pos() - start)) : headerBytes + containerBytes;
    return written;
}

bool saveProjectForController(TanselLanterixProject &project, quint32 controllerNumber, quint32 manifestNumber,
                              QIODevice *device, const TanselProjectHeader *header, const NodeKey &controller,
                              quint32 resourceMask, quint64 &bytesWritten, ProgressHandler &progress,
                              const ControllerSaveServices &services, QString *errorText)
{
    ControllerSaveSelection selection;
    selection.controller = qint32(controllerNumber);
    selection.secondNumber = qint32(manifestNumber);
    selection.resourceTypeFlags = resourceMask;
    try {
        if (services.users)
            selection.mustInclude =
                collectNeededResources(services.users(Archive::ObjectId(controllerNumber)), project.databaseId());
    } catch (const Archive::archive_exception &error) {
        bytesWritten = 0;
        if (errorText)
            *errorText = QString::fromUtf8(error.what());
        return false;
    }
    selection.alreadyPresent = askControllerResources(services.guiReceiver, services.query, controller,
                                                      services.limits);
    return saveForController(project, selection, device, header, bytesWritten, progress, errorText);
}
