#include "components/lx_engine/programming/FrameArray.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{FrameArray::kTypeCode, "FrameArray", &Archive::factoryOf<FrameArray>};
} // namespace

QUuid FrameArray::controllerUuid(int controllerNumber) const
{
    if (controllerNumber < 0 || controllerNumber >= kControllerSlots)
        return QUuid();
    return m_uuids[size_t(controllerNumber) + 1];
}

void FrameArray::setControllerUuid(int controllerNumber, const QUuid &uuid)
{
    QB_ASSERT(controllerNumber >= 0 && controllerNumber < kControllerSlots);
    m_uuids[size_t(controllerNumber) + 1] = uuid;
}

QString FrameArray::frameFileName() const
{
    return uuid().toString(QUuid::WithBraces) + QStringLiteral(".fa");
}

QString FrameArray::controllerFrameFileName(int controllerNumber) const
{
    return controllerUuid(controllerNumber).toString(QUuid::WithBraces) + QStringLiteral(".ffa");
}

QString FrameArray::frameFolderName()
{
    return QStringLiteral("framearrays");
}

void FrameArray::load(InStream &stream)
{
    stream.beginElement(StreamCode::Array);
    quint32 count = 0;
    stream >> count;
    if (count > quint32(kUuidCount))
        throw std::runtime_error("FrameArray UUID count out of range");
    for (quint32 i = 0; i < count; ++i)
        stream >> m_uuids[i];
    stream.endElement(StreamCode::Array);
}

void FrameArray::save(OutStream &stream) const
{
    stream.beginElement(StreamCode::Array, true);
    stream << quint32(kUuidCount);
    for (const QUuid &uuid : m_uuids)
        stream << uuid;
    stream.endElement(StreamCode::Array);
}

int FrameArray::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FrameArray::clone() const
{
    auto copy = std::make_unique<FrameArray>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
