#pragma once

// One daylight-saving switching rule of the project's site (the start or the
// end of summer time). The value is DstRule, which LocationData holds; this
// type gives it its registered code. No stored form frames it with that code:
// owners write the rule's fields inline.
//
// Placeholder: constructs with its factory defaults (all zero: no rule); the
// project-settings and view-state model completes it. Until then its stored
// form is refused (load and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/util/DstRule.h"

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT DaylightSavingRule : DstRule
{
    static constexpr int kRecordTag = 119;

    // Both refuse until the record is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;
};
