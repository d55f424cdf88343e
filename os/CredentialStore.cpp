#include "os/CredentialStore.h"

#include "os/MemoryCredentialStore.h"

CredentialStore::~CredentialStore() = default;

CredentialStore &platformCredentialStore()
{
    // No keyring library is part of the Linux build: secrets are kept for
    // this run only rather than written anywhere readable.
    static CredentialStore *const store = new MemoryCredentialStore;
    return *store;
}
