#include "components/lx_engine/programming/YivProjectViewState.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::ProjectViewState::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::ProjectViewState>};
} // namespace

namespace Yiv {

void ProjectViewState::load(InStream &stream)
{
    std::map<quint16, qint32> widths;
    quint16 number = 0;
    bool flag = false;
    Archive::readValue(stream, widths);
    stream >> number >> flag;
    m_widths = std::move(widths);
    m_number = number;
    m_flag = flag;
}

void ProjectViewState::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_widths);
    stream << m_number << m_flag;
}

int ProjectViewState::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectViewState::clone() const
{
    auto copy = std::make_unique<ProjectViewState>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
