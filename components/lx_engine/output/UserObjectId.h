#pragma once

// The user number and one-line name at the head of most named project
// objects (value code 441). Setting the name through the pair puts it on one
// line: every line feed becomes a space.
//
// Stored form: element 441 around {number quint32, name QString}; classes
// whose older forms store the two fields bare read them themselves.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT UserObjectId
{
public:
    static constexpr int kRecordTag = 441;

    UserObjectId() = default;
    UserObjectId(quint32 number, const QString &name);

    quint32 number() const { return m_number; }
    void setNumber(quint32 number) { m_number = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name);

    // The fields inside the element; the owner (or Archive::writeValue)
    // brackets them with element 441.
    void save(OutStream &stream) const;
    // A name read from the stream is put on one line as well.
    void load(InStream &stream);

    friend bool operator==(const UserObjectId &, const UserObjectId &) = default;

private:
    quint32 m_number = 0;
    QString m_name;
};
