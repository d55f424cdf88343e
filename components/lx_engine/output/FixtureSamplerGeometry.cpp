#include "components/lx_engine/output/FixtureSamplerGeometry.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureSamplerGeometry::kRecordTag, "FixtureSamplerGeometry"};
} // namespace

void FixtureSamplerGeometry::save(OutStream &stream) const
{
    stream << position << size << angle;
}

void FixtureSamplerGeometry::load(InStream &stream)
{
    stream >> position >> size >> angle;
}
