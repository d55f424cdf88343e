#include "components/lx_engine/programming/AbstractTabBarState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"

#include <algorithm>
#include <utility>

void AbstractTabBarState::appendTab(quint32 number, bool makeCurrent)
{
    m_tabs.push_back(number);
    if (makeCurrent)
        m_currentTab = number;
}

void AbstractTabBarState::insertTab(qsizetype index, quint32 number, bool makeCurrent)
{
    const auto size = qsizetype(m_tabs.size());
    const qsizetype at = (index < 0 || index > size) ? size : index;
    m_tabs.insert(m_tabs.begin() + at, number);
    if (makeCurrent)
        m_currentTab = number;
}

void AbstractTabBarState::removeTab(quint32 number)
{
    closeTab(number);
}

qsizetype AbstractTabBarState::closeTab(quint32 number)
{
    const auto found = std::find(m_tabs.begin(), m_tabs.end(), number);
    if (found == m_tabs.end())
        return -1;
    const auto position = qsizetype(found - m_tabs.begin());
    m_tabs.erase(found);
    if (m_currentTab == number) {
        if (m_tabs.empty())
            m_currentTab = kNoTab;
        else if (position < qsizetype(m_tabs.size()))
            m_currentTab = m_tabs[size_t(position)];
        else
            m_currentTab = m_tabs.back();
    }
    return position;
}

void AbstractTabBarState::selectTab(quint32 number)
{
    if (std::find(m_tabs.begin(), m_tabs.end(), number) == m_tabs.end())
        m_tabs.push_back(number);
    m_currentTab = number;
}

void AbstractTabBarState::swapTabs(qsizetype a, qsizetype b)
{
    const auto size = qsizetype(m_tabs.size());
    if (a < 0 || b < 0 || a >= size || b >= size)
        return;
    std::swap(m_tabs[size_t(a)], m_tabs[size_t(b)]);
}

void AbstractTabBarState::replaceTabs(quint32 number)
{
    m_tabs.assign(1, number);
    m_currentTab = number;
}

void AbstractTabBarState::clearTabs()
{
    m_tabs.clear();
    m_currentTab = kNoTab;
}

void AbstractTabBarState::setTabBar(const std::vector<quint32> &tabs, quint32 currentTab)
{
    m_tabs = tabs;
    m_currentTab = currentTab;
}

void AbstractTabBarState::readTabBar(InStream &stream, std::vector<quint32> &tabs, quint32 &currentTab)
{
    Archive::readValue(stream, tabs);
    stream >> currentTab;
}

void AbstractTabBarState::writeTabBar(OutStream &stream, const std::vector<quint32> &tabs, quint32 currentTab)
{
    Archive::writeValue(stream, tabs);
    stream << currentTab;
}
