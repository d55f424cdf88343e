#pragma once

// One touch-panel interface (array 22): the panel description, the user
// number, the theme, the ordered pages, the page switchers and the settings
// of the panel's screen lock. Other interface objects are referred to by
// object number; -1 (0xFFFFFFFF) means none.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/InterfaceConfigurationHeader.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <set>
#include <vector>

class LX_ENGINE_EXPORT InterfaceConfiguration : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 136;
    static constexpr Archive::ArrayId kArrayId = 22;

    // Takes a fresh instanceSerial; a copy keeps the serial of its source.
    InterfaceConfiguration();

    const InterfaceConfigurationHeader &header() const { return m_header; }
    // Given once by the operation that creates or imports the interface.
    quint32 number() const { return m_number; }
    quint32 themeId() const { return m_themeId; }
    // In the order the panel shows and numbers the pages.
    const std::vector<quint32> &pageIds() const { return m_pageIds; }
    const std::set<quint32> &pageSwitcherIds() const { return m_pageSwitcherIds; }
    const QString &unlockCode() const { return m_unlockCode; }
    // Interface::ButtonFunction run after a successful unlock (3 Home, 7 Back).
    int unlockFunction() const { return m_unlockFunction; }
    qint32 lockTimeout() const { return m_lockTimeout; }
    quint32 defaultPageId() const { return m_defaultPageId; }
    // The panel is mounted upside down.
    bool orientationFlipped() const { return m_orientationFlipped; }
    // A process-wide running number, not stored, that tells the previews of
    // two constructions of one interface apart.
    int instanceSerial() const { return m_instanceSerial; }

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; it keeps instanceSerial.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    InterfaceConfigurationHeader m_header;
    quint32 m_number = 0;
    quint32 m_themeId = 0xFFFFFFFFu;
    std::vector<quint32> m_pageIds;
    std::set<quint32> m_pageSwitcherIds;
    QString m_unlockCode;
    int m_unlockFunction = 3; // stored as one byte
    qint32 m_lockTimeout = 0;
    quint32 m_defaultPageId = 0xFFFFFFFFu;
    bool m_orientationFlipped = false;
    int m_instanceSerial = 0;
};
