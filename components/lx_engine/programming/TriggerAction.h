#pragma once

// One step that a trigger runs when it fires (array 18): start a timeline,
// set a level, send a string... Its owning trigger lists the action's number;
// the action names that trigger back.
//
// Stored form: int32 trigger number, then the TriggerActionData form.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/TriggerActionData.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT TriggerAction : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 109;
    static constexpr Archive::ArrayId kArrayId = 18;

    // Object number of the owning trigger (array 16); -1 until attached.
    qint32 triggerNumber() const { return m_triggerNumber; }
    void setTriggerNumber(qint32 number) { m_triggerNumber = number; }
    const TriggerActionData &data() const { return m_data; }
    TriggerActionData &data() { return m_data; }
    void setData(const TriggerActionData &data) { m_data = data; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; the IO-module payload is copied,
    // not shared.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_triggerNumber = -1;
    TriggerActionData m_data;
};
