#pragma once

// A tag set driven by a rotary dial.
//
// Stored form: the TagSet fields only.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT RotaryDialTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 503;

    RotaryDialTagSet();

    quint8 kind() const override { return 8; }
    bool thirdTrait() const override { return false; }
    bool fourthTrait() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
