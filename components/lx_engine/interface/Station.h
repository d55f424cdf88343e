#pragma once

// A wall device placed in a space of the building (array 50), described by
// its station model; base of TouchStation and PhysicalStation. The program
// keeps, copies and saves stations; their meaning on the device is the
// station editors' and the controllers'.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/StationModel.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT Station : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 451;
    static constexpr Archive::ArrayId kArrayId = 50;

    const UserObjectId &identity() const { return m_identity; }
    const SpaceLocation &location() const { return m_location; }
    const StationModel &model() const { return m_model; }
    quint32 linkId() const { return m_linkId; }
    qint64 stamp() const { return m_stamp; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_identity;
    SpaceLocation m_location;
    StationModel m_model;
    quint32 m_linkId = 0xFFFFFFFFu;
    qint64 m_stamp = 0;
};
