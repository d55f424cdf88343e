#pragma once

// A web-interface user account of old project files (registered as
// "LegacyStreamedData"): the part of an account that streams 300 to 368 hold
// inside element 456, after the account name. The web-interface properties'
// load reads such accounts and drops them; nothing keeps or writes them in a
// project any more.
//
// Stored form (inside element 456, which the owner opens and closes): byte
// array credentials, uint8 trailing byte (its meaning is not kept).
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
    void setCredentials(const QByteArray &credentials) { m_credentials = credentials; }
    quint8 trailingByte() const { return m_trailingByte; }
    void setTrailingByte(quint8 value) { m_trailingByte = value; }

    // The fields inside the owner's element. load throws the stream's
    // std::runtime_error on short or damaged input; save writes the same
    // form (used by tests and tools only: projects never store accounts).
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LegacyWebUserAccount &, const LegacyWebUserAccount &) = default;

private:
    QByteArray m_credentials;
    quint8 m_trailingByte = 0;
};
