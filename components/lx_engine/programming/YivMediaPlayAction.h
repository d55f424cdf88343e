#pragma once

// A play action of a legacy playlist that plays a media resource; the system only
// keeps it.
//
// Stored form (every version): int32 mediaId.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivPlayAction.h"

#include <memory>

namespace Yiv {

class LX_ENGINE_EXPORT MediaPlayAction : public PlayAction
{
public:
    static constexpr int kTypeCode = 358;

    // The media resource's number; -1 none.
    qint32 mediaId() const { return m_mediaId; }
    void setMediaId(qint32 mediaId) { m_mediaId = mediaId; }

    quint8 actionKind() const override { return 0; }
    bool kindFlag() const override { return false; }
    void accept(PlayActionVisitor &visitor) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

    friend bool operator==(const MediaPlayAction &a, const MediaPlayAction &b)
    {
        return a.m_mediaId == b.m_mediaId;
    }

private:
    qint32 m_mediaId = -1;
};

} // namespace Yiv
