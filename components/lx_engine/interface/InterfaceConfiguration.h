#pragma once

// One touch-panel interface (array 22): the panel description, the user
// number, the theme, the ordered pages, the page switchers and the settings
// of the panel's screen lock. Other interface objects are referred to by
// object number; -1 (0xFFFFFFFF) means none. References are not checked on
// load: a number that names no object stays and reads as absent.
//
// Stored form: the header (element 135, see InterfaceConfigurationHeader.h);
// quint32 number; quint32 theme; vector (6) of quint32 page numbers; set (9)
// of quint32 page-switcher numbers; quint32 default page; QString unlock
// code; quint8 unlock function; qint32 lock timeout; bool orientation
// flipped. Older streams: before format version 24 a quint16 count of
// (quint8, quint32, quint8) triples follows the default page and is dropped;
// the flipped flag is read only from version 30 (older: false).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/InterfaceConfigurationHeader.h"
#include "components/lx_engine/interface/RenderableInterfaceObject.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <set>
#include <vector>

class LX_ENGINE_EXPORT InterfaceConfiguration : public Archive::ObjectBase, public RenderableInterfaceObject
{
public:
    static constexpr int kTypeCode = 136;
    static constexpr Archive::ArrayId kArrayId = 22;
    static constexpr quint32 kNone = 0xFFFFFFFFu;

    // Takes a fresh instanceSerial; a copy keeps the serial of its source.
    InterfaceConfiguration();

    const InterfaceConfigurationHeader &header() const { return m_header; }
    void setName(const QString &name) { m_header.name = name; }
    // Stores the orientation (1 landscape, 2 portrait) and recomputes the size.
    void setOrientation(int orientation);
    // The larger side becomes the long side, whatever the order; recomputes
    // the size for the current orientation.
    void setResolution(quint32 firstSide, quint32 secondSide);

    // Given once by the operation that creates or imports the interface.
    quint32 number() const { return m_number; }
    void setNumber(quint32 number) { m_number = number; }
    quint32 themeId() const { return m_themeId; }
    void setThemeId(quint32 themeId) { m_themeId = themeId; }

    // In the order the panel shows and numbers the pages.
    const std::vector<quint32> &pageIds() const { return m_pageIds; }
    // Inserts at `index`; -1 or an index at or beyond the count appends.
    // Returns the index used.
    int insertPage(quint32 pageId, int index);
    // Removes the first occurrence; its former index, or -1 when absent.
    int removePage(quint32 pageId);
    int indexOfPage(quint32 pageId) const;
    // Precondition: both indexes are valid.
    void swapPages(int first, int second);

    const std::set<quint32> &pageSwitcherIds() const { return m_pageSwitcherIds; }
    // Adding a present number and removing an absent one do nothing.
    void addPageSwitcher(quint32 switcherId);
    void removePageSwitcher(quint32 switcherId);

    // The InterfaceFont number of `slot`, -1 when the slot has none.
    quint32 font(int slot) const;
    // -1 erases the slot; otherwise the font is set only when the slot has
    // none (reassigning erases first). Slots outside 0 to 255 cannot be
    // stored and are ignored.
    void setFont(int slot, quint32 fontId);

    const QString &unlockCode() const { return m_unlockCode; }
    void setUnlockCode(const QString &code) { m_unlockCode = code; }
    // Interface::ButtonFunction run after a successful unlock (3 Home, 7 Back).
    int unlockFunction() const { return m_unlockFunction; }
    void setUnlockFunction(int function) { m_unlockFunction = function; }
    qint32 lockTimeout() const { return m_lockTimeout; }
    void setLockTimeout(qint32 timeout) { m_lockTimeout = timeout; }
    quint32 defaultPageId() const { return m_defaultPageId; }
    void setDefaultPageId(quint32 pageId) { m_defaultPageId = pageId; }
    // The panel is mounted upside down.
    bool orientationFlipped() const { return m_orientationFlipped; }
    void setOrientationFlipped(bool flipped) { m_orientationFlipped = flipped; }

    // A process-wide running number, not stored, that tells the previews of
    // two constructions of one interface apart.
    int instanceSerial() const { return m_instanceSerial; }
    void renewInstanceSerial();

    // Calls the renderer's interface operation, not flipped.
    void render(AbstractInterfaceRenderer &renderer) const override;

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; it keeps instanceSerial.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    InterfaceConfigurationHeader m_header;
    quint32 m_number = 0;
    quint32 m_themeId = kNone;
    std::vector<quint32> m_pageIds;
    std::set<quint32> m_pageSwitcherIds;
    QString m_unlockCode;
    int m_unlockFunction = 3; // stored as one byte
    qint32 m_lockTimeout = 0;
    quint32 m_defaultPageId = kNone;
    bool m_orientationFlipped = false;
    int m_instanceSerial = 0;
};
