#pragma once

// Where the program keeps secrets it must remember for the user (the network
// proxy's password and similar): a small key-to-secret map kept out of the
// settings file and out of the logs. Each platform supplies its protected
// store; where none is available the secrets live in memory only and are
// gone when the process ends, so the user is asked for them again.
//
// Thread: any; implementations lock their own state. Ownership: the
// process-wide store of platformCredentialStore() is never destroyed.

#include "os/OsGlobal.h"

#include <QtCore/QString>

#include <optional>

class QUELBY_OS_EXPORT CredentialStore
{
public:
    CredentialStore() = default;
    CredentialStore(const CredentialStore &) = delete;
    CredentialStore &operator=(const CredentialStore &) = delete;
    virtual ~CredentialStore();

    // True when the secrets outlive the process (a platform keyring); false
    // for a store that keeps them in memory only.
    [[nodiscard]] virtual bool isPersistent() const = 0;

    // The secret held under `key`; nothing when none is held. An empty secret
    // is held as such (it differs from no secret).
    [[nodiscard]] virtual std::optional<QString> read(const QString &key) const = 0;
    // Holds `secret` under `key`, replacing what was there. False when the
    // store refused it; what it held before is then unchanged.
    virtual bool write(const QString &key, const QString &secret) = 0;
    // Forgets the secret under `key`; true when none is held afterwards
    // (also when none was held before).
    virtual bool remove(const QString &key) = 0;
};

// The platform's store, made on first use. On Linux no protected store is
// linked in, so this is a memory-only store (isPersistent() false).
QUELBY_OS_EXPORT CredentialStore &platformCredentialStore();
