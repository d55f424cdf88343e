#include "components/lx_engine/programming/YivPasswordStore.h"

#include "components/lx_engine/programming/YivLegacyTables.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/TypeRegistry.h"
#include "os/DebugOutput.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PasswordStore::kTypeCode, "Yiv", &Archive::factoryOf<Yiv::PasswordStore>};
} // namespace

namespace Yiv {

void PasswordStore::load(InStream &stream)
{
    m_credentials.clear();
    CredentialsTable table;
    if (stream.version() >= kUserNameVersion) {
        readCredentials(stream, table);
    } else {
        LegacyCredentialsTable legacyTable;
        readLegacyCredentials(stream, legacyTable);
        convertLegacyCredentials(legacyTable, table);
    }
    // Only the user names stay; the passwords go with the read tables (a
    // project file must not carry controller passwords in clear). Keys read
    // from a stream carry no text, so each controller occurs once.
    int dropped = 0;
    for (const auto &[key, entry] : table) {
        m_credentials[key.nodeKey] = entry.userName();
        if (!entry.password().isEmpty())
            ++dropped;
    }
    if (dropped > 0)
        debugPrintf("Legacy password store: %d stored controller password(s) dropped; they are not kept in the "
                    "project\n",
                    dropped);
}

void PasswordStore::save(OutStream &stream) const
{
    CredentialsTable table;
    for (const auto &[controller, userName] : m_credentials)
        table.emplace(CredentialsKey{controller, QString()}, PasswordEntry(userName, QString()));
    writeCredentials(stream, table);
}

int PasswordStore::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PasswordStore::clone() const
{
    auto copy = std::make_unique<PasswordStore>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

} // namespace Yiv
