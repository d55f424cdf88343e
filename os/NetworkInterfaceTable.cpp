#include "os/NetworkInterfaceTable.h"

#include "os/Ipv4Address.h"

#include <algorithm>

NetworkInterfaceTable::NetworkInterfaceTable(Lister lister) : m_lister(std::move(lister)) {}

NetworkInterfaceTable &NetworkInterfaceTable::instance()
{
    static NetworkInterfaceTable table;
    return table;
}

bool NetworkInterfaceTable::isTableType(quint32 type)
{
    return type == NetworkAdapterListing::kTypeEthernet || type == NetworkAdapterListing::kTypeWireless;
}

bool NetworkInterfaceTable::refresh(bool onlyNew)
{
    // BSD sockets need no library start-up, so the only failure is the listing itself.
    const std::lock_guard lock(m_mutex);
    if (m_read && !onlyNew)
        return true;
    const std::optional<std::vector<NetworkAdapterRecord>> adapters = m_lister();
    if (!adapters)
        return false;
    for (const NetworkAdapterRecord &adapter : *adapters) {
        if (!isTableType(adapter.type))
            continue;
        // try_emplace keeps an entry already present, for both modes.
        m_entries.try_emplace(adapter.index, adapter.info);
    }
    m_read = true;
    return true;
}

void NetworkInterfaceTable::refreshEntryLocked(quint32 index)
{
    const std::optional<std::vector<NetworkAdapterRecord>> adapters = m_lister();
    if (!adapters)
        return;
    NetworkInterfaceInfo &entry = m_entries.at(index);
    const auto found = std::find_if(adapters->begin(), adapters->end(),
                                    [index](const NetworkAdapterRecord &adapter) { return adapter.index == index; });
    if (found == adapters->end()) {
        // Gone from the machine: keep the last values, but it is not up any more.
        entry.up = false;
        return;
    }
    if (found->info.address != 0) {
        entry.address = found->info.address;
        entry.mask = found->info.mask;
        entry.gateway = found->info.gateway;
    } else {
        entry.address = 0;
        entry.mask = 0;
        entry.gateway = 0;
    }
    entry.up = found->info.up;
}

quint32 NetworkInterfaceTable::address(quint32 index)
{
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(index))
        return 0;
    refreshEntryLocked(index);
    return m_entries.at(index).address;
}

quint32 NetworkInterfaceTable::mask(quint32 index)
{
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(index))
        return 0;
    refreshEntryLocked(index);
    return m_entries.at(index).mask;
}

quint32 NetworkInterfaceTable::gateway(quint32 index)
{
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(index))
        return 0;
    refreshEntryLocked(index);
    return m_entries.at(index).gateway;
}

bool NetworkInterfaceTable::isUp(quint32 index)
{
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(index))
        return false;
    refreshEntryLocked(index);
    return m_entries.at(index).up;
}

quint32 NetworkInterfaceTable::broadcastAddress(quint32 index) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(index);
    if (found == m_entries.end())
        return 0;
    return found->second.address | ~found->second.mask;
}

MacAddress NetworkInterfaceTable::macAddress(quint32 index) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(index);
    return found == m_entries.end() ? MacAddress() : found->second.macAddress;
}

bool NetworkInterfaceTable::describe(quint32 index, std::string &text)
{
    const std::lock_guard lock(m_mutex);
    if (!m_entries.contains(index))
        return false;
    refreshEntryLocked(index);
    const NetworkInterfaceInfo &entry = m_entries.at(index);
    text = '[' + ipv4ToStdString(entry.address) + "] " + entry.friendlyName;
    if (!entry.description.empty())
        text += ", " + entry.description;
    return true;
}

std::vector<quint32> NetworkInterfaceTable::indexes() const
{
    const std::lock_guard lock(m_mutex);
    std::vector<quint32> result;
    result.reserve(m_entries.size());
    for (const auto &[index, entry] : m_entries)
        result.push_back(index);
    return result;
}

bool NetworkInterfaceTable::contains(quint32 index) const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.contains(index);
}

std::optional<NetworkInterfaceInfo> NetworkInterfaceTable::entry(quint32 index) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(index);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

bool refreshNetworkInterfaces(bool onlyNew)
{
    return NetworkInterfaceTable::instance().refresh(onlyNew);
}

quint32 interfaceAddress(quint32 index)
{
    return NetworkInterfaceTable::instance().address(index);
}

quint32 interfaceMask(quint32 index)
{
    return NetworkInterfaceTable::instance().mask(index);
}

quint32 interfaceGateway(quint32 index)
{
    return NetworkInterfaceTable::instance().gateway(index);
}

bool interfaceIsUp(quint32 index)
{
    return NetworkInterfaceTable::instance().isUp(index);
}

quint32 interfaceBroadcastAddress(quint32 index)
{
    return NetworkInterfaceTable::instance().broadcastAddress(index);
}

MacAddress interfaceMacAddress(quint32 index)
{
    return NetworkInterfaceTable::instance().macAddress(index);
}

bool describeInterface(quint32 index, std::string &text)
{
    return NetworkInterfaceTable::instance().describe(index, text);
}

std::vector<quint32> interfaceIndexes()
{
    return NetworkInterfaceTable::instance().indexes();
}

bool hasInterface(quint32 index)
{
    return NetworkInterfaceTable::instance().contains(index);
}
