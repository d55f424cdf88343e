#pragma once

// A fixture function (array 1): the named role that a channel or parameter
// of a fixture model plays ("Hue", "Warm White", or any name from the fixture
// library's function list) and its kind code. Fixture models and the
// programming refer to functions by object number; a project carries its own
// copy of every function it uses.
//
// The kind is an 8-bit code held in a signed 32-bit field: the fixture
// library's kind bits (1 intensity, 2 position, 4 colour, 8 beam image,
// 16 beam shape, 32 media, 64 control, 128 calculated). 128 also marks the
// functions the system adds by itself; 1 is what functions of old projects
// receive. Other codes are stored unchanged.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction. Owns nothing but its
// fields.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT Function : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 123;
    static constexpr Archive::ArrayId kArrayId = 1;

    // Kind given to functions of projects saved before kinds were stored.
    static constexpr qint32 kKindOldProject = 1;
    // Kind of the functions the system creates by itself.
    static constexpr qint32 kKindAddedBySystem = 128;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    qint32 kind() const { return m_kind; }
    // Only the low 8 bits are stored.
    void setKind(qint32 kind) { m_kind = kind; }

    // Reads the name and the kind byte. Streams older than version 185
    // recompute the kind from the object number (load-context value 0):
    // number 0 at versions 6 to 184 gets kKindOldProject; numbers 5 and 6
    // below version 179 get kKindAddedBySystem; any other keeps the byte.
    void load(InStream &stream) override;
    // Writes the name and the low 8 bits of the kind.
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy of name and kind with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    qint32 m_kind = 0;
};
