#include "components/lx_engine/playback/OutputLive.h"

#include "components/lx_engine/output/Universe.h"
#include "zephon_core/archive/ConstObjectPtr.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <algorithm>
#include <atomic>

namespace OutputLive {

namespace {
std::atomic<QObject *> s_listener{nullptr};
}

void initialiseRecord(LiveOutputRecord &record, quint16 kind, bool fullMask)
{
    record.setWord(LiveOutputRecord::kKindOffset, kind);
    std::fill_n(record.bytes.begin() + LiveOutputRecord::kMaskOffset, LiveOutputRecord::kMaskBytes,
                fullMask ? quint8(0xFF) : quint8(0));
    std::fill_n(record.bytes.begin() + LiveOutputRecord::kindDataOffset(kind), LiveOutputRecord::kindDataLength(kind),
                quint8(0));
}

bool addressRecord(LiveOutputRecord &record, Archive::ObjectId universeId, int chunk, Archive::DatabaseId databaseId)
{
    const Archive::ConstObjectPtr<Universe> universe(Archive::getObject(Universe::kArrayId, universeId, databaseId));
    if (!universe)
        return false;
    const UniverseAddress &address = universe->address();
    constexpr int at = LiveOutputRecord::kAddressOffset;
    switch (address.kind) {
    case UniverseKind::Dmx:
    case UniverseKind::Vostrand:
    case UniverseKind::ArtNet:
    case UniverseKind::Sacn:
        record.setWord(at, quint16(address.number));
        break;
    case UniverseKind::YoxDmx:
    case UniverseKind::YoxSdi:
        record.setWord(at, quint16(address.number));
        record.setWord(at + 2, address.port);
        record.setWord(at + 4, quint16(chunk));
        break;
    case UniverseKind::WukDmx:
        record.setWord(at, quint16(address.number));
        break;
    case UniverseKind::Kinet:
        record.bytes[at + 2] = quint8(address.port);
        record.bytes[at + 3] = quint8(address.number);
        break;
    default:
        break;
    }
    return true;
}

void setListener(QObject *listener)
{
    s_listener.exchange(listener);
}

QObject *listener()
{
    return s_listener.load();
}

} // namespace OutputLive
