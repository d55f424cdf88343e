#pragma once

// A tag set of emergency states.
//
// Stored form: the TagSet fields, then int32 emergencyValue.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TagSet.h"

#include <memory>

class LX_ENGINE_EXPORT EmergencyTagSet : public TagSet
{
public:
    static constexpr int kTypeCode = 462;

    EmergencyTagSet();

    qint32 emergencyValue() const { return m_emergencyValue; }
    void setEmergencyValue(qint32 value) { m_emergencyValue = value; }

    quint8 kind() const override { return 5; }
    bool thirdTrait() const override { return false; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_emergencyValue = 5;
};
