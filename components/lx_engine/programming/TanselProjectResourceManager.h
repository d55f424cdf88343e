#pragma once

// The project's resource manager (array 37, object 27): ties the project
// objects that use outside files (layout backgrounds, media clips, interface
// fonts and images, output mask images, DMX recordings, custom fixture
// profiles) to the resource table (ResourceManager) whose stored copies live
// in the working folder's "resources" folder, one file per resource named by
// its identity.
//
// Every referencing object holds a source path (where the file came from)
// and the identity of its stored copy. The manager is rebuilt at every
// project initialisation (indexProject): it registers the stored copies,
// checks each reference's source file against its copy, counts which kinds
// use each resource and lists the resources whose source file changed
// (changedResources, pendingUpdates). On request it rebinds the objects of
// the pending identities to fresh copies of their source files, extracts or
// exports stored copies of chosen kinds into a folder and follows the
// working folder when it moves. The conversion of projects older than
// format version 62 is migrateProjectResources (applications/common).
//
// Array 37 is never saved: the object has no type code and no stored form
// (load and save are the base's no-ops). A copy copies every field.
//
// Thread: GUI. Every operation except exportResources works on the copy from
// Archive::editObject inside the caller's open edit transaction of
// `databaseId` and reads and edits the referencing objects through it (so
// nothing is committed here); exportResources reads committed objects.
// Archive errors pass on.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/io/ResourceManager.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <vector>

// The kinds of project resources, one bit each; bits 0x01 and 0x20 are unused.
enum ResourceType : quint16 {
    kResourceLayoutBackgrounds = 0x02,
    kResourceMediaClips = 0x04,
    kResourceInterfaceFonts = 0x08,
    kResourceOutputMaskImages = 0x10,
    kResourceDmxRecordings = 0x40,
    kResourceCustomFixtureProfiles = 0x80,
    kResourceInterfaceImages = 0x100,
};
// A set of ResourceType bits.
using ResourceTypeMask = quint32;

// One reference whose source file differs from the stored copy.
struct ChangedResource
{
    QString name;        // what the user is shown ("Media clip name", "Font 3"...)
    QUuid identity;      // the stored copy's identity
    QString sourcePath;  // the file the reference came from
    quint16 kind = 0;    // one ResourceType bit

    friend bool operator==(const ChangedResource &, const ChangedResource &) = default;
};

class LX_ENGINE_EXPORT TanselProjectResourceManager : public Archive::ObjectBase, public ResourceManager
{
public:
    static constexpr Archive::ArrayId kArrayId = 37;
    static constexpr Archive::ObjectId kObjectNumber = 27;
    // The kinds a user may choose in the mask editors (all but interface images).
    static constexpr ResourceTypeMask kChoosableKinds = 0xDE;

    // The text a kind shows in lists ("Media clips"...); empty for any other value.
    static QString kindText(quint16 kind);

    // Rebuilds the index for the working folder `projectFolder`: the table
    // is emptied, the stored copies of its "resources" folder registered,
    // then indexUsedResources and countResourceUsage run.
    void indexProject(const QString &projectFolder, Archive::DatabaseId databaseId);
    // Empties changedResources and pendingUpdates, then checks every
    // reference's source file against its identity. A source file that is
    // missing or unreadable never produces a changed entry.
    void indexUsedResources(Archive::DatabaseId databaseId);
    // One user more per reference (every adjustment and content-target mask,
    // whatever its kind) for its identity and kind.
    void countResourceUsage(Archive::DatabaseId databaseId);

    void clearPendingUpdates() { m_pendingUpdates.clear(); }
    void removePendingUpdates(const QList<QUuid> &identities);
    // Rebinds every reference whose identity is pending to the identity of
    // its source file as it is now (a record with the same contents, else a
    // new one); a source that cannot be read now keeps its stored copy. True
    // when any object changed. changedResources and pendingUpdates stay.
    bool applyPendingUpdates(Archive::DatabaseId databaseId);

    // Copies the stored copies of the kinds in `kinds` into `folder` (made
    // with its parents when missing; nothing happens when that fails) under
    // free names made from the source file names, and points each copied
    // reference's source path at its copy. References without a stored copy
    // or whose copy fails are skipped silently.
    void extractResources(ResourceTypeMask kinds, const QString &folder, Archive::DatabaseId databaseId);
    // The same copies as extractResources over committed objects (every
    // adjustment and content-target mask with a path, whatever its kind),
    // changing no object.
    void exportResources(ResourceTypeMask kinds, const QString &folder, Archive::DatabaseId databaseId) const;

    // Follows a move of the working folder: stored copies under the old
    // folder are given the same place under `path`. Nothing when no folder
    // was indexed yet or the folder is the same.
    void setProjectFolder(const QString &path);

    const QString &projectFolder() const { return m_projectFolder; }
    // In the order found by the last indexUsedResources.
    const std::vector<ChangedResource> &changedResources() const { return m_changedResources; }
    // Identities to rebind, each once, in the order first found.
    const QList<QUuid> &pendingUpdates() const { return m_pendingUpdates; }
    // The resources in use by one of `kinds` that have no stored copy yet, in
    // table order: the outside files (filePath) that a save or upload of
    // those kinds would copy into the project.
    [[nodiscard]] QList<QUuid> outsideResources(ResourceTypeMask kinds) const;
    // Whether a stored resource is in use by one of `kinds`.
    bool hasResourcesInUse(ResourceTypeMask kinds) const { return isAnyInUse(kinds); }

    // Unreviewed outside files. A project file names the source paths of
    // its resources, so one made elsewhere could name any readable file of
    // this machine. The outside files that came with the file and whose
    // paths this installation never accepted for the project are marked
    // unreviewed after the index at initialisation (resources the user adds
    // later never are). Their outside files are not read into the project
    // until the user allows it: the save's commit asks first, and
    // writeToArchive leaves out those still outside. indexProject keeps the
    // set; the owner sets it after each index.
    void setUnreviewed(const QSet<QUuid> &identities) { m_unreviewed = identities; }
    // The user allowed these (or this installation accepted their paths).
    void markReviewed(const QSet<QUuid> &identities) { m_unreviewed.subtract(identities); }
    const QSet<QUuid> &unreviewed() const { return m_unreviewed; }
    // The unreviewed identities among outsideResources(kinds), in table order.
    [[nodiscard]] QList<QUuid> unreviewedOutsideResources(ResourceTypeMask kinds) const;
    // The unreviewed identities whose file is still outside the project.
    [[nodiscard]] QSet<QUuid> withheldResources() const;

    // The base's writeToArchive, except that the withheld resources are left
    // out (each reported in the debug output): the container saves and the
    // controller uploads go through this one, also when they hold the base.
    void writeToArchive(FileArchive &writer, const QString &prefix, quint32 mask, const QSet<QUuid> &include,
                        const QSet<QUuid> &nameOnly, ProgressHandler *progress) const override;

    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_projectFolder;
    std::vector<ChangedResource> m_changedResources;
    QList<QUuid> m_pendingUpdates;
    QSet<QUuid> m_unreviewed;
};
