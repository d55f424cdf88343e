#include "components/lx_engine/programming/ColourTag.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ColourTag::kTypeCode, "ColourTag", &Archive::factoryOf<ColourTag>};
} // namespace

qint32 ColourTag::fromLegacyIndex(quint8 index)
{
    const qint32 lastDefault = kFirstDefaultTag + qint32(kDefaultColours.size()) - 1;
    return index >= kFirstDefaultTag && index <= lastDefault ? qint32(index) : kNoTag;
}

QString ColourTag::hexText(quint32 argb)
{
    return QStringLiteral("#%1").arg(argb & 0xFFFFFFu, 6, 16, QLatin1Char('0'));
}

void ColourTag::load(InStream &stream)
{
    stream >> m_colour;
}

void ColourTag::save(OutStream &stream) const
{
    stream << m_colour;
}

int ColourTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ColourTag::clone() const
{
    auto copy = std::make_unique<ColourTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
