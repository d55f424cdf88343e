#pragma once

// A play action of a legacy playlist that jumps to another step of its playlist; the system only
// keeps it.
//
// Stored form (every version): uint32 target.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT JumpPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 357;

    // The step to jump to; 2^31 - 1 by default.
    quint32 target() const { return m_target; }
    void setTarget(quint32 target) { m_target = target; }

    quint8 actionKind() const override { return 2; }
    bool kindFlag() const override { return true; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const JumpPlayAction &a, const JumpPlayAction &b)
    {
        return a.m_target == b.m_target;
    }

private:
    quint32 m_target = 0x7FFFFFFF;
};

} // namespace Yiv
