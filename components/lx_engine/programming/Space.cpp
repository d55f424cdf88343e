#include "components/lx_engine/programming/Space.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QVariant>

namespace {
const Archive::TypeRegistration s_registration{Space::kTypeCode, "Space", &Archive::factoryOf<Space>};

// Load-context value 0: the number of the object being read.
constexpr qsizetype kContextObjectNumber = 0;
} // namespace

void Space::load(InStream &stream)
{
    UserObjectId identity;
    quint32 colour = 0;
    SpaceLocation location;
    std::vector<QPointF> outline;
    quint8 flag = 0;
    qint32 pixelMatrix = -1;
    Archive::readValue(stream, identity);
    stream >> colour;
    Archive::readValue(stream, location);
    Archive::readValue(stream, outline);
    stream >> flag >> pixelMatrix;

    const QVariant number = stream.contextValue(kContextObjectNumber);
    if (stream.version() < kFlagClearedVersion && number.isValid() && number.toUInt() == 0)
        flag = 0;

    m_identity = std::move(identity);
    m_colour = colour;
    m_location = location;
    m_outline = std::move(outline);
    m_flag = flag;
    m_pixelMatrix = pixelMatrix;
}

void Space::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_colour;
    Archive::writeValue(stream, m_location);
    Archive::writeValue(stream, m_outline);
    stream << m_flag << m_pixelMatrix;
}

int Space::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Space::clone() const
{
    auto copy = std::make_unique<Space>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
