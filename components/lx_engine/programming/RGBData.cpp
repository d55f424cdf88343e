#include "components/lx_engine/programming/RGBData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RGBData::kTypeCode, "RGBData"};
} // namespace

void RGBData::load(InStream &stream)
{
    stream >> red >> green >> blue >> alpha >> temperature >> mask;
    if (stream.version() < kChannelMaskVersion)
        mask = mask == 1 ? kAllChannels : 0;
}

void RGBData::save(OutStream &stream) const
{
    stream << red << green << blue << alpha << temperature << mask;
}
