#include "components/lx_engine/interface/BitmapGlyph.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BitmapGlyph::kRecordTag, "BitmapFont"};
} // namespace

void BitmapGlyph::load(InStream &stream)
{
    stream >> width >> leftBearing >> rightBearing >> advance;
    Archive::readValue(stream, pixels);
    stream >> mask;
}

void BitmapGlyph::save(OutStream &stream) const
{
    stream << width << leftBearing << rightBearing << advance;
    Archive::writeValue(stream, pixels);
    stream << mask;
}
