#pragma once

// The base of archive objects that carry tag memberships: bit n of the tag
// set is set when tag n applies to the object. Registered as a concrete class
// (code 673) as well as the base of scenes.
//
// Stored form: the tag set as one bitvector element (quint32 bit count, then
// the bytes). Subclasses that store more write the tag set themselves where
// their form puts it (see saveTags / loadTags).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"
#include "zephon_core/util/BitVector.h"

class LX_ENGINE_EXPORT TaggableObject : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 673;

    const BitVector &tags() const { return m_tags; }
    void setTags(const BitVector &tags) { m_tags = tags; }
    // True when bit `tag` is set; a tag beyond the set's width is not set.
    bool hasTag(std::size_t tag) const { return tag < m_tags.size() && m_tags.test(tag); }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

protected:
    // The bitvector element alone. A damaged bit count fails on the bytes
    // missing after it, before memory is sized from it.
    void loadTags(InStream &stream);
    void saveTags(OutStream &stream) const;

private:
    BitVector m_tags;
};
