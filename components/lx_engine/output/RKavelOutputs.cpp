#include "components/lx_engine/output/RKavelOutputs.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <array>

namespace {
const Archive::TypeRegistration s_registration{RKavelOutputs::kTypeCode, "RKavelOutputs",
                                               &Archive::factoryOf<RKavelOutputs>};
const Archive::TypeRegistration s_recordRegistration{RKavelOutputs::OutputRecord::kRecordTag, "RKavelOutputs"};
} // namespace

void RKavelOutputs::OutputRecord::load(InStream &stream)
{
    stream >> firstValue >> secondValue;
}

void RKavelOutputs::OutputRecord::save(OutStream &stream) const
{
    stream << firstValue << secondValue;
}

void RKavelOutputs::load(InStream &stream)
{
    if (stream.version() >= kOutputListVersion) {
        Archive::readValue(stream, m_outputs);
        return;
    }
    // The old table kept a slot per output number; a slot whose 8-bit value
    // is 0 was an unused output.
    std::array<OutputRecord, kLegacyTableSize> table{};
    Archive::readValue(stream, table);
    m_outputs.clear();
    for (int slot = 0; slot < kLegacyTableSize; ++slot) {
        if (table[size_t(slot)].firstValue != 0)
            m_outputs.emplace_back(quint8(slot), table[size_t(slot)]);
    }
}

void RKavelOutputs::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_outputs);
}

int RKavelOutputs::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RKavelOutputs::clone() const
{
    auto copy = std::make_unique<RKavelOutputs>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
