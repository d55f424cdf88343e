#pragma once

// The process-wide table of the computer's Ethernet and wireless interfaces,
// keyed and ordered by the platform's interface index, and the free functions
// the rest of the system reads it through. The table is filled at start-up
// (refreshNetworkInterfaces) and read by the GUI thread and the controller
// discovery code. Any thread: a mutex inside guards the map, because the
// per-interface readers refresh their entry as they read.
//
// Entries are never removed: an interface that disappears keeps its names,
// addresses and hardware address, and reads as not up from its next refresh.
// Loopback, tunnel and other kinds of interface are not taken into the table.

#include "os/NetworkAdapterListing.h"
#include "os/NetworkInterfaceInfo.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QUELBY_OS_EXPORT NetworkInterfaceTable
{
public:
    // Supplies the platform's adapters; nullopt when the platform refuses.
    using Lister = std::function<std::optional<std::vector<NetworkAdapterRecord>>()>;

    // A table over `lister` (tests give a fake); the default reads the platform.
    explicit NetworkInterfaceTable(Lister lister = &NetworkAdapterListing::list);

    // The table behind the free functions below.
    static NetworkInterfaceTable &instance();

    // The first successful call reads every Ethernet and wireless adapter.
    // Later calls with `onlyNew` false return true at once without reading;
    // with `onlyNew` set they add adapters whose index is not yet in the table
    // and leave known entries untouched. False when the adapters cannot be
    // listed (the next call then tries the full read again).
    bool refresh(bool onlyNew);

    // Per index; each of these four re-reads that one interface first. An
    // index not in the table gives 0 or false.
    quint32 address(quint32 index);
    quint32 mask(quint32 index);
    quint32 gateway(quint32 index);
    bool isUp(quint32 index);
    // address OR NOT mask, from the stored entry (no re-read); 0 when unknown.
    quint32 broadcastAddress(quint32 index) const;
    // From the stored entry (no re-read); all zero when unknown.
    MacAddress macAddress(quint32 index) const;
    // Re-reads the interface, then writes "[a.b.c.d] <friendly name>" and,
    // when the description is not empty, ", <description>". False (and
    // `text` untouched) for an index not in the table.
    bool describe(quint32 index, std::string &text);

    std::vector<quint32> indexes() const;
    bool contains(quint32 index) const;
    // A copy of the stored entry, without a re-read.
    std::optional<NetworkInterfaceInfo> entry(quint32 index) const;

private:
    static bool isTableType(quint32 type);
    // Re-reads the one interface; requires m_mutex held and the index present.
    void refreshEntryLocked(quint32 index);

    Lister m_lister;
    mutable std::mutex m_mutex;
    bool m_read = false;                               // guarded by m_mutex
    std::map<quint32, NetworkInterfaceInfo> m_entries; // guarded by m_mutex
};

// The process-wide table: NetworkInterfaceTable::instance() under the names
// the rest of the system calls.
QUELBY_OS_EXPORT bool refreshNetworkInterfaces(bool onlyNew = false);
QUELBY_OS_EXPORT quint32 interfaceAddress(quint32 index);
QUELBY_OS_EXPORT quint32 interfaceMask(quint32 index);
QUELBY_OS_EXPORT quint32 interfaceGateway(quint32 index);
QUELBY_OS_EXPORT bool interfaceIsUp(quint32 index);
QUELBY_OS_EXPORT quint32 interfaceBroadcastAddress(quint32 index);
QUELBY_OS_EXPORT MacAddress interfaceMacAddress(quint32 index);
QUELBY_OS_EXPORT bool describeInterface(quint32 index, std::string &text);
QUELBY_OS_EXPORT std::vector<quint32> interfaceIndexes();
QUELBY_OS_EXPORT bool hasInterface(quint32 index);
