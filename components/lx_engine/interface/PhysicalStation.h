#pragma once

// A station without a touch screen (array 50): five settings whose meaning
// on the device is left to the station editors; the fifth is stored only for
// models of device type 103.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/Station.h"

class LX_ENGINE_EXPORT PhysicalStation : public Station
{
public:
    static constexpr int kTypeCode = 455;

    quint32 settingA() const { return m_settingA; }
    qint32 settingB() const { return m_settingB; }
    quint32 settingC() const { return m_settingC; }
    quint32 settingD() const { return m_settingD; }
    quint32 settingE() const { return m_settingE; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    quint32 m_settingA = 0xFFFFFFFFu;
    qint32 m_settingB = 500;
    quint32 m_settingC = 0;
    quint32 m_settingD = 0xFFFFFFFFu;
    quint32 m_settingE = 0;
};
