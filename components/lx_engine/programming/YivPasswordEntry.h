#pragma once

// The credentials of one controller login of the legacy password store: user
// name and password.
//
// Stored form (inside element 511, which the owner opens): QString userName,
// QString password.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

namespace Yiv {

class LX_ENGINE_EXPORT PasswordEntry
{
public:
    static constexpr int kRecordTag = 511;

    PasswordEntry() = default;
    PasswordEntry(const QString &userName, const QString &password) : m_userName(userName), m_password(password) {}

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }

    // The fields inside the owner's element.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PasswordEntry &, const PasswordEntry &) = default;

private:
    QString m_userName;
    QString m_password;
};

} // namespace Yiv
