#include "components/lx_engine/programming/ProjectProperties.h"

#include "components/lx_engine/output/SingleLineName.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ProjectProperties::kTypeCode, "ProjectProperties",
                                               &Archive::factoryOf<ProjectProperties>};
} // namespace

void ProjectProperties::setProjectText(const QString &name, const QString &author, const QString &notes)
{
    m_name = singleLineName(name);
    m_author = singleLineName(author);
    m_notes = notes;
}

void ProjectProperties::load(InStream &stream)
{
    stream >> m_scrambleKey >> m_name >> m_author >> m_notes;
    stream.beginElement(LocationData::kTypeCode);
    m_location.load(stream);
    stream.endElement(LocationData::kTypeCode);
    stream.beginElement(LocaleData::kTypeCode);
    m_locale.load(stream);
    stream.endElement(LocaleData::kTypeCode);
    stream >> m_reservedValue >> m_userApiVersion >> m_cloudPortalHost >> m_remoteSiteApiHost;
}

void ProjectProperties::save(OutStream &stream) const
{
    stream << m_scrambleKey << m_name << m_author << m_notes;
    stream.beginElement(LocationData::kTypeCode, true);
    m_location.save(stream);
    stream.endElement(LocationData::kTypeCode);
    stream.beginElement(LocaleData::kTypeCode, true);
    m_locale.save(stream);
    stream.endElement(LocaleData::kTypeCode);
    stream << m_reservedValue << m_userApiVersion << m_cloudPortalHost << m_remoteSiteApiHost;
}

int ProjectProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ProjectProperties::clone() const
{
    auto copy = std::make_unique<ProjectProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
