#pragma once

// A play action of a legacy playlist that waits before the next step; the system only
// keeps it.
//
// Stored form (every version): uint32 delay.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT DelayPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 359;

    quint32 delay() const { return m_delay; }
    void setDelay(quint32 delay) { m_delay = delay; }

    quint8 actionKind() const override { return 1; }
    bool kindFlag() const override { return false; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const DelayPlayAction &a, const DelayPlayAction &b)
    {
        return a.m_delay == b.m_delay;
    }

private:
    quint32 m_delay = 0;
};

} // namespace Yiv
