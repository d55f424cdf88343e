#pragma once

// The settings of a new touch-panel interface, as the new-interface wizard
// collects them: name, orientation, screen sides, font, theme, the pages to
// create and the page switchers to copy.
//
// Stored form (inside element kRecordTag): QString name; uint8 orientation;
// uint16 long side; uint16 short side (both sides only from stream version
// 373; older streams keep 480 x 272); QString font file path; QString font
// family; QString theme source; vector of page records (element 271 each);
// set of uint32 page-switcher numbers. Loading empties the page list first;
// each page read starts from the default page.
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
    // First stream version that stores the two screen sides.
    static constexpr quint16 kSidesVersion = 373;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Stored as one byte.
    qint32 orientation() const { return m_orientation; }
    void setOrientation(qint32 orientation) { m_orientation = orientation; }
    quint16 longSide() const { return m_longSide; }
    quint16 shortSide() const { return m_shortSide; }
    void setSides(quint16 longSide, quint16 shortSide)
    {
        m_longSide = longSide;
        m_shortSide = shortSide;
    }
    const QString &fontFilePath() const { return m_fontFilePath; }
    void setFontFilePath(const QString &path) { m_fontFilePath = path; }
    const QString &fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family) { m_fontFamily = family; }
    const QString &themeSource() const { return m_themeSource; }
    void setThemeSource(const QString &source) { m_themeSource = source; }
    // One default page after construction.
    const std::vector<NewInterfacePageData> &pages() const { return m_pages; }
    std::vector<NewInterfacePageData> &pages() { return m_pages; }
    const std::set<quint32> &pageSwitcherIds() const { return m_pageSwitcherIds; }
    std::set<quint32> &pageSwitcherIds() { return m_pageSwitcherIds; }

    // The fields inside the owner's element.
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
