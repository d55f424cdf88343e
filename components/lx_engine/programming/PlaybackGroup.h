#pragma once

// A playback group (array 54): the user number and name under which
// timelines and scenes are grouped for playback and trigger filters. The
// group number that timelines, scenes and triggers hold is the object number
// in array 54.
//
// Stored form: element 441 (UserObjectId) around {number, name}.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT PlaybackGroup : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 620;
    static constexpr Archive::ArrayId kArrayId = 54;

    const UserObjectId &userId() const { return m_userId; }
    void setUserId(const UserObjectId &userId) { m_userId = userId; }
    // The user number, stored as a signed 32-bit value.
    qint32 number() const { return qint32(m_userId.number()); }
    void setNumber(qint32 number) { m_userId.setNumber(quint32(number)); }
    const QString &name() const { return m_userId.name(); }
    // Line feeds in `name` become spaces.
    void setName(const QString &name) { m_userId.setName(name); }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_userId;
};

// The text that shows playback group `groupNumber` (its object number) as the
// calling thread's edit context of `databaseId` sees it: the group's name, or
// "Group %1" with the group number when the name is empty (`nameWasEmpty`,
// when given, tells which), prefixed by "<number>: " when `withNumber`. The
// empty text for -1 (no group) and for a number that holds no playback group.
LX_ENGINE_EXPORT QString playbackGroupDisplayName(qint32 groupNumber, bool withNumber, bool *nameWasEmpty = nullptr,
                                                  Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

// Adds the eight default playback groups "A" to "H", numbered 1 to 8, each
// at the next free object number of array 54, through the calling thread's
// open edit transaction on `databaseId` (new projects and the load migration
// of projects older than playback groups).
LX_ENGINE_EXPORT void createDefaultPlaybackGroups(Archive::DatabaseId databaseId);
