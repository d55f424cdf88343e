#pragma once

// The base of the view states of editors that show their objects in tabs:
// the object numbers open as tabs, left to right, and the current tab
// (kNoTab when none). The tab operations keep the current tab pointing at an
// open tab whenever one is left.
//
// Stored form of the tab-bar part (written by the derived classes inside
// their own element): vector of uint32 (the tabs), uint32 (the current tab).
//
// Thread: a stored object, read-only once committed; the operations work on
// the calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <vector>

class LX_ENGINE_EXPORT AbstractTabBarState : public Archive::ObjectBase
{
public:
    static constexpr quint32 kNoTab = 0xFFFFFFFFu;

    const std::vector<quint32> &tabs() const { return m_tabs; }
    // kNoTab none.
    quint32 currentTab() const { return m_currentTab; }

    // Appends `number` (no duplicate check); makes it current when asked.
    void appendTab(quint32 number, bool makeCurrent);
    // Inserts at `index`, or at the end when `index` lies past the end.
    void insertTab(qsizetype index, quint32 number, bool makeCurrent);
    // Removes the first occurrence of `number`. When it was current, the tab
    // now at its position becomes current, or the new last tab when it was
    // last, or kNoTab when none is left. A number that is not open changes
    // nothing.
    void removeTab(quint32 number);
    // As removeTab; answers the position the number had, or -1 (then nothing
    // changes) when it is not open.
    qsizetype closeTab(quint32 number);
    // Opens `number` at the end when it is not open, then makes it current.
    void selectTab(quint32 number);
    // Exchanges two entries; positions outside the list change nothing.
    void swapTabs(qsizetype a, qsizetype b);
    // The list becomes exactly (number), which is current.
    void replaceTabs(quint32 number);
    void clearTabs();
    // Sets the whole tab bar as stored (the load fix-ups carry old tab bars
    // over with it).
    void setTabBar(const std::vector<quint32> &tabs, quint32 currentTab);

    // The tab-bar part of the stored form; exposed so that other records
    // holding a tab bar (the legacy view state) share it.
    static void readTabBar(InStream &stream, std::vector<quint32> &tabs, quint32 &currentTab);
    static void writeTabBar(OutStream &stream, const std::vector<quint32> &tabs, quint32 currentTab);

protected:
    AbstractTabBarState() = default;
    AbstractTabBarState(const AbstractTabBarState &) = default;
    AbstractTabBarState &operator=(const AbstractTabBarState &) = default;

    void loadTabBar(InStream &stream) { readTabBar(stream, m_tabs, m_currentTab); }
    void saveTabBar(OutStream &stream) const { writeTabBar(stream, m_tabs, m_currentTab); }

private:
    std::vector<quint32> m_tabs;
    quint32 m_currentTab = kNoTab;
};
