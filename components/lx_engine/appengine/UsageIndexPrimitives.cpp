#include "components/lx_engine/appengine/UsageIndexPrimitives.h"

#include <iterator>

namespace UsageTracker {

NodeKey serialKey(const NodeKey::TypeVariant &type, const QString &serial)
{
    if (const auto *own = std::get_if<quint8>(&type))
        return NodeKey(*own, serial);
    if (const auto *hardware = std::get_if<ThirdPartyDevices::HardwareType>(&type))
        return NodeKey(*hardware, serial);
    return NodeKey(NodeKey::kNoOwnType, serial);
}

SerialEntry findSerial(const SerialIndex &index, const NodeKey &key)
{
    const auto found = index.lower_bound(key);
    if (found == index.end() || key < found->first)
        return {-1, -1};
    return found->second;
}

void purgeSerialEntries(SerialIndex &index, qint32 object, qint32 replication)
{
    for (auto entry = index.begin(); entry != index.end();) {
        const bool matches =
            entry->second.first == object && (replication == -1 || entry->second.second == replication);
        entry = matches ? index.erase(entry) : std::next(entry);
    }
}

qint32 nextByUserNumber(qint32 object, const TwoWayNumberIndex &index)
{
    const auto &byNumber = index.bySecond();
    if (byNumber.empty())
        return -1;
    if (object == -1)
        return byNumber.begin()->second;
    const quint32 *number = index.findSecond(object);
    if (!number)
        return -1;
    auto next = std::next(byNumber.find(*number));
    if (next == byNumber.end())
        next = byNumber.begin();
    return next->second;
}

qint32 previousByUserNumber(qint32 object, const TwoWayNumberIndex &index)
{
    const auto &byNumber = index.bySecond();
    if (byNumber.empty())
        return -1;
    if (object == -1)
        return std::prev(byNumber.end())->second;
    const quint32 *number = index.findSecond(object);
    if (!number)
        return -1;
    auto current = byNumber.find(*number);
    if (current == byNumber.begin())
        current = byNumber.end();
    return std::prev(current)->second;
}

} // namespace UsageTracker
