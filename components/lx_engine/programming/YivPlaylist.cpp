#include "components/lx_engine/programming/YivPlaylist.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::Playlist::kTypeCode, "Yiv",
                                               &Archive::factoryOf<Yiv::Playlist>};
} // namespace

namespace Yiv {

Playlist::Playlist(const Playlist &other)
    : Archive::ObjectBase(other)
    , m_identity(other.m_identity)
    , m_modeA(other.m_modeA)
    , m_valueA(other.m_valueA)
    , m_modeB(other.m_modeB)
    , m_valueB(other.m_valueB)
    , m_period(other.m_period)
    , m_numbers(other.m_numbers)
    , m_valueC(other.m_valueC)
    , m_valueD(other.m_valueD)
    , m_valueE(other.m_valueE)
    , m_text(other.m_text)
    , m_uuid(other.m_uuid)
    , m_colour(other.m_colour)
{
    m_actions.reserve(other.m_actions.size());
    for (const std::unique_ptr<PlayAction> &action : other.m_actions) {
        if (!action) {
            m_actions.emplace_back();
            continue;
        }
        // A play action's clone is always of its own class.
        std::unique_ptr<Archive::ObjectBase> copy = action->clone();
        m_actions.emplace_back(static_cast<PlayAction *>(copy.release()));
    }
}

void Playlist::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Playlist::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Playlist::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Playlist::clone() const
{
    auto copy = std::make_unique<Playlist>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
