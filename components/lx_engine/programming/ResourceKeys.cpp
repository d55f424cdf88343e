#include "components/lx_engine/programming/ResourceKeys.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ResourceKeys::kTypeCode, "ResourceKeys", &Archive::factoryOf<ResourceKeys>};
} // namespace

void ResourceKeys::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ResourceKeys::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ResourceKeys::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ResourceKeys::clone() const
{
    auto copy = std::make_unique<ResourceKeys>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

QString ResourceKeys::resourceKey(qint32 id) const
{
    if (id == -1)
        return QString();
    const auto found = m_keys.find(id);
    return found == m_keys.end() ? QString() : found->second;
}

std::set<quint32> ResourceKeys::resourceIdsForKey(const QString &key) const
{
    std::set<quint32> ids;
    for (const auto &[id, text] : m_keys) {
        if (text == key)
            ids.insert(quint32(id));
    }
    return ids;
}
