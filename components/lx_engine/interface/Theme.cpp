#include "components/lx_engine/interface/Theme.h"

#include "components/lx_engine/interface/LegacyThemeItem.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QStringList>

#include <vector>

namespace {
const Archive::TypeRegistration s_registration{Theme::kTypeCode, "Theme", &Archive::factoryOf<Theme>};

// Streams before this one carry older data after the number.
constexpr quint16 kCurrentFormVersion = 372;
// The older data changed form here.
constexpr quint16 kItemListVersion = 355;
} // namespace

void Theme::load(InStream &stream)
{
    stream >> m_themeId >> m_themeNumber;
    if (stream.version() >= kCurrentFormVersion)
        return;
    QString dropped;
    if (stream.version() < kItemListVersion) {
        QStringList droppedList;
        stream >> dropped >> droppedList >> dropped;
    } else {
        std::vector<LegacyThemeItem> items;
        quint8 droppedByte = 0;
        stream >> dropped;
        Archive::readValue(stream, items);
        stream >> droppedByte;
    }
}

void Theme::save(OutStream &stream) const
{
    stream << m_themeId << m_themeNumber;
}

int Theme::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Theme::clone() const
{
    auto copy = std::make_unique<Theme>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
