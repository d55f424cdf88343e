#include "components/lx_engine/interface/InterfacePage.h"

#include "components/lx_engine/interface/AbstractInterfaceRenderer.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QObject>

#include <algorithm>
#include <set>

namespace {
const Archive::TypeRegistration s_registration{InterfacePage::kTypeCode, "InterfacePage", &Archive::factoryOf<InterfacePage>};

constexpr quint16 kNumberVersion = 3;
constexpr quint16 kDroppedWordVersion = 41;
constexpr quint16 kIdentityRecordVersion = 300;
constexpr quint16 kControlVectorVersion = 440;
} // namespace

void InterfacePage::setBackgroundColour(const QString &colour)
{
    m_backgroundColour = colour;
    m_backgroundGradient = Gradient();
    m_gradientRotation = -1;
}

void InterfacePage::setBackgroundGradient(const Gradient &gradient)
{
    m_backgroundGradient = gradient;
    if (m_gradientRotation == -1)
        m_gradientRotation = 0;
    m_backgroundColour = gradient.isNull() ? QStringLiteral("#ffffff") : QString();
}

void InterfacePage::addControl(quint32 controlId)
{
    if (std::find(m_controlIds.begin(), m_controlIds.end(), controlId) == m_controlIds.end())
        m_controlIds.push_back(controlId);
}

void InterfacePage::removeControl(quint32 controlId)
{
    const auto found = std::find(m_controlIds.begin(), m_controlIds.end(), controlId);
    if (found != m_controlIds.end())
        m_controlIds.erase(found);
}

void InterfacePage::render(AbstractInterfaceRenderer &renderer) const
{
    renderer.renderPage(*this);
}

void InterfacePage::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityRecordVersion) {
        Archive::readValue(stream, m_identity);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name;
        if (version >= kNumberVersion)
            stream >> number;
        m_identity = UserObjectId(number, name);
    }
    if (version < kDroppedWordVersion) {
        qint32 dropped = 0;
        stream >> dropped;
    }
    quint32 rotation = 0;
    quint8 scaling = 0;
    stream >> m_icon >> m_backgroundColour;
    m_backgroundGradient.load(stream);
    stream >> rotation >> m_backgroundImage >> scaling;
    m_gradientRotation = int(rotation);
    m_imageScaling = scaling;
    if (version >= kControlVectorVersion) {
        Archive::readValue(stream, m_controlIds);
    } else {
        std::set<quint32> controls;
        Archive::readValue(stream, controls);
        m_controlIds.assign(controls.begin(), controls.end());
    }
    stream >> m_pageSwitcherId >> m_configurationId >> m_layoutName;
    Archive::readValue(stream, m_navigationButtons);
}

void InterfacePage::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_icon << m_backgroundColour;
    m_backgroundGradient.save(stream);
    stream << quint32(m_gradientRotation) << m_backgroundImage << quint8(m_imageScaling);
    Archive::writeValue(stream, m_controlIds);
    stream << m_pageSwitcherId << m_configurationId << m_layoutName;
    Archive::writeValue(stream, m_navigationButtons);
}

int InterfacePage::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfacePage::clone() const
{
    auto copy = std::make_unique<InterfacePage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString pageDisplayName(quint32 pageId, bool *defaulted, Archive::DatabaseId databaseId)
{
    if (pageId == 0xFFFFFFFFu)
        return QString();
    const auto page = Archive::getObject<InterfacePage>(pageId, databaseId);
    if (!page)
        return QString();
    const bool unnamed = page->identity().name().isEmpty();
    if (defaulted)
        *defaulted = unnamed;
    return unnamed ? QObject::tr("Page %1").arg(page->identity().number()) : page->identity().name();
}
