#pragma once

// The settings of a new touch-panel interface, as the new-interface wizard
// collects them.
//
// Placeholder: constructs with its factory defaults; the touch-panel interface
// model completes it. Until then its stored form is refused (load and save
// throw, see UnbuiltStoredForm.h). Its page list (records 271, one default
// page) joins with the model.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/NewInterfacePageData.h"

#include <QtCore/QString>

#include <set>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT NewInterfaceData
{
public:
    static constexpr int kRecordTag = 296;

    const QString &name() const { return m_name; }
    qint32 orientation() const { return m_orientation; }
    quint16 longSide() const { return m_longSide; }
    quint16 shortSide() const { return m_shortSide; }
    const QString &fontFilePath() const { return m_fontFilePath; }
    const QString &fontFamily() const { return m_fontFamily; }
    const QString &themeSource() const { return m_themeSource; }
    // One default page after construction.
    const std::vector<NewInterfacePageData> &pages() const { return m_pages; }
    const std::set<quint32> &pageSwitcherIds() const { return m_pageSwitcherIds; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const NewInterfaceData &, const NewInterfaceData &) = default;

private:
    QString m_name;
    qint32 m_orientation = 1;
    quint16 m_longSide = 480;
    quint16 m_shortSide = 272;
    QString m_fontFilePath;
    QString m_fontFamily;
    QString m_themeSource;
    std::vector<NewInterfacePageData> m_pages{NewInterfacePageData()};
    std::set<quint32> m_pageSwitcherIds;
};
