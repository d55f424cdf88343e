#pragma once

// A static scene (array 6): a numbered, named look that playback can start on
// its own, optionally within a playback group (array 54). The scene also
// stores a 16-bit value and a switch that no operation here interprets.
//
// Stored form: element "UserObjectId" (441) with the number and name; int32
// playback group; uint16 scene value; element "Look" (173) with the look;
// bool scene flag. Older forms (see load()) hold the number and name bare
// (before 300; the number as int16), no playback group (before 11), no scene
// value (before 377), a discarded int32 (before 19), the DALI elements by
// fixture after the look (92 to 501), the spread repeat and buddy after the
// look (before 184) and no scene flag (before 300).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/Look.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QString>

#include <memory>

class LX_ENGINE_EXPORT StaticScene : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 191;
    static constexpr Archive::ArrayId kArrayId = 6;
    // A default look with a zero fade time.
    StaticScene();

    // "Set Scene Number", "Set Scene Name".
    const UserObjectId &identity() const { return m_identity; }
    void setIdentity(const UserObjectId &identity) { m_identity = identity; }
    quint32 number() const { return m_identity.number(); }
    void setNumber(quint32 number) { m_identity.setNumber(number); }
    const QString &name() const { return m_identity.name(); }
    // Line feeds become spaces.
    void setName(const QString &name) { m_identity.setName(name); }
    // Object number of the scene's PlaybackGroup (array 54); -1 none ("Set
    // Scene Playback Group").
    qint32 playbackGroup() const { return m_playbackGroup; }
    void setPlaybackGroup(qint32 group) { m_playbackGroup = group; }
    quint16 sceneValue() const { return m_sceneValue; }
    void setSceneValue(quint16 value) { m_sceneValue = value; }
    const Look &look() const { return m_look; }
    Look &look() { return m_look; }
    void setLook(const Look &look) { m_look = look; }
    bool sceneFlag() const { return m_sceneFlag; }
    void setSceneFlag(bool flag) { m_sceneFlag = flag; }

    // Removes, keeping the order of the rest, every look element whose
    // element number is not Lkel::kNoElement and whose bit is set in `elements`
    // (bits beyond the set's size count as clear).
    void removeLookElements(const BitVector &elements);

    // Reads the form of the stream's version. The DALI elements of streams
    // 92 to 501 go to the load context (value 2) under the scene's number
    // (value 0), replacing what was recorded for it; without a context they
    // are read and dropped. Throws std::runtime_error on short or damaged
    // input or a wrong element tag.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    qint32 m_playbackGroup = -1;
    quint16 m_sceneValue = 0;
    Look m_look;
    bool m_sceneFlag = true;
};
