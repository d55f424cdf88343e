#pragma once

// A credential store that keeps its secrets in this process's memory only:
// nothing is written to disk, and everything is forgotten when the object
// goes. The platform store on systems without a protected keyring, and a
// ready-made store for tests. A replaced or removed secret is overwritten in
// place before its memory is released, so it does not linger on the heap.
//
// Thread: any; one mutex guards the map.

#include "os/CredentialStore.h"
#include "os/OsGlobal.h"

#include <QtCore/QMutex>

#include <map>

class QUELBY_OS_EXPORT MemoryCredentialStore : public CredentialStore
{
public:
    MemoryCredentialStore();
    ~MemoryCredentialStore() override;

    [[nodiscard]] bool isPersistent() const override { return false; }
    [[nodiscard]] std::optional<QString> read(const QString &key) const override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    mutable QMutex m_mutex;
    std::map<QString, QString> m_secrets;
};
