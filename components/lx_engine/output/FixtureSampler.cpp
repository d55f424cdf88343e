#include "components/lx_engine/output/FixtureSampler.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureSampler::kTypeCode, "FixtureSampler",
                                               &Archive::factoryOf<FixtureSampler>};
} // namespace

void FixtureSampler::load(InStream &stream)
{
    quint16 first = 0;
    quint16 second = 0;
    stream >> first >> second;
    if (first != 0 && second != 0)
        m_gridSize = GridSize(first, second);
    Archive::readValue(stream, m_geometry);
}

void FixtureSampler::save(OutStream &stream) const
{
    const GridSize grid = m_gridSize.value_or(GridSize(0, 0));
    stream << grid.first << grid.second;
    Archive::writeValue(stream, m_geometry);
}

int FixtureSampler::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureSampler::clone() const
{
    auto copy = std::make_unique<FixtureSampler>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
