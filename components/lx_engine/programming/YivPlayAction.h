#pragma once

// The abstract base of the play actions of a legacy playlist (codes 357 to
// 362): start a timeline, fire a trigger, play a media resource, wait, jump
// to another step, set an intensity. Its own code is registered without a
// factory, so a stream naming it cannot make an object.
//
// Stored form: each kind's fields bare, inside the element of the kind's own
// type code that the owner (the playlist) opens; the same at every version.
// The system only keeps these actions: nothing plays them.
//
// Thread: a plain value of its playlist; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <memory>

namespace Yiv {

class PlayActionVisitor;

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
    // Calls the visitor's operation for this action's kind, once.
    virtual void accept(PlayActionVisitor &visitor) const = 0;

    // Replaces `target` with a copy of this action (of the same class, with
    // no object id).
    void cloneInto(std::unique_ptr<PlayAction> &target) const;
};

} // namespace Yiv
