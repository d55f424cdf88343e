#include "components/lx_engine/third_party_devices/advatek/PortConfig.h"

#include "components/lx_engine/third_party_devices/advatek/AdvatekStoredForm.h"

namespace Advatek {

void PortConfig::load(InStream &stream)
{
    stream >> description >> pixelCount >> startUniverse >> startChannel >> nullPixelCount >> zigZagCount
        >> groupingCount;
    StoredForm::readColourOrder(stream, colourOrder);
    stream >> maximumIntensity >> reverse;
}

void PortConfig::save(OutStream &stream) const
{
    stream << description << pixelCount << startUniverse << startChannel << nullPixelCount << zigZagCount
           << groupingCount;
    StoredForm::writeColourOrder(stream, colourOrder);
    stream << maximumIntensity << reverse;
}

} // namespace Advatek
