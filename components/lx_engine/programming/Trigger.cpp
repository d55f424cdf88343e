#include "components/lx_engine/programming/Trigger.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <stdexcept>

// Older stored forms accepted by the loader (v: the stream's version):
//   v < 100            int8 kind first (applied with setType; the event
//                      record then carries no kind byte)
//   v < 300            QString name, QString description, int32 number in
//                      place of element 441 and description
//   v < 772            int8 group: 1 to 6 kept, anything else none
//   v < 150            no included flag (stays true)
//   150 <= v <= 154    a bool whose negation is the included flag
//   v < 752            no rate limit (stays none)

namespace {
const Archive::TypeRegistration s_registration{Trigger::kTypeCode, "Trigger", &Archive::factoryOf<Trigger>};

constexpr quint16 kVersionKindInRecord = 100;
constexpr quint16 kVersionIncludedInverted = 150;
constexpr quint16 kVersionIncluded = 155;
constexpr quint16 kVersionUserObjectId = 300;
constexpr quint16 kVersionRateLimit = 752;
constexpr quint16 kVersionWideGroup = 772;

constexpr qint32 kFirstLegacyGroup = 1;
constexpr qint32 kLastLegacyGroup = 6;

void checkLength(std::size_t length)
{
    if (length > Trigger::kMaxListLength)
        throw std::length_error("list too long");
}

qint32 positionOf(const std::vector<qint32> &list, qint32 number)
{
    const auto it = std::find(list.begin(), list.end(), number);
    return it == list.end() ? -1 : qint32(it - list.begin());
}

qint32 insertNumber(std::vector<qint32> &list, qint32 number, qint32 position)
{
    checkLength(list.size() + 1);
    if (position < 0 || std::size_t(position) >= list.size())
        position = qint32(list.size());
    list.insert(list.begin() + position, number);
    return position;
}

qint32 removeNumber(std::vector<qint32> &list, qint32 number)
{
    const qint32 position = positionOf(list, number);
    if (position >= 0)
        list.erase(list.begin() + position);
    return position;
}

void writeList(OutStream &stream, const std::vector<qint32> &list)
{
    Archive::Internal::writeSequence(stream, StreamCode::List, list);
}

void readList(InStream &stream, std::vector<qint32> &list)
{
    Archive::Internal::readSequence(stream, StreamCode::List, list);
}
} // namespace

void Trigger::setDescription(const QString &text)
{
    m_description = text;
    m_description.replace(QChar(u'\n'), QChar(u' '));
}

void Trigger::setConditionNumbers(const std::vector<qint32> &numbers)
{
    checkLength(numbers.size());
    m_conditionNumbers = numbers;
}

void Trigger::setActionNumbers(const std::vector<qint32> &numbers)
{
    checkLength(numbers.size());
    m_actionNumbers = numbers;
}

qint32 Trigger::conditionPosition(qint32 number) const
{
    return positionOf(m_conditionNumbers, number);
}

qint32 Trigger::actionPosition(qint32 number) const
{
    return positionOf(m_actionNumbers, number);
}

qint32 Trigger::insertConditionNumber(qint32 number, qint32 position)
{
    return insertNumber(m_conditionNumbers, number, position);
}

qint32 Trigger::insertActionNumber(qint32 number, qint32 position)
{
    return insertNumber(m_actionNumbers, number, position);
}

qint32 Trigger::removeConditionNumber(qint32 number)
{
    return removeNumber(m_conditionNumbers, number);
}

qint32 Trigger::removeActionNumber(qint32 number)
{
    return removeNumber(m_actionNumbers, number);
}

void Trigger::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_userId);
    stream << m_description << m_group << m_absorbed << m_enabled << m_included;
    writeList(stream, m_conditionNumbers);
    writeList(stream, m_actionNumbers);
    stream << m_rateLimit;
    m_data.save(stream);
}

void Trigger::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version < kVersionKindInRecord) {
        qint8 kind = 0;
        stream >> kind;
        m_data.setType(kind);
    }

    if (version >= kVersionUserObjectId) {
        Archive::readValue(stream, m_userId);
        stream >> m_description;
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> m_description >> number;
        m_userId = UserObjectId(number, name);
    }

    if (version >= kVersionWideGroup) {
        stream >> m_group;
    } else {
        qint8 group = 0;
        stream >> group;
        m_group = group >= kFirstLegacyGroup && group <= kLastLegacyGroup ? qint32(group) : kNoGroup;
    }

    stream >> m_absorbed >> m_enabled;
    if (version >= kVersionIncluded) {
        stream >> m_included;
    } else if (version >= kVersionIncludedInverted) {
        bool excluded = false;
        stream >> excluded;
        m_included = !excluded;
    }

    readList(stream, m_conditionNumbers);
    readList(stream, m_actionNumbers);
    if (version >= kVersionRateLimit)
        stream >> m_rateLimit;

    m_data.load(stream);
}

int Trigger::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Trigger::clone() const
{
    auto copy = std::make_unique<Trigger>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
