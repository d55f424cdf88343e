#include "components/lx_engine/interface/NavigationButtons.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{NavigationButtons::kRecordTag, "NavigationButtons"};
} // namespace

void NavigationButtons::load(InStream &stream)
{
    quint8 storedPosition = 0;
    quint8 storedAlignment = 0;
    stream >> storedPosition >> storedAlignment;
    position = storedPosition;
    buttonAlignment = storedAlignment;
    Archive::readValue(stream, functions);
}

void NavigationButtons::save(OutStream &stream) const
{
    stream << quint8(position) << quint8(buttonAlignment);
    Archive::writeValue(stream, functions);
}
