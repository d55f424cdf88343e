#pragma once

// A group of fixtures (array 5): its number and name, the built-in flag of
// the project's own groups 0 to 2 (whose name and number the user cannot
// edit), and its members as an ordered list of keys.
//
// Stand-in: holds number, name, built-in flag and keys only; the programming
// model completes it with colour, content kind, key checks and expansion.
// Its stored form (number, name, flag, then the keys) is provisional until
// then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT Group : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 126;
    static constexpr Archive::ArrayId kArrayId = 5;

    qint32 number() const { return m_number; }
    void setNumber(qint32 number) { m_number = number; }
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Stored as one byte; 0 clear, 1 set.
    bool isBuiltIn() const { return m_builtIn != 0; }
    void setBuiltIn(bool builtIn) { m_builtIn = builtIn ? 1 : 0; }

    const std::vector<FixOrGroupKey> &keys() const { return m_keys; }
    // Inserts `key` before `position`; -1, any other negative position, or a
    // position at or after the end appends.
    void insertKey(const FixOrGroupKey &key, int position = -1);

    // Replaces every field; stream errors pass on.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    qint32 m_number = 0;
    QString m_name;
    quint8 m_builtIn = 0;
    std::vector<FixOrGroupKey> m_keys;
};
