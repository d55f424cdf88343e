#pragma once

// One entry of the legacy password store as stored: user name and password.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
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

    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const PasswordEntry &, const PasswordEntry &) = default;

private:
    QString m_userName;
    QString m_password;
};

} // namespace Yiv
