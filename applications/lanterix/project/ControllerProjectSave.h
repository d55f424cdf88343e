#pragma once

// Writing the share of the open project that one controller needs: the
// project file header followed by the project container of that controller
// (its cue lists, matrix effects and manifest, the resources it uses), into
// a device. The upload manager runs it on a background task per controller;
// the wizard that saves controller projects to disk runs it with a null
// controller identity.
//
// Before writing, a save on a background task asks the controller which
// resources it already holds; those are written as empty members. The
// question runs on the GUI thread (the node controller and its sockets live
// there) and the save waits for the answer, but never without end: the
// reply is always completed (by the query, by the save when the query was
// not taken, or by the save's own time limits), and a save that gets no
// answer writes every resource.
//
// Thread: any; the question to the controller is posted to the GUI thread.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/ControllerSaveSelection.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

class NodeKey;
class ProgressHandler;
class QIODevice;
class QObject;
class TanselLanterixProject;
struct TanselProjectHeader;

// What a controller reports it already holds. Shared by the save that waits
// and the query that fills it on the GUI thread; every operation is
// thread-safe. Finishing is final: UUIDs added afterwards are ignored, so a
// save that stopped waiting reads a set nobody changes any more.
class LANTERIX_EXPORT ControllerResourceReply
{
public:
    // Adds `uuids` (null ones skipped) unless the reply is finished.
    void add(const QSet<QUuid> &uuids);
    // Completes the reply; later calls change nothing.
    void finish();
    [[nodiscard]] bool isFinished() const;
    // Waits until the reply is finished or `timeout` has passed; whether it
    // is finished. Finishes the reply when the time ran out.
    bool waitFinished(std::chrono::milliseconds timeout);
    [[nodiscard]] QSet<QUuid> received() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_finishedChanged;
    QSet<QUuid> m_received;
    bool m_finished = false;
};

// The node controller's resource query as the save uses it. Runs on the GUI
// thread. Returns true when the query was taken: the query then adds each
// reply's UUIDs to `reply` and finishes it when the controller says no more
// follow or when its idle time passes. Returns false when it was not taken
// (no such controller, a query for it already pending): the save then goes
// on at once with nothing present.
using ControllerResourceQuery =
    std::function<bool(const NodeKey &controller, const std::shared_ptr<ControllerResourceReply> &reply)>;

// The objects of one controller's share that name resources: media clips
// (array 7), interface fonts (array 39) and interface configurations
// (array 22), by object number.
struct ControllerResourceUsers
{
    std::set<Archive::ObjectId> mediaClips;
    std::set<Archive::ObjectId> interfaceFonts;
    std::set<Archive::ObjectId> interfaceConfigurations;
};

// Where the users of a controller (its object number) come from: the usage
// tracker's index of the open project.
using ControllerResourceUsersLookup = std::function<ControllerResourceUsers(Archive::ObjectId controller)>;

// How long a save waits: for the GUI thread to start the query, then for
// the reply to finish. The query's own idle rule normally ends it much
// earlier; these only bound a GUI thread that is blocked or a query that
// never finishes.
struct ControllerQueryLimits
{
    std::chrono::milliseconds start{10000};
    std::chrono::milliseconds reply{30000};
};

// What the save needs of the application.
struct ControllerSaveServices
{
    // Receives the RunOnMainEvent that runs the query on its thread (the
    // application object); null: nothing is asked.
    QObject *guiReceiver = nullptr;
    // Empty: nothing is asked.
    ControllerResourceQuery query;
    // Empty: no resources are needed beyond those of the resource mask.
    ControllerResourceUsersLookup users;
    ControllerQueryLimits limits;
};

// The resource UUIDs `users` name in `databaseId`: each media clip's
// resource, each interface font's resource, and the images of the theme of
// each interface configuration (page backgrounds, icons, control and skin
// images). Null UUIDs and missing objects are skipped.
[[nodiscard]] LANTERIX_EXPORT QSet<QUuid> collectNeededResources(const ControllerResourceUsers &users,
                                                                 Archive::DatabaseId databaseId);

// Asks the controller `controller` which resources it holds, through
// `query` run on `guiReceiver`'s thread, and waits within `limits`. Empty,
// without asking, for a null identity, an empty query, a null receiver, or
// when called on the receiver's own thread (the answer could never arrive
// while it waits). Whatever arrived before a time limit is kept.
[[nodiscard]] LANTERIX_EXPORT QSet<QUuid> askControllerResources(QObject *guiReceiver,
                                                                 const ControllerResourceQuery &query,
                                                                 const NodeKey &controller,
                                                                 const ControllerQueryLimits &limits);

// Writes `header` (may be null: none) and then the container of `selection`
// to `device` (open for writing). `bytesWritten` receives the bytes written
// to the device. False when anything failed or the progress handler was
// cancelled; the device then holds a partial file the caller discards, and
// `errorText` (may be null) says why.
[[nodiscard]] LANTERIX_EXPORT bool saveForController(TanselLanterixProject &project,
                                                     const ControllerSaveSelection &selection, QIODevice *device,
                                                     const TanselProjectHeader *header, quint64 &bytesWritten,
                                                     ProgressHandler &progress, QString *errorText = nullptr);

// The application's per-controller save: builds the selection of
// `controllerNumber` (object number in array 19) with `manifestNumber` and
// `resourceMask`, collects the resources its share uses, asks the
// controller (when `controller` is not null and the call is not on the GUI
// thread) which it holds, and runs saveForController.
[[nodiscard]] LANTERIX_EXPORT bool saveProjectForController(
    TanselLanterixProject &project, quint32 controllerNumber, quint32 manifestNumber, QIODevice *device,
    const TanselProjectHeader *header, const NodeKey &controller, quint32 resourceMask, quint64 &bytesWritten,
    ProgressHandler &progress, const ControllerSaveServices &services, QString *errorText = nullptr);
