#pragma once

// The abstract base of the play actions of a legacy playlist (codes 357 to
// 362): start a timeline, fire a trigger, play a media resource, wait, jump
// to another step, set an intensity. Its own code is registered without a
// factory, so a stream naming it cannot make an object.
//
// Placeholder: the legacy-format model completes the family (cloneInto and
// the visitor).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

namespace Yiv {

class LX_ENGINE_EXPORT PlayAction : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 356;

    int typeId() const override = 0;
    // A constant per kind: 0 media, 1 delay, 2 jump, 3 trigger, 4 timeline,
    // 5 intensity.
    virtual quint8 actionKind() const = 0;
    // A constant per kind: false for media and delay, true for the others.
    virtual bool kindFlag() const = 0;
};

} // namespace Yiv
