#pragma once

// A play action of a legacy playlist that sets an intensity; the system only
// keeps it.
//
// Stored form (every version): int32 intensity.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT IntensityPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 362;

    qint32 intensity() const { return m_intensity; }
    void setIntensity(qint32 intensity) { m_intensity = intensity; }

    quint8 actionKind() const override { return 5; }
    bool kindFlag() const override { return true; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const IntensityPlayAction &a, const IntensityPlayAction &b)
    {
        return a.m_intensity == b.m_intensity;
    }

private:
    qint32 m_intensity = 100;
};

} // namespace Yiv
