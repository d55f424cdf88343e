#pragma once

// A tag set of day and night.
//
// Stored form: the TagSet fields only; a stream older than 736 gives
// flagD true whatever it stored.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT DayNightTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 458;
    // Streams older than this leave flagD at true.
    static constexpr quint16 kStoredFlagDSince = 736;

    DayNightTagSet();

    quint8 kind() const override { return 1; }
    bool firstTrait() const override { return true; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
