#pragma once

// The schedule view state of the oldest project format (type 379,
// registered name "Yiv"): one site location. Never created; read and written
// again so that such projects keep it.
//
// Stored form (inside the object's element): the LocationData record framed
// by its structure code 378.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/LocationData.h"
#include "zephon_core/archive/ObjectBase.h"

namespace Yiv {

class LX_ENGINE_EXPORT ScheduleViewState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 379;

    const LocationData &location() const { return m_location; }
    void setLocation(const LocationData &location) { m_location = location; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    LocationData m_location;
};

} // namespace Yiv
