#pragma once

// The scene table of a controller's rKavel lighting network link (type code
// 655): an 8-bit value per 32-bit key. The program only carries it through
// loading, saving and copying.
//
// Stored form: a "map" (8): count, then per key in ascending order the key
// quint32 and the value quint8. A key met twice keeps the value read last.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <map>
#include <utility>

class LX_ENGINE_EXPORT RKavelScenes : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 655;

    using Scenes = std::map<quint32, quint8>;

    const Scenes &scenes() const { return m_scenes; }
    // Stores the new table and returns the previous one.
    Scenes setScenes(Scenes scenes) { return std::exchange(m_scenes, std::move(scenes)); }

    // Throws the stream's std::runtime_error on short or damaged input.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A deep copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Scenes m_scenes;
};
