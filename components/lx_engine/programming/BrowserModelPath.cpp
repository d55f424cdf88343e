#include "components/lx_engine/programming/BrowserModelPath.h"

#include "components/lx_engine/programming/Group.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QtEndian>

#include <algorithm>

namespace {
// A value record: stored inside the browser state, never made from a stream alone.
const Archive::TypeRegistration s_registration{BrowserModelPath::kRecordTag, "BrowserModelPath"};
} // namespace

quint64 BrowserModelPath::makeItem(quint8 kind, quint16 id)
{
    return quint64(kind) | quint64(id >> 8) << 8 | quint64(id & 0xFF) << 16;
}

quint64 BrowserModelPath::item(int index) const
{
    if (index < 0 || index >= count())
        return 0;
    return qFromLittleEndian<quint64>(m_bytes.constData() + qsizetype(index) * kItemSize);
}

bool BrowserModelPath::contains(quint64 wanted) const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i) == wanted)
            return true;
    }
    return false;
}

void BrowserModelPath::append(quint64 value)
{
    char bytes[kItemSize];
    qToLittleEndian(value, bytes);
    // Items start at multiples of 8: stray trailing bytes would shift them.
    m_bytes.truncate(qsizetype(count()) * kItemSize);
    m_bytes.append(bytes, kItemSize);
}

void BrowserModelPath::removeLast(int n)
{
    if (n <= 0)
        return;
    const int kept = std::max(0, count() - n);
    m_bytes.truncate(qsizetype(kept) * kItemSize);
}

quint64 BrowserModelPath::firstOfKind21() const
{
    for (int i = 0; i < count(); ++i) {
        const quint64 value = item(i);
        if (kindOf(value) == kColouredObjectKind)
            return value;
    }
    return 0;
}

quint64 BrowserModelPath::firstGroupItem(Archive::DatabaseId databaseId) const
{
    for (int i = 0; i < count(); ++i) {
        const quint64 value = item(i);
        if (kindOf(value) != kGroupKind)
            continue;
        const quint16 id = idOf(value);
        if (!isReservedGroupId(id) && Archive::getObject<Group>(Archive::ObjectId(id), databaseId))
            return value;
    }
    return 0;
}

void BrowserModelPath::load(InStream &stream)
{
    stream >> m_bytes;
}

void BrowserModelPath::save(OutStream &stream) const
{
    stream << m_bytes;
}

std::strong_ordering operator<=>(const BrowserModelPath &a, const BrowserModelPath &b)
{
    const int common = std::min(a.count(), b.count());
    for (int i = 0; i < common; ++i) {
        if (const auto order = a.item(i) <=> b.item(i); order != 0)
            return order;
    }
    if (const auto order = a.count() <=> b.count(); order != 0)
        return order;
    // Equal items: stray bytes after the last item decide, so that the order
    // agrees with equality.
    const qsizetype whole = qsizetype(common) * BrowserModelPath::kItemSize;
    const auto tailA = a.m_bytes.sliced(whole);
    const auto tailB = b.m_bytes.sliced(whole);
    return std::lexicographical_compare_three_way(tailA.begin(), tailA.end(), tailB.begin(), tailB.end(),
                                                  [](char x, char y) { return quint8(x) <=> quint8(y); });
}
