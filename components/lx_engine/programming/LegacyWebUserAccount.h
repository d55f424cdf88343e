#pragma once

// A web-interface user account of old project files (registered as
// "LegacyStreamedData"), read and dropped by the web-interface properties'
// load; never written.
//
// Placeholder: constructs with its factory defaults; the project-settings and
// view-state model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QByteArray>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT LegacyWebUserAccount
{
public:
    static constexpr int kRecordTag = 456;

    const QByteArray &credentials() const { return m_credentials; }

    // The fields inside the owner's element; both refuse until the record
    // is built.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LegacyWebUserAccount &, const LegacyWebUserAccount &) = default;

private:
    QByteArray m_credentials;
};
