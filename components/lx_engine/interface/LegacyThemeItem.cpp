#include "components/lx_engine/interface/LegacyThemeItem.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{LegacyThemeItem::kRecordTag, "LegacyStreamedData"};
} // namespace

void LegacyThemeItem::load(InStream &stream)
{
    stream >> text >> value;
}

void LegacyThemeItem::save(OutStream &stream) const
{
    stream << text << value;
}
