#pragma once

// A legacy user account of a sibling program's project model. The system
// never creates one and never interprets its fields: it only keeps, copies
// and writes back what a loaded project holds.
//
// Stored form (current): QString name, uint8 first byte, uint8 second byte,
// QByteArray credential data. Streams of version kCredentialDataVersion - 1
// and older hold a QString in the credential data's place; it is read and
// dropped and the credential data stays empty.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Yiv {

class LX_ENGINE_EXPORT User : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 405;
    // The first stream version that stores the credential data.
    static constexpr quint16 kCredentialDataVersion = 189;

    const QString &name() const { return m_name; }
    quint8 firstByte() const { return m_firstByte; }
    quint8 secondByte() const { return m_secondByte; }
    // Never interpreted.
    const QByteArray &credentialData() const { return m_credentialData; }

    void setName(const QString &name) { m_name = name; }
    void setFirstByte(quint8 value) { m_firstByte = value; }
    void setSecondByte(quint8 value) { m_secondByte = value; }
    void setCredentialData(const QByteArray &data) { m_credentialData = data; }

    // Load replaces every field; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    quint8 m_firstByte = 255;
    quint8 m_secondByte = 0;
    QByteArray m_credentialData;
};

} // namespace Yiv
