#include "zephon_core/archive/DirectoryBase.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <cmath>
#include <stdexcept>

namespace {

const Archive::TypeRegistration s_registration{DirectoryBase::kTypeCode, "DirectoryBase"};

quint32 readCount(InStream &stream)
{
    quint32 count = 0;
    stream >> count;
    if (count > DirectoryBase::kMaxEntries)
        throw std::runtime_error("Directory entry count out of range");
    return count;
}

double readNumber(InStream &stream)
{
    double number = 0;
    stream >> number;
    if (std::isnan(number))
        throw std::runtime_error("Directory number is not a number");
    return number;
}

} // namespace

DirectoryBase::~DirectoryBase() = default;

void DirectoryBase::saveDirectory(OutStream &stream) const
{
    stream.beginElement(StreamCode::Map, false);
    stream << quint32(m_numberToObject.size());
    for (const auto &[number, id] : m_numberToObject)
        stream << double(number) << quint32(id);
    stream.endElement(StreamCode::Map);

    stream.beginElement(StreamCode::Map, false);
    stream << quint32(m_objectToNumber.size());
    for (const auto &[id, number] : m_objectToNumber)
        stream << quint32(id) << double(number);
    stream.endElement(StreamCode::Map);
}

void DirectoryBase::loadDirectory(InStream &stream)
{
    m_numberToObject.clear();
    m_objectToNumber.clear();

    stream.beginElement(StreamCode::Map);
    for (quint32 i = 0, count = readCount(stream); i < count; ++i) {
        const double number = readNumber(stream);
        quint32 id = 0;
        stream >> id;
        m_numberToObject.emplace(number, id);
    }
    stream.endElement(StreamCode::Map);

    stream.beginElement(StreamCode::Map);
    for (quint32 i = 0, count = readCount(stream); i < count; ++i) {
        quint32 id = 0;
        stream >> id;
        m_objectToNumber.emplace(id, readNumber(stream));
    }
    stream.endElement(StreamCode::Map);
}
