#include "components/lx_engine/programming/UserInterfaceState.h"

#include "components/lx_engine/programming/AbstractTabBarState.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{UserInterfaceState::kTypeCode, "UserInterfaceState", &Archive::factoryOf<UserInterfaceState>};

void readTabBar(InStream &stream, UserInterfaceState::TabBar &bar)
{
    AbstractTabBarState::readTabBar(stream, bar.tabs, bar.currentTab);
}

void writeTabBar(OutStream &stream, const UserInterfaceState::TabBar &bar)
{
    AbstractTabBarState::writeTabBar(stream, bar.tabs, bar.currentTab);
}
} // namespace

FixOrGroupKey UserInterfaceState::convertOldKey(FixOrGroupKey key)
{
    if (key.kind() != FixOrGroupKey::kFixtureSecondForm)
        return key;
    const quint64 value = key.value();
    const quint64 byte3 = (value >> 24) & 0xFF;
    const quint64 byte4 = (value >> 32) & 0xFF;
    // Bytes 1 to 4 are rebuilt; bytes 0 and 5 to 7 stay.
    const quint64 kept = value & ~quint64(0xFFFFFFFF00);
    return FixOrGroupKey::fromValue(kept | byte3 << 8 | byte4 << 16);
}

void UserInterfaceState::load(InStream &stream)
{
    Archive::readValue(stream, m_swatchColours);
    Archive::readValue(stream, m_paletteColours);
    Archive::readValue(stream, m_keyList);
    if (stream.version() < kKeyLayoutVersion) {
        for (auto &entry : m_keyList)
            entry.first = convertOldKey(entry.first);
    }
    readTabBar(stream, m_layoutTabs);
    Archive::readValue(stream, m_layoutTransforms);
    readTabBar(stream, m_daliTabs);
    readTabBar(stream, m_pixelMatrixTabs);
    Archive::readValue(stream, m_pixelMatrixTransforms);
    if (stream.version() >= kFurtherTabsVersion)
        readTabBar(stream, m_furtherTabs);
    readTabBar(stream, m_timelineTabs);
    Archive::readValue(stream, m_timelineTransforms);
    readTabBar(stream, m_interfaceTabs);
    Archive::readValue(stream, m_triggerColumnWidths);
    readTabBar(stream, m_triggerTabs);
    if (stream.version() >= kReportStatesVersion)
        Archive::readValue(stream, m_reportStates);
    if (stream.version() >= kExportSelectionsVersion)
        Archive::readValue(stream, m_exportSelections);
}

void UserInterfaceState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_swatchColours);
    Archive::writeValue(stream, m_paletteColours);
    Archive::writeValue(stream, m_keyList);
    writeTabBar(stream, m_layoutTabs);
    Archive::writeValue(stream, m_layoutTransforms);
    writeTabBar(stream, m_daliTabs);
    writeTabBar(stream, m_pixelMatrixTabs);
    Archive::writeValue(stream, m_pixelMatrixTransforms);
    writeTabBar(stream, m_furtherTabs);
    writeTabBar(stream, m_timelineTabs);
    Archive::writeValue(stream, m_timelineTransforms);
    writeTabBar(stream, m_interfaceTabs);
    Archive::writeValue(stream, m_triggerColumnWidths);
    writeTabBar(stream, m_triggerTabs);
    Archive::writeValue(stream, m_reportStates);
    Archive::writeValue(stream, m_exportSelections);
}

int UserInterfaceState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> UserInterfaceState::clone() const
{
    auto copy = std::make_unique<UserInterfaceState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
