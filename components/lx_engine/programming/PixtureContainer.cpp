#include "components/lx_engine/programming/PixtureContainer.h"

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/NumberPool.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QString>

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_registration{PixtureContainer::kTypeCode, "PixtureContainer", &Archive::factoryOf<PixtureContainer>};

constexpr quint16 kElementTotalVersion = 68;
constexpr quint16 kCapacityVersion = 72;
constexpr quint16 kPagedVersion = 198;

constexpr quint32 kKeySlotLimit = 0xFFFFFF;
constexpr quint32 kKeyManyContainers = 255;
} // namespace

quint32 PixtureContainer::pixtureKey(quint32 slotIndex, qint32 container)
{
    const quint32 slotPart = slotIndex >= kKeySlotLimit ? kKeySlotLimit : slotIndex;
    const quint32 containerPart = container >= 0 && container <= 254 ? quint32(container) : kKeyManyContainers;
    return (slotPart << 8) | containerPart;
}

void PixtureContainer::setCapacity(quint32 capacity)
{
    m_capacity = qint32(capacity);
    if (capacity < m_slots.count())
        m_slots.clear();
}

void PixtureContainer::load(InStream &stream)
{
    const quint16 version = stream.version();
    m_capacity = 0;
    m_slots.clear();
    if (version >= kCapacityVersion) {
        stream >> m_capacity;
        if (version >= kPagedVersion)
            m_slots.loadPages(stream);
        else
            m_slots.loadFlat(stream);
    } else {
        loadLegacyPixtures(stream);
    }
    if (version >= kElementTotalVersion) {
        qint32 total = 0;
        stream >> total;
        m_slots.setElementTotal(version < kCapacityVersion ? 0 : total);
    }
}

void PixtureContainer::loadLegacyPixtures(InStream &stream)
{
    LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream);
    std::vector<Pixture> *target = nullptr;
    if (legacy) {
        std::vector<Pixture> &records = legacy->legacyPixtures[LegacyStreamedData::loadingObjectNumber(stream)];
        if (records.empty())
            records.assign(kLegacyRecordCount, Pixture());
        target = &records;
    }

    stream.beginElement(StreamCode::Array);
    quint32 count = 0;
    stream >> count;
    if (count > kLegacyRecordCount) {
        throw std::runtime_error(QStringLiteral("Stored count %1 in element array exceeds its capacity of %2")
                                     .arg(count)
                                     .arg(kLegacyRecordCount)
                                     .toStdString());
    }
    for (quint32 i = 0; i < count; ++i) {
        Pixture record;
        stream.beginElement(Pixture::kRecordTag);
        record.load(stream);
        stream.endElement(Pixture::kRecordTag);
        if (target)
            (*target)[i] = record;
    }
    stream.endElement(StreamCode::Array);

    // The numbers the pixtures of these streams used; the current form has
    // no use for them.
    NumberPool numbers;
    stream.beginElement(NumberPool::kRecordTag);
    numbers.load(stream);
    stream.endElement(NumberPool::kRecordTag);
}

void PixtureContainer::save(OutStream &stream) const
{
    stream << m_capacity;
    m_slots.savePages(stream);
    stream << m_slots.elementTotal();
}

int PixtureContainer::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PixtureContainer::clone() const
{
    auto copy = std::make_unique<PixtureContainer>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
