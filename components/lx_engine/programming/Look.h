#pragma once

// The look of a static scene: what the scene sets on its targets. Stored by
// its owner inside an element of kTypeCode, which the owner opens and closes
// around save() and load(). A plain value; any thread.
//
// Stand-in: holds no content yet; the programming model completes it with
// the look's elements. Its stored form (an empty element) is provisional
// until then.

#include "components/lx_engine/LxEngineGlobal.h"

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Look
{
public:
    static constexpr int kTypeCode = 173;

    // Writes and reads the members between the caller's beginElement and
    // endElement of kTypeCode. Stream errors pass on.
    void save(OutStream &stream) const;
    void load(InStream &stream);

    friend bool operator==(const Look &, const Look &) = default;
};
