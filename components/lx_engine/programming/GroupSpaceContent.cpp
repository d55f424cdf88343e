#include "components/lx_engine/programming/GroupSpaceContent.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// Shares the name "Group" with the group itself (code 126); a value record,
// never made from a stream alone.
const Archive::TypeRegistration s_registration{GroupSpaceContent::kRecordTag, "Group"};
} // namespace

void GroupSpaceContent::load(InStream &stream)
{
    qint32 space = -1;
    qint32 pixelMatrix = -1;
    stream >> space;
    if (stream.version() >= kPixelMatrixVersion)
        stream >> pixelMatrix;
    m_spaceNumber = space;
    m_pixelMatrixNumber = pixelMatrix;
}

void GroupSpaceContent::save(OutStream &stream) const
{
    stream << m_spaceNumber << m_pixelMatrixNumber;
}
