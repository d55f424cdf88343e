#pragma once

// The legacy per-controller login credentials: user names by controller
// identity.
//
// Passwords are never kept: loading reads each stored password and drops it
// at once, and saving writes an empty text in its place, so a project saved
// again no longer carries them.
//
// Stored form (the current one): element "map" (8) holding a count and per
// entry the element NodeKey (380) with the controller key and the element 511
// with user name and password. Streams before 367 hold per entry the key and
// the password only; each such entry loads with the user name "admin".
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/NodeKey.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>

namespace Yiv {

class LX_ENGINE_EXPORT PasswordStore : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 381;
    // The first stream version that stores user names with the passwords.
    static constexpr quint16 kUserNameVersion = 367;

    const std::map<NodeKey, QString> &credentials() const { return m_credentials; }
    void setUserName(const NodeKey &controller, const QString &userName) { m_credentials[controller] = userName; }

    // Load replaces the table; a count above the stream's cap fails the load
    // (std::runtime_error).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<NodeKey, QString> m_credentials;
};

} // namespace Yiv
