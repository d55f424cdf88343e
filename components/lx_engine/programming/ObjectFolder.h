#pragma once

// A folder of the project's object tree (array 28; objects 0 to 3 are the
// root folders of media clips, custom presets, static scenes and DMX
// recordings): a name, the objects it holds in display order, its parent
// folder and its child folders in display order.
//
// An item names a content object by its database id (0 in projects), array
// and object number; two items are equal when all three numbers are. The
// folder keeps items and children free of duplicates through its insert
// operations; the tree's shape (a folder listed once, under its parent) is
// kept by the commands that edit folders.
//
// Stored form (the same at every stream version): QString name; element
// "QList" (31) holding a uint32 count and per item an element "ObjectTag" (55)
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
    const std::vector<Archive::ObjectTag> &items() const { return m_items; }
    const std::vector<qint32> &children() const { return m_children; }

    static bool sameItem(const Archive::ObjectTag &a, const Archive::ObjectTag &b);

    // Inserts the item at `position`, or at the end when the position is
    // negative or past the end; an item already present stays where it is.
    // Returns the item's index.
    int addItem(const Archive::ObjectTag &item, int position);
    // Removes the item; returns its former index, -1 when it was absent.
    int removeItem(const Archive::ObjectTag &item);
    // The same for the numbers of child folders.
    int insertChild(qint32 folder, int position);
    int removeChild(qint32 folder);
    // Empties items and children; name and parent stay.
    void clear();

    // Load replaces every field; counts above the stream's cap fail the load
    // (std::runtime_error).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; it shares nothing with this folder.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    std::vector<Archive::ObjectTag> m_items;
    qint32 m_parent = kNoParent;
    std::vector<qint32> m_children;
};
