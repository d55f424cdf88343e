#include "components/lx_engine/output/IoMTypeTracker.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{IoMTypeTracker::kTypeCode, "IoMTypeTracker",
                                               &Archive::factoryOf<IoMTypeTracker>};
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
    BitVector pool(count);
    pool.set();
    m_free.emplace(kind, std::move(pool));
}

const BitVector *IoMTypeTracker::freeNumbers(quint32 kind) const
{
    const auto found = m_free.find(kind);
    return found == m_free.end() ? nullptr : &found->second;
}

void IoMTypeTracker::load(InStream &stream)
{
    m_free.clear();
    stream.beginElement(StreamCode::Map);
    quint32 count = 0;
    stream >> count;
    if (count > kMaxPools)
        throw std::runtime_error("IoMTypeTracker pool count out of range");
    for (quint32 i = 0; i < count; ++i) {
        quint32 kind = 0;
        BitVector pool;
        stream >> kind >> pool;
        m_free[kind] = std::move(pool);
    }
    stream.endElement(StreamCode::Map);
}

void IoMTypeTracker::save(OutStream &stream) const
{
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
