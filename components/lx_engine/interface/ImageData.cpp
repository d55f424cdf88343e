#include "components/lx_engine/interface/ImageData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QCryptographicHash>

namespace {
const Archive::TypeRegistration s_registration{ImageData::kRecordTag, "ImageData"};
} // namespace

void ImageData::load(InStream &stream)
{
    stream >> data >> contentHash >> orientation;
    if (contentHash.isEmpty())
        contentHash = QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

void ImageData::save(OutStream &stream) const
{
    stream << data << contentHash << orientation;
}
