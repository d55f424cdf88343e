#pragma once

// What the interface table keeps for one Ethernet or wireless interface.
// A plain value; see NetworkInterfaceTable for the thread rules of the table.

#include "os/MacAddress.h"

#include <string>

struct NetworkInterfaceInfo
{
    // Names as 8-bit strings. On Linux the friendly and adapter names are both
    // the kernel's interface name ("eth0"); the description is the driver's
    // name when the interface has a device behind it, otherwise empty.
    std::string friendlyName;
    std::string description;
    std::string adapterName;
    // Host-order addresses; 0 when there is none. `address` is the first IPv4
    // address of the interface, `mask` its netmask, `gateway` the interface's
    // default gateway.
    quint32 address = 0;
    quint32 mask = 0;
    quint32 gateway = 0;
    MacAddress macAddress;
    // The interface is administratively up and operationally running.
    bool up = false;
};
