#pragma once

// A tagged project scene placed in a space (array 48): its tag memberships,
// the number and name shown to the user, its place in a space and three
// settings that the project model only defaults, stores, loads and copies.
// The where-used index registers the user number of every scene whose number
// is not 0.
//
// Stored form, in order:
//   tags (bitvector)                     format version 612 and later
//   element 441 UserObjectId {quint32 number, QString name}
//   sceneSetting quint8
//   element 445 SpaceLocation {quint32 space (-1 none), QPointF position}
//   sceneReference quint32 (held signed, -1 by default)
//   sceneFlag bool
//   tags (bitvector)                     below format version 612
// Saving always writes the current form, the tags first.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/TaggableObject.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/SpaceLocation.h"

class LX_ENGINE_EXPORT Scene : public TaggableObject
{
public:
    static constexpr int kTypeCode = 446;
    static constexpr Archive::ArrayId kArrayId = 48;
    // The first format version that stores the tags at the start.
    static constexpr quint16 kTagsFirstVersion = 612;

    const UserObjectId &userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId &id) { m_userObjectId = id; }
    quint8 sceneSetting() const { return m_sceneSetting; }
    void setSceneSetting(quint8 setting) { m_sceneSetting = setting; }
    const SpaceLocation &location() const { return m_location; }
    void setLocation(const SpaceLocation &location) { m_location = location; }
    qint32 sceneReference() const { return m_sceneReference; }
    void setSceneReference(qint32 reference) { m_sceneReference = reference; }
    bool sceneFlag() const { return m_sceneFlag; }
    void setSceneFlag(bool flag) { m_sceneFlag = flag; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy of every field with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_userObjectId;
    quint8 m_sceneSetting = 255;
    SpaceLocation m_location;
    qint32 m_sceneReference = -1;
    bool m_sceneFlag = true;
};
