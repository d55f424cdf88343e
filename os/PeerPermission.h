#pragma once

// Whether the KiNET helper may send to `address`, a host-order IPv4 address
// other than its own target. The system keeps no table of permitted peers,
// so the answer is always false. Any thread.

#include "os/OsGlobal.h"

QUELBY_OS_EXPORT bool isPermittedPeer(quint32 address);
