#include "components/lx_engine/programming/LookSequence.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LookSequence::kRecordTag, "LookSequence"};
} // namespace

void LookSequence::add(quint32 key, qint32 value)
{
    m_values[key].push_back(value);
}

const std::vector<qint32> *LookSequence::findValues(quint32 key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void LookSequence::closeLoops()
{
    for (auto &[key, values] : m_values) {
        // A key is only ever created with a value; an empty vector can come
        // from a stored form and has no first value to repeat.
        if (!values.empty())
            values.push_back(values.front());
    }
}

void LookSequence::load(InStream &stream)
{
    Archive::readValue(stream, m_values);
}

void LookSequence::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_values);
}
