#include "components/lx_engine/programming/LayoutProperties.h"

#include "components/lx_engine/programming/BackgroundElement.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QUuid>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{LayoutProperties::kRecordTag, "LayoutProperties"};

constexpr quint16 kResourcePairVersion = 13;
constexpr quint16 kBackgroundResourceVersion = 62;
constexpr quint16 kBackgroundListVersion = 303;
constexpr quint16 kGridPointsVersion = 763;
} // namespace

void LayoutProperties::load(InStream &stream)
{
    const quint16 version = stream.version();
    quint32 colour = 0;
    stream >> m_size >> colour;
    m_backgroundColour = colour;

    loadBackground(stream);

    quint32 gridColour = 0;
    stream >> m_isGridVisible >> gridColour;
    m_gridColour = gridColour;

    if (version >= kGridPointsVersion) {
        stream >> m_gridSpacing >> m_gridSubdivisions >> m_isGridAsymmetric;
    } else {
        quint32 spacing = 0;
        quint32 subdivisions = 0;
        stream >> spacing >> subdivisions;
        m_gridSpacing = QPoint(int(spacing), int(spacing));
        m_gridSubdivisions = QPoint(int(subdivisions), int(subdivisions));
        m_isGridAsymmetric = false;
    }
}

void LayoutProperties::loadBackground(InStream &stream)
{
    const quint16 version = stream.version();
    m_backgroundElements.clear();
    if (version >= kBackgroundListVersion) {
        Archive::readValue(stream, m_backgroundElements);
        return;
    }

    LegacyStreamedData *legacy = LegacyStreamedData::fromStream(stream);
    const LegacyStreamedData::ObjectKey key{LegacyStreamedData::loadingArrayId(stream),
                                            LegacyStreamedData::loadingObjectNumber(stream)};
    if (version >= kBackgroundResourceVersion) {
        QUuid resource;
        QString path;
        qint8 fitMode = 0;
        stream >> resource >> path >> fitMode;
        if (legacy && !resource.isNull()) {
            BackgroundElement element;
            element.setResource(resource);
            element.setPath(path);
            element.setFitMode(quint8(fitMode));
            element.setScale(BackgroundElement::kImageFileScale);
            legacy->legacyBackgrounds.insert_or_assign(key, element);
        }
    } else if (version >= kResourcePairVersion) {
        qint32 resource = 0;
        qint8 flag = 0;
        stream >> resource >> flag;
        if (legacy && resource != -1)
            legacy->legacyLayoutResources.insert_or_assign(key, std::pair(resource, quint8(flag)));
    } else {
        QString ignoredText;
        qint8 ignoredFlag = 0;
        stream >> ignoredText >> ignoredFlag;
    }
}

void LayoutProperties::save(OutStream &stream) const
{
    stream << m_size << m_backgroundColour;
    Archive::writeValue(stream, m_backgroundElements);
    stream << m_isGridVisible << m_gridColour << m_gridSpacing << m_gridSubdivisions << m_isGridAsymmetric;
}
