#pragma once

// The project-wide DALI emergency-test settings (array 0, object 9). DALI
// interfaces that do not override them follow these settings; the DALI test
// commands address them with the interface number -1.
//
// Stored form (no version gate): element 206 {DaliTestSettings}.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/DaliTestSettings.h"
#include "zephon_core/archive/ObjectBase.h"

class LX_ENGINE_EXPORT DaliProjectProperties : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 181;
    static constexpr Archive::ArrayId kArrayId = 0;

    const DaliTestSettings &settings() const { return m_settings; }
    void setSettings(const DaliTestSettings &settings) { m_settings = settings; }

    // The schedule of test `index` (0 function, 1 duration).
    DaliTestSchedule testSchedule(int index) const { return m_settings.schedule(index); }
    // Any other index is ignored (returns false).
    bool setTestSchedule(int index, const DaliTestSchedule &schedule) { return m_settings.setSchedule(index, schedule); }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    DaliTestSettings m_settings;
};
