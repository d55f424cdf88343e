#include "components/lx_engine/programming/InterfaceManagerState.h"

#include "components/lx_engine/interface/InterfacePage.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceManagerState::kTypeCode, "InterfaceManagerState",
                                               &Archive::factoryOf<InterfaceManagerState>};
} // namespace

void InterfaceManagerState::setNewInterfaceSettings(const NewInterfaceData &settings)
{
    m_newInterfaceSettings = settings;
    m_newInterfaceSettings.pages().assign(1, NewInterfacePageData());
    m_newInterfaceSettings.pageSwitcherIds().clear();
}

const NewInterfacePageData &InterfaceManagerState::newPageSettings(quint32 interface) const
{
    static const NewInterfacePageData s_default;
    const auto found = m_pageSettings.find(interface);
    return found == m_pageSettings.end() ? s_default : found->second;
}

void InterfaceManagerState::setNewPageSettings(quint32 interface, const NewInterfacePageData &record, quint32 page,
                                               Archive::DatabaseId databaseId)
{
    NewInterfacePageData &stored = m_pageSettings[interface];
    stored = record;
    if (record.switcherSpare != kSwitcherFromPage || page == kNone)
        return;
    if (const auto source = Archive::getObjectInContext<InterfacePage>(Archive::ObjectId(page), databaseId))
        stored.pageSwitcherId = source->pageSwitcherId();
}

void InterfaceManagerState::removeInterface(quint32 interface)
{
    m_pageSettings.erase(interface);
}

void InterfaceManagerState::forgetPage(quint32 interface, quint32 page)
{
    const auto found = m_pageSettings.find(interface);
    if (found == m_pageSettings.end())
        return;
    for (NavigationButtonData &button : found->second.navigationButtons) {
        if (button.function == kGotoPageFunction && button.targetPage == page)
            button.targetPage = kNone;
    }
}

void InterfaceManagerState::forgetPageSwitcher(quint32 interface, quint32 switcher)
{
    const auto found = m_pageSettings.find(interface);
    if (found != m_pageSettings.end() && found->second.pageSwitcherId == switcher)
        found->second.pageSwitcherId = kNone;
}

void InterfaceManagerState::load(InStream &stream)
{
    loadTabBar(stream);
    if (stream.version() >= kInterfaceSettingsVersion) {
        Archive::readValue(stream, m_newInterfaceSettings);
        if (stream.version() < kStoredPageListVersion)
            m_newInterfaceSettings.pages().clear();
        m_newInterfaceSettings.pages().emplace_back();
    }
    if (stream.version() >= kPageSettingsVersion)
        Archive::readValue(stream, m_pageSettings);
}

void InterfaceManagerState::save(OutStream &stream) const
{
    saveTabBar(stream);
    NewInterfaceData settings = m_newInterfaceSettings;
    settings.pages().clear(); // the page list is never stored
    Archive::writeValue(stream, settings);
    Archive::writeValue(stream, m_pageSettings);
}

int InterfaceManagerState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceManagerState::clone() const
{
    auto copy = std::make_unique<InterfaceManagerState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
