#include "components/lx_engine/third_party_devices/advatek/AdvatekStoredForm.h"

#include <QtCore/QString>

#include <algorithm>

#include <stdexcept>

namespace Advatek::StoredForm {

void writeColourOrder(OutStream &stream, const ColourOrder &order)
{
    const qsizetype length = std::min(order.size(), kMaxColourOrderLength);
    stream << quint8(length);
    for (qsizetype i = 0; i < length; ++i)
        writeEnum(stream, order[i]);
}

void readColourOrder(InStream &stream, ColourOrder &order)
{
    quint8 length = 0;
    stream >> length;
    if (length > kMaxColourOrderLength)
        throw std::runtime_error(QString::fromLatin1(kColourOrderTooLong).arg(length).toStdString());
    order.resize(length);
    for (PixelColour &colour : order)
        readEnum(stream, colour);
}

} // namespace Advatek::StoredForm
