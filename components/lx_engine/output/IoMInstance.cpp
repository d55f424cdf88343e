#include "components/lx_engine/output/IoMInstance.h"

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/IoModule.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{IoMInstance::kTypeCode, "IoMInstance",
                                               &Archive::factoryOf<IoMInstance>};

constexpr quint16 kVersionSecondValue = 142;
constexpr quint16 kVersionUserObjectId = 300;
} // namespace

std::unique_ptr<IoMInstance> IoMInstance::create(const IoModule &module, qint32 moduleNumber)
{
    auto instance = std::make_unique<IoMInstance>();
    instance->m_module = moduleNumber;
    instance->m_values = module.defaultInstanceValues();
    instance->m_id.setNumber(UsageTracker::takeNextFreeNumber(kArrayId, moduleNumber));
    return instance;
}

void IoMInstance::load(InStream &stream)
{
    const quint16 version = stream.version();
    // Object numbers and the second value travel as quint32.
    quint32 stored = 0;
    stream >> stored;
    m_module = qint32(stored);
    m_secondValue = kDefaultSecondValue;
    if (version >= kVersionSecondValue) {
        stream >> stored;
        m_secondValue = qint32(stored);
    }
    Archive::readValue(stream, m_values);
    if (version >= kVersionUserObjectId) {
        Archive::readValue(stream, m_id);
    } else {
        QString name;
        quint16 number = 0;
        stream >> name >> number;
        m_id = UserObjectId(number, name);
    }
}

void IoMInstance::save(OutStream &stream) const
{
    stream << quint32(m_module) << quint32(m_secondValue);
    Archive::writeValue(stream, m_values);
    Archive::writeValue(stream, m_id);
}

int IoMInstance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> IoMInstance::clone() const
{
    auto copy = std::make_unique<IoMInstance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
