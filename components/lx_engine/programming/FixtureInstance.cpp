#include "components/lx_engine/programming/FixtureInstance.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QPoint>

#include <algorithm>
#include <limits>

namespace {
const Archive::TypeRegistration s_registration{FixtureInstance::kTypeCode, "FixtureInstance",
                                               &Archive::factoryOf<FixtureInstance>};

// Streams from this version on hold the location element and the finer unit.
constexpr quint16 kLocationElementVersion = 300;
// How many current layout units one unit of older streams is.
constexpr int kOldUnitScale = 10;

qint16 scaledFromOldUnit(qint16 value)
{
    const int scaled = int(value) * kOldUnitScale;
    return qint16(std::clamp(scaled, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max())));
}
} // namespace

void FixtureInstance::assign(const FixtureInstance &other)
{
    const Archive::ObjectId ownId = objectId();
    *this = other;
    setObjectId(ownId);
}

void FixtureInstance::load(InStream &stream)
{
    const quint16 version = stream.version();
    stream >> m_fixture;
    if (version >= kLocationElementVersion) {
        stream.beginElement(SpaceLocation::kRecordTag);
        m_location.load(stream);
        stream.endElement(SpaceLocation::kRecordTag);
    } else {
        qint32 layout = -1;
        QPoint position;
        stream >> layout >> position;
        m_location = SpaceLocation(layout, QPointF(qreal(position.x()) * kOldUnitScale,
                                                   qreal(position.y()) * kOldUnitScale));
    }
    stream >> m_rotation >> m_width >> m_height;
    if (version < kLocationElementVersion) {
        m_width = scaledFromOldUnit(m_width);
        m_height = scaledFromOldUnit(m_height);
    }
    qint8 shape = 0;
    qint32 value = 0;
    stream >> shape >> m_isLocked >> value >> m_notes;
    m_shape = quint8(shape);
    m_instanceValue = quint32(value);
}

void FixtureInstance::save(OutStream &stream) const
{
    stream << m_fixture;
    stream.beginElement(SpaceLocation::kRecordTag, true);
    m_location.save(stream);
    stream.endElement(SpaceLocation::kRecordTag);
    stream << m_rotation << m_width << m_height << qint8(m_shape) << m_isLocked << qint32(m_instanceValue)
           << m_notes;
}

int FixtureInstance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureInstance::clone() const
{
    auto copy = std::make_unique<FixtureInstance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
