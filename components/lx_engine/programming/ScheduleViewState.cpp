#include "components/lx_engine/programming/ScheduleViewState.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ScheduleViewState::kTypeCode, "ScheduleViewState",
                                               &Archive::factoryOf<ScheduleViewState>};
} // namespace

void ScheduleViewState::setSpaceFlag(qint32 space, bool on)
{
    if (space < 0)
        return;
    const auto bit = BitVector::size_type(space);
    if (on) {
        if (bit >= m_spaceFlags.size())
            m_spaceFlags.resize(bit + 1);
        m_spaceFlags.set(bit);
    } else if (bit < m_spaceFlags.size()) {
        m_spaceFlags.reset(bit);
    }
}

void ScheduleViewState::load(InStream &stream)
{
    stream >> m_viewMode;
    if (stream.version() < kNoLegacyNumberVersion)
        stream >> m_legacyNumber;
    stream >> m_firstFlags;
    if (stream.version() >= kSpaceFlagsVersion)
        stream >> m_spaceFlags;
    if (stream.version() >= kViewBytesVersion)
        stream >> m_viewBytes;
}

void ScheduleViewState::save(OutStream &stream) const
{
    stream << m_viewMode << m_firstFlags << m_spaceFlags << m_viewBytes;
}

int ScheduleViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ScheduleViewState::clone() const
{
    auto copy = std::make_unique<ScheduleViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
