#pragma once

// The double dispatch over the six kinds of play action of a legacy playlist:
// PlayAction::accept calls the one operation of the action's kind.
//
// Thread: that of the caller; the visited action must outlive the call.

#include "components/lx_engine/LxEngineGlobal.h"

namespace Yiv {

class JumpPlayAction;
class MediaPlayAction;
class DelayPlayAction;
class TriggerPlayAction;
class TimelinePlayAction;
class IntensityPlayAction;

class LX_ENGINE_EXPORT PlayActionVisitor
{
public:
    virtual ~PlayActionVisitor();

    virtual void visitJump(const JumpPlayAction &action) = 0;
    virtual void visitMedia(const MediaPlayAction &action) = 0;
    virtual void visitDelay(const DelayPlayAction &action) = 0;
    virtual void visitTrigger(const TriggerPlayAction &action) = 0;
    virtual void visitTimeline(const TimelinePlayAction &action) = 0;
    virtual void visitIntensity(const IntensityPlayAction &action) = 0;
};

} // namespace Yiv
