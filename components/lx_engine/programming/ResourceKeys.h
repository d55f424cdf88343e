#pragma once

// The legacy table of resource file paths by key (array 0, object 12), in
// which projects of early format versions kept their resources (layout
// backgrounds and other files). Current projects hold none: the load fix-up
// of a project stored before format version 62 reads it, turns the
// resources it names into files and project objects, and deletes it. The
// class exists so that such projects can still be read.
//
// Stored form (inside the object's element): int32 (ignored on loading);
// map element (8), int32 count, per entry int32 key and text path. A key
// that repeats keeps the text read last. Save writes the leading int32 as 0
// so that what it writes loads back (clipboard, copies); no saved form is
// read by anything else.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>
#include <set>

class LX_ENGINE_EXPORT ResourceKeys : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 211;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectNumber = 12;

    const std::map<qint32, QString> &keys() const { return m_keys; }
    void setKeys(const std::map<qint32, QString> &keys) { m_keys = keys; }

    // The path stored for `key`; empty when `key` is -1 or has no entry.
    QString path(qint32 key) const;
    // The same look-up under the name the project-resource views use.
    QString resourceKey(qint32 id) const { return path(id); }
    // Every key whose path equals `path` exactly (case-sensitive), as
    // unsigned 32-bit keys in ascending order; empty when none does.
    std::set<quint32> resourceIdsForKey(const QString &path) const;

    // Replaces the table; stream errors pass on, the stored count is capped
    // before reading.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<qint32, QString> m_keys;
};
