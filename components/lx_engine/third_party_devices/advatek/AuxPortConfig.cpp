#include "components/lx_engine/third_party_devices/advatek/AuxPortConfig.h"

#include "components/lx_engine/third_party_devices/advatek/AdvatekStoredForm.h"

namespace Advatek {

void AuxPortConfig::load(InStream &stream)
{
    StoredForm::readEnum(stream, mode);
    StoredForm::readEnum(stream, dataSource);
    stream >> universe;
    StoredForm::readEnum(stream, colourType);
    StoredForm::readEnum(stream, pixelResolution);
    StoredForm::readColourOrder(stream, colourOrder);
    stream >> holdLast;
}

void AuxPortConfig::save(OutStream &stream) const
{
    StoredForm::writeEnum(stream, mode);
    StoredForm::writeEnum(stream, dataSource);
    stream << universe;
    StoredForm::writeEnum(stream, colourType);
    StoredForm::writeEnum(stream, pixelResolution);
    StoredForm::writeColourOrder(stream, colourOrder);
    stream << holdLast;
}

} // namespace Advatek
