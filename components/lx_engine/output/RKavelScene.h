#pragma once

// A scene of a controller's rKavel lighting network link (type code 690):
// a taggable object that adds nothing to its tag memberships. The program
// only carries it through loading, saving and copying.
//
// Stored form: the tag set as one "bitvector" (24), as TaggableObject.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/TaggableObject.h"

class LX_ENGINE_EXPORT RKavelScene : public TaggableObject
{
public:
    static constexpr int kTypeCode = 690;

    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;
};
