#include "components/lx_engine/output/IoMTypeTracker.h"

#include "components/lx_engine/output/IoModule.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QUuid>

#include <algorithm>
#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{IoMTypeTracker::kTypeCode, "IoMTypeTracker",
                                               &Archive::factoryOf<IoMTypeTracker>};

// Before this version a table keyed by module identity followed the owners.
constexpr quint16 kVersionNoIdentityTable = 122;

quint32 readBoundedCount(InStream &stream, quint32 limit, const char *error)
{
    quint32 count = 0;
    stream >> count;
    if (count > limit)
        throw std::runtime_error(error);
    return count;
}
} // namespace

void IoMTypeTracker::createPools(quint32 triggerCount, quint32 conditionCount, quint32 actionCount)
{
    createPool(kTriggerKind, triggerCount);
    createPool(kConditionKind, conditionCount);
    createPool(kActionKind, actionCount);
}

void IoMTypeTracker::createPool(quint32 kind, quint32 count)
{
    if (m_free.count(kind) != 0)
        return;
    BitVector pool(std::min(count, kMaxPoolSize));
    pool.set();
    m_free.emplace(kind, std::move(pool));
}

const BitVector *IoMTypeTracker::freeNumbers(quint32 kind) const
{
    const auto found = m_free.find(kind);
    return found == m_free.end() ? nullptr : &found->second;
}

quint16 IoMTypeTracker::allocate(quint32 kind, qint32 owner)
{
    const auto pool = m_free.find(kind);
    if (pool == m_free.end())
        return IoMTypeKey::kNoNumber;
    const std::size_t number = pool->second.find_first();
    if (number == BitVector::npos || number >= kMaxPoolSize)
        return IoMTypeKey::kNoNumber;
    pool->second.reset(number);
    m_owners[IoMTypeKey{kind, quint16(number)}] = owner;
    return quint16(number);
}

qint32 IoMTypeTracker::ownerOf(const IoMTypeKey &key) const
{
    const auto found = m_owners.find(key);
    return found == m_owners.end() ? -1 : found->second;
}

bool IoMTypeTracker::claimNumbers(qint32 moduleNumber, const IoModule &module)
{
    bool all = true;
    for (const auto &[key, index] : module.typeKeys()) {
        if (key.number == IoMTypeKey::kNoNumber) {
            all = false;
            continue;
        }
        m_owners[key] = moduleNumber;
        BitVector &pool = m_free[key.kind];
        if (pool.size() <= key.number)
            pool.resize(std::size_t(key.number) + 1, true);
        pool.reset(key.number);
    }
    return all;
}

void IoMTypeTracker::releaseNumbers(qint32 moduleNumber, const IoModule &module)
{
    for (const auto &[key, index] : module.typeKeys()) {
        const auto owner = m_owners.find(key);
        if (owner == m_owners.end() || owner->second != moduleNumber)
            continue;
        m_owners.erase(owner);
        const auto pool = m_free.find(key.kind);
        if (pool != m_free.end() && key.number < pool->second.size())
            pool->second.set(key.number);
    }
}

void IoMTypeTracker::load(InStream &stream)
{
    m_owners.clear();
    m_free.clear();

    stream.beginElement(StreamCode::Map);
    const quint32 ownerCount = readBoundedCount(stream, kMaxOwners, "IoMTypeTracker owner count out of range");
    for (quint32 i = 0; i < ownerCount; ++i) {
        IoMTypeKey key;
        quint32 owner = 0;
        Archive::readValue(stream, key);
        stream >> owner;
        m_owners[key] = qint32(owner);
    }
    stream.endElement(StreamCode::Map);

    if (stream.version() < kVersionNoIdentityTable) {
        std::map<QUuid, quint32> dropped;
        Archive::readValue(stream, dropped);
    }

    stream.beginElement(StreamCode::Map);
    const quint32 poolCount = readBoundedCount(stream, kMaxPools, "IoMTypeTracker pool count out of range");
    for (quint32 i = 0; i < poolCount; ++i) {
        quint32 kind = 0;
        BitVector pool;
        stream >> kind >> pool;
        if (pool.size() > kMaxPoolSize)
            throw std::runtime_error("IoMTypeTracker pool size out of range");
        m_free[kind] = std::move(pool);
    }
    stream.endElement(StreamCode::Map);
}

void IoMTypeTracker::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_owners.size());
    for (const auto &[key, owner] : m_owners) {
        Archive::writeValue(stream, key);
        stream << quint32(owner);
    }
    stream.endElement(StreamCode::Map);

    stream.beginElement(StreamCode::Map, true);
    stream << quint32(m_free.size());
    for (const auto &[kind, pool] : m_free)
        stream << kind << pool;
    stream.endElement(StreamCode::Map);
}

int IoMTypeTracker::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IoMTypeTracker::clone() const
{
    auto copy = std::make_unique<IoMTypeTracker>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
