#include "components/lx_engine/interface/InterfaceConfiguration.h"

#include "components/lx_engine/interface/AbstractInterfaceRenderer.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {
const Archive::TypeRegistration s_registration{InterfaceConfiguration::kTypeCode, "InterfaceConfiguration", &Archive::factoryOf<InterfaceConfiguration>};
// The instanceSerial last given out; configurations are constructed on any
// thread that loads or edits the database.
std::atomic<int> s_lastInstanceSerial{0};

constexpr quint16 kDroppedTriplesVersion = 24;
constexpr quint16 kFlippedVersion = 30;
} // namespace

InterfaceConfiguration::InterfaceConfiguration() : m_instanceSerial(++s_lastInstanceSerial)
{
}

void InterfaceConfiguration::setOrientation(int orientation)
{
    m_header.orientation = orientation;
    m_header.updateSize();
}

void InterfaceConfiguration::setResolution(quint32 firstSide, quint32 secondSide)
{
    m_header.longSide = quint16(std::max(firstSide, secondSide));
    m_header.shortSide = quint16(std::min(firstSide, secondSide));
    m_header.updateSize();
}

int InterfaceConfiguration::insertPage(quint32 pageId, int index)
{
    if (index < 0 || std::size_t(index) >= m_pageIds.size()) {
        m_pageIds.push_back(pageId);
        return int(m_pageIds.size() - 1);
    }
    m_pageIds.insert(m_pageIds.begin() + index, pageId);
    return index;
}

int InterfaceConfiguration::removePage(quint32 pageId)
{
    const int index = indexOfPage(pageId);
    if (index >= 0)
        m_pageIds.erase(m_pageIds.begin() + index);
    return index;
}

int InterfaceConfiguration::indexOfPage(quint32 pageId) const
{
    const auto found = std::find(m_pageIds.begin(), m_pageIds.end(), pageId);
    return found == m_pageIds.end() ? -1 : int(found - m_pageIds.begin());
}

void InterfaceConfiguration::swapPages(int first, int second)
{
    std::swap(m_pageIds.at(std::size_t(first)), m_pageIds.at(std::size_t(second)));
}

void InterfaceConfiguration::addPageSwitcher(quint32 switcherId)
{
    m_pageSwitcherIds.insert(switcherId);
}

void InterfaceConfiguration::removePageSwitcher(quint32 switcherId)
{
    m_pageSwitcherIds.erase(switcherId);
}

quint32 InterfaceConfiguration::font(int slot) const
{
    const auto found = m_header.fonts.find(slot);
    return found == m_header.fonts.end() ? kNone : found->second;
}

void InterfaceConfiguration::setFont(int slot, quint32 fontId)
{
    if (fontId == kNone) {
        m_header.fonts.erase(slot);
        return;
    }
    if (slot < 0 || slot > InterfaceConfigurationHeader::kMaxFontSlot)
        return;
    m_header.fonts.emplace(slot, fontId);
}

void InterfaceConfiguration::renewInstanceSerial()
{
    m_instanceSerial = ++s_lastInstanceSerial;
}

void InterfaceConfiguration::render(AbstractInterfaceRenderer &renderer) const
{
    renderer.renderInterface(*this, false);
}

void InterfaceConfiguration::load(InStream &stream)
{
    Archive::readValue(stream, m_header);
    stream >> m_number >> m_themeId;
    Archive::readValue(stream, m_pageIds);
    Archive::readValue(stream, m_pageSwitcherIds);
    stream >> m_defaultPageId;
    if (stream.version() < kDroppedTriplesVersion) {
        quint16 count = 0;
        stream >> count;
        for (quint16 i = 0; i < count; ++i) {
            quint8 first = 0;
            quint32 second = 0;
            quint8 third = 0;
            stream >> first >> second >> third;
        }
    }
    quint8 unlockFunction = 0;
    stream >> m_unlockCode >> unlockFunction >> m_lockTimeout;
    m_unlockFunction = unlockFunction;
    m_orientationFlipped = false;
    if (stream.version() >= kFlippedVersion)
        stream >> m_orientationFlipped;
}

void InterfaceConfiguration::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_header);
    stream << m_number << m_themeId;
    Archive::writeValue(stream, m_pageIds);
    Archive::writeValue(stream, m_pageSwitcherIds);
    stream << m_defaultPageId << m_unlockCode << quint8(m_unlockFunction) << m_lockTimeout << m_orientationFlipped;
}

int InterfaceConfiguration::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceConfiguration::clone() const
{
    auto copy = std::make_unique<InterfaceConfiguration>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
