#pragma once

// The emergency-test settings of DALI (value code 206), held by the project
// and, for its own use, by each DALI interface.
//
// Stand-in: holds nothing yet; the project settings complete it with the
// test flags and the function and duration test schedules. Its stored form
// (nothing inside element 206) is provisional until then.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT DaliTestSettings
{
public:
    static constexpr int kRecordTag = 206;

    // The fields inside element 206; the owner (or Archive::writeValue)
    // brackets them.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const DaliTestSettings &, const DaliTestSettings &) = default;
};
