#pragma once

// The saved state of the preset templates (array 0, object 18): a number per
// template, by the template's UUID. Only stored; its meaning belongs to the
// preset editors.
//
// Stored form (inside the object's element): map (8) of QUuid to uint16.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QUuid>

#include <map>

class LX_ENGINE_EXPORT PresetTemplateState : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 502;
    static constexpr Archive::ArrayId kArrayId = 0;

    using Values = std::map<QUuid, quint16>;
    const Values &values() const { return m_values; }
    void setValues(const Values &values) { m_values = values; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    Values m_values;
};
