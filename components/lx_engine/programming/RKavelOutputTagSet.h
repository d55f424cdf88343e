#pragma once

// A tag set driving an output of the rKavel network.
//
// Stored form: the TagSet fields, then int8 outputValue.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT RKavelOutputTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 656;

    RKavelOutputTagSet();

    quint8 outputValue() const { return m_outputValue; }
    void setOutputValue(quint8 value) { m_outputValue = value; }

    quint8 kind() const override { return 10; }
    bool firstTrait() const override { return false; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint8 m_outputValue = 16;
};
