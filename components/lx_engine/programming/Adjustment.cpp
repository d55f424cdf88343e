#include "components/lx_engine/programming/Adjustment.h"

#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
const Archive::TypeRegistration s_registration{Adjustment::kTypeCode, "Adjustment",
                                               &Archive::factoryOf<Adjustment>};

// The older mask values were stored as int32; the mask holds bytes.
quint8 limitedToByte(qint32 value)
{
    return quint8(std::clamp(value, 0, 255));
}
} // namespace

std::unique_ptr<Adjustment> Adjustment::create(qint32 controller, const QRectF &drawn)
{
    const quint32 number = UsageTracker::takeNextFreeNumber(kArrayId, controller);
    if (number == 0)
        return nullptr;
    auto adjustment = std::make_unique<Adjustment>();
    adjustment->m_identity.setNumber(number);
    adjustment->m_controller = controller;
    adjustment->m_position = drawn.topLeft();
    adjustment->size = drawn.size().toSize();
    return adjustment;
}

void Adjustment::load(InStream &stream)
{
    const quint16 version = stream.version();
    Adjustment loaded;
    if (version >= kUserObjectIdVersion) {
        Archive::readValue(stream, loaded.m_identity);
    } else {
        quint32 number = 0;
        QString name;
        stream >> number >> name;
        loaded.m_identity = UserObjectId(number, name);
    }
    quint32 rotation = 0;
    stream >> loaded.m_controller >> loaded.m_position >> loaded.size >> rotation >> loaded.rotationCentre;
    loaded.rotation = qint32(rotation);
    if (version < kCentreOffsetVersion)
        loaded.convertPixelRotationCentre();
    if (version >= kOutputMaskVersion) {
        readOutputMask(stream, loaded.size, loaded.outputMask);
    } else {
        qint32 roundness = 0;
        qint32 feathering = 0;
        stream >> roundness >> feathering;
        // Kept on the mask (still kind None) for the load migrations, which
        // render the shape from them.
        loaded.outputMask.roundness = limitedToByte(roundness);
        loaded.outputMask.feathering = limitedToByte(feathering);
        if (roundness != 0 || feathering != 0) {
            if (LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream))
                legacy->markAdjustmentToRemask(LegacyStreamedData::loadingObjectNumber(stream));
        }
    }
    stream >> loaded.m_redGain >> loaded.m_greenGain >> loaded.m_blueGain >> loaded.m_intensityGain;
    if (version >= kRotationInvertedVersion)
        stream >> loaded.m_rotationInverted;

    static_cast<XevTargetBase &>(*this) = static_cast<XevTargetBase &&>(loaded);
    m_identity = std::move(loaded.m_identity);
    m_controller = loaded.m_controller;
    m_position = loaded.m_position;
    m_redGain = loaded.m_redGain;
    m_greenGain = loaded.m_greenGain;
    m_blueGain = loaded.m_blueGain;
    m_intensityGain = loaded.m_intensityGain;
    m_rotationInverted = loaded.m_rotationInverted;
}

void Adjustment::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_controller << m_position << size << quint32(rotation) << rotationCentre;
    writeOutputMask(stream, outputMask, size);
    stream << m_redGain << m_greenGain << m_blueGain << m_intensityGain << m_rotationInverted;
}

int Adjustment::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Adjustment::clone() const
{
    auto copy = std::make_unique<Adjustment>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const Adjustment &a, const Adjustment &b)
{
    return static_cast<const XevTargetBase &>(a) == static_cast<const XevTargetBase &>(b)
           && a.m_identity == b.m_identity && a.m_controller == b.m_controller && a.m_position == b.m_position
           && a.m_redGain == b.m_redGain && a.m_greenGain == b.m_greenGain && a.m_blueGain == b.m_blueGain
           && a.m_intensityGain == b.m_intensityGain && a.m_rotationInverted == b.m_rotationInverted;
}
