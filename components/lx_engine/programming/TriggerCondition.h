#pragma once

// A test that must hold for its trigger to run its actions when the trigger's
// event fires (array 17).
//
// Its owning trigger lists the condition's number; the condition names that
// trigger back.
//
// Stored form: int32 trigger number, bool negated, then the
// TriggerConditionData form. Streams older than version 100 hold the kind as
// an int8 before the negated flag instead of inside the data.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TriggerConditionData.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT TriggerCondition : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 108;
    static constexpr Archive::ArrayId kArrayId = 17;

    // Object number of the owning trigger (array 16); -1 until attached.
    qint32 triggerNumber() const { return m_triggerNumber; }
    void setTriggerNumber(qint32 number) { m_triggerNumber = number; }
    // The result is inverted.
    bool isNegated() const { return m_isNegated; }
    void setNegated(bool negated) { m_isNegated = negated; }
    const TriggerConditionData &data() const { return m_data; }
    TriggerConditionData &data() { return m_data; }
    void setData(const TriggerConditionData &data) { m_data = data; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; the IO-module payload is copied,
    // not shared.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_triggerNumber = -1;
    bool m_isNegated = false;
    TriggerConditionData m_data;
};
