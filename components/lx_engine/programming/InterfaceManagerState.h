#pragma once

// The saved view state of the touch-panel interface manager (array 35,
// object 3): the interfaces open as tabs, what the new-interface wizard
// offers next time, and what adding a page offers next time, per interface.
//
// The new-interface settings hold one default page record: the page list is
// stored empty, loading appends one default page to what it read, and
// setting the settings resets the list to that one page.
//
// Stored form (inside the object's element): the tab-bar part; from stream
// version 107 the NewInterfaceData record (element 296; written with an
// empty page list; streams below 350 have their stored page list dropped);
// from stream version 75 a map from uint32 interface number to
// NewInterfacePageData (element 271 per value).
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/NewInterfacePageData.h"
#include "components/lx_engine/programming/AbstractTabBarState.h"
#include "components/lx_engine/programming/NewInterfaceData.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <map>

class LX_ENGINE_EXPORT InterfaceManagerState : public AbstractTabBarState
{
public:
    static constexpr int kTypeCode = 262;
    static constexpr Archive::ArrayId kArrayId = 35;
    static constexpr quint16 kPageSettingsVersion = 75;
    static constexpr quint16 kInterfaceSettingsVersion = 107;
    static constexpr quint16 kStoredPageListVersion = 350;
    // The page-settings switcher mode that takes the switcher from a page.
    static constexpr qint32 kSwitcherFromPage = 1;
    // The navigation-button function that names a target page.
    static constexpr int kGotoPageFunction = 3;
    static constexpr quint32 kNone = 0xFFFFFFFFu;

    using PageSettings = std::map<quint32, NewInterfacePageData>;

    const NewInterfaceData &newInterfaceSettings() const { return m_newInterfaceSettings; }
    // Stores the record, then resets its page list to one default page and
    // empties its page-switcher set.
    void setNewInterfaceSettings(const NewInterfaceData &settings);
    // Direct access, for the load fix-ups.
    NewInterfaceData &newInterfaceSettings() { return m_newInterfaceSettings; }

    const PageSettings &pageSettings() const { return m_pageSettings; }
    // The stored record of `interface`, or a shared default record.
    const NewInterfacePageData &newPageSettings(quint32 interface) const;
    // Stores `record` for `interface`. When its switcher mode is
    // kSwitcherFromPage and `page` names an interface page (array 24) of
    // `databaseId`, as the calling thread's transaction sees it, the
    // record's page switcher is taken from that page. Throws
    // Archive::archive_exception when the database is not open.
    void setNewPageSettings(quint32 interface, const NewInterfacePageData &record, quint32 page,
                            Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
    void removeInterface(quint32 interface);
    // In the interface's record, every navigation button that targets `page`
    // targets none (-1) instead.
    void forgetPage(quint32 interface, quint32 page);
    // When the interface's record names `switcher`, it names none instead.
    void forgetPageSwitcher(quint32 interface, quint32 switcher);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    NewInterfaceData m_newInterfaceSettings;
    PageSettings m_pageSettings;
};
