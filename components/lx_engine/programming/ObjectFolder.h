#pragma once

// A folder of the project's object tree (array 28; objects 0 to 3 are the
// root folders of media clips, custom presets, static scenes and DMX
// recordings): a name, the objects it holds in display order, its parent
// folder and its child folders in display order.
//
// A member names a content object by its database id (0 in projects), array
// and object number; two members are equal when all three numbers are. The
// folder keeps members and children free of duplicates through its insert
// operations; the tree's shape (a folder listed once, under its parent, never
// below itself) is kept by the commands that edit folders, which move
// folders through moveFolder.
//
// Stored form (the same at every stream version): QString name; element
// "QList" (31) holding a uint32 count and per member an element "ObjectTag" (55)
// with uint32 array, uint32 object number, uint32 database id; uint32 parent;
// element "QList" (31) holding a uint32 count and that many uint32 child
// numbers.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/archive/ObjectTag.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT ObjectFolder : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 179;
    static constexpr Archive::ArrayId kArrayId = 28;
    // The parent of a root folder.
    static constexpr qint32 kNoParent = -1;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint32 parent() const { return m_parent; }
    void setParent(qint32 parent) { m_parent = parent; }
    const std::vector<Archive::ObjectTag> &members() const { return m_members; }
    const std::vector<qint32> &children() const { return m_children; }

    static bool sameMember(const Archive::ObjectTag &a, const Archive::ObjectTag &b);

    // Inserts the member at `index`, or at the end when the index is
    // negative or past the end; a member already present stays where it is
    // and nothing changes. Returns the member's position.
    int insertMember(const Archive::ObjectTag &member, int index);
    // Removes the member; returns its former position, -1 when it was absent.
    int removeMember(const Archive::ObjectTag &member);
    // The same for the numbers of child folders.
    int insertChildFolder(qint32 folder, int index);
    int removeChildFolder(qint32 folder);
    // Empties members and children; name and parent stay.
    void clearContents();

    // Whether `folder` lies on the parent chain of folder `start` in array
    // `arrayId`, each folder read as the calling thread's edit context of
    // `databaseId` sees it. The walk starts with the parent of `start`, so a
    // folder is not its own ancestor; it ends with false at a parent of -1,
    // at a missing folder and at a folder met before (stored data may hold
    // a circular chain).
    static bool isAncestor(Archive::ArrayId arrayId, qint32 folder, qint32 start,
                           Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Moves folder `folder` of array `arrayId` under `newParent` at child
    // position `index` (negative or past the end: last), editing the old
    // parent, the new parent and the folder in the calling thread's open
    // transaction on `databaseId`. Within the same parent this reorders.
    // Refused (false, nothing changed) when either folder is missing, when
    // `folder` is a root (parent -1), or when the move would close a loop:
    // `newParent` is `folder` itself or lies below it. Database errors
    // (code 14 without an open transaction) reach the caller.
    static bool moveFolder(Archive::ArrayId arrayId, qint32 folder, qint32 newParent, int index,
                           Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    // Load replaces every field; counts above the stream's cap fail the load
    // (std::runtime_error).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; it shares nothing with this folder.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    std::vector<Archive::ObjectTag> m_members;
    qint32 m_parent = kNoParent;
    std::vector<qint32> m_children;
};
