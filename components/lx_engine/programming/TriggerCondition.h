#pragma once

// A test that must hold for its trigger to run its actions when the trigger's
// event fires (array 17).
//
// Placeholder: constructs with its factory defaults; the programming-content
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h).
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
    // The result is inverted.
    bool isNegated() const { return m_isNegated; }
    const TriggerConditionData &data() const { return m_data; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_triggerNumber = -1;
    bool m_isNegated = false;
    TriggerConditionData m_data;
};
