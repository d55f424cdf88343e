#pragma once

// A tag set driven by a hardware input.
//
// Stored form: the TagSet fields, then one int32 that the system does not
// use. It is kept as read and written back, so a project holding such a set
// saves into the form it was loaded from and loads again.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT HardwareInputTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 519;

    // The unused stored int32 (0 in a new set).
    qint32 reservedValue() const { return m_reservedValue; }

    quint8 kind() const override { return 9; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing (the object database clones an
    // object when it is first edited, so every stored class serves one).
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_reservedValue = 0;
};
