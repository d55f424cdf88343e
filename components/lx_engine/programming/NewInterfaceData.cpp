#include "components/lx_engine/programming/NewInterfaceData.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{NewInterfaceData::kRecordTag, "NewInterfaceData"};
} // namespace

void NewInterfaceData::load(InStream &stream)
{
    quint8 orientation = 0;
    stream >> m_name >> orientation;
    m_orientation = orientation;
    if (stream.version() >= kSidesVersion)
        stream >> m_longSide >> m_shortSide;
    stream >> m_fontFilePath >> m_fontFamily >> m_themeSource;
    Archive::readValue(stream, m_pages);
    Archive::readValue(stream, m_pageSwitcherIds);
}

void NewInterfaceData::save(OutStream &stream) const
{
    stream << m_name << quint8(m_orientation) << m_longSide << m_shortSide << m_fontFilePath << m_fontFamily
           << m_themeSource;
    Archive::writeValue(stream, m_pages);
    Archive::writeValue(stream, m_pageSwitcherIds);
}
