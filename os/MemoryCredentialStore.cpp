#include "os/MemoryCredentialStore.h"

#include <QtCore/QMutexLocker>

#include <algorithm>

namespace {

// Overwrites the characters of `secret` where they are stored. detach()
// first, so a copy shared with a caller is never the one overwritten.
void wipe(QString &secret)
{
    secret.detach();
    std::fill(secret.begin(), secret.end(), QChar(u'\0'));
    secret.clear();
}

} // namespace

MemoryCredentialStore::MemoryCredentialStore() = default;

MemoryCredentialStore::~MemoryCredentialStore()
{
    for (auto &entry : m_secrets)
        wipe(entry.second);
}

std::optional<QString> MemoryCredentialStore::read(const QString &key) const
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_secrets.find(key);
    if (it == m_secrets.end())
        return std::nullopt;
    return it->second;
}

bool MemoryCredentialStore::write(const QString &key, const QString &secret)
{
    const QMutexLocker locker(&m_mutex);
    QString &held = m_secrets[key];
    wipe(held);
    held = secret;
    return true;
}

bool MemoryCredentialStore::remove(const QString &key)
{
    const QMutexLocker locker(&m_mutex);
    const auto it = m_secrets.find(key);
    if (it != m_secrets.end()) {
        wipe(it->second);
        m_secrets.erase(it);
    }
    return true;
}
