#pragma once

// What one timeline element or look fragment plays, apart from its times:
// the targets it plays on, a few placement values, the composition it plays
// through and its preset with the preset's parameters (value code 193).
//
// Placeholder: constructs with its defaults; the programming-content model
// completes it (categories, row compatibility, compact times, its stored
// form). Until then its stored form is refused (load and save throw, see
// UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/PresetVariant.h"

#include <set>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TimelineEl
{
    static constexpr int kRecordTag = 193;

    // The targets, ordered by the key's 64-bit value.
    std::set<FixOrGroupKey> linkedRows;
    qint32 value1 = 0;
    qint32 value2 = 0;
    // Two 16-bit halves (angle, auxiliary angle) for two-dimensional presets.
    qint32 value3 = 0;
    qint32 value4 = 1;
    qint32 value5 = 1;
    // The object number of the composition (array 36) the element plays
    // through; -1 for none.
    qint32 reference = -1;
    PresetVariant preset;

    void load(InStream &stream);
    void save(OutStream &stream) const;
};
