#pragma once

// A controller of the installation (array 19), known here by its 8-bit
// controller type code: 0 no type yet, 1 to 10 the controller types of the
// device-type catalogue.
//
// Stand-in: holds the type code only; the project model of devices completes
// it with the controller's settings, identity and outputs. Its stored form
// (the type byte alone) is provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT Controller : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 111;
    static constexpr Archive::ArrayId kArrayId = 19;

    quint8 controllerType() const { return m_controllerType; }
    void setControllerType(quint8 type) { m_controllerType = type; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_controllerType = 0;
};
