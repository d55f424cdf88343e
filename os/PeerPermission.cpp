#include "os/PeerPermission.h"

bool isPermittedPeer(quint32 address)
{
    Q_UNUSED(address);
    return false;
}
