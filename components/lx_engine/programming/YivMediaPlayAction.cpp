#include "components/lx_engine/programming/YivMediaPlayAction.h"

#include "components/lx_engine/programming/YivPlayActionVisitor.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::MediaPlayAction::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::MediaPlayAction>};
} // namespace

namespace Yiv {

void MediaPlayAction::accept(PlayActionVisitor &visitor) const
{
    visitor.visitMedia(*this);
}

void MediaPlayAction::load(InStream &stream)
{
    stream >> m_mediaId;
}

void MediaPlayAction::save(OutStream &stream) const
{
    stream << m_mediaId;
}

int MediaPlayAction::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> MediaPlayAction::clone() const
{
    auto copy = std::make_unique<MediaPlayAction>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
