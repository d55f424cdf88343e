#pragma once

// An effect table (array 33): the named wave shape that effects follow.
// Objects 0 to 17 are the built-in tables; 6 to 17 have no name.
//
// Stand-in: holds the name only; the programming model completes it with
// the wave table (128 points) and its evaluation. Its stored form (the name alone) is
// provisional until then.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT FxTable : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 209;
    static constexpr Archive::ArrayId kArrayId = 33;
    static constexpr int kBuiltInCount = 18;

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The translated name of built-in number `number`; empty outside 0 to
    // kBuiltInCount - 1.
    static QString builtInName(int number);
    // Creates, in the calling thread's open edit transaction of `databaseId`,
    // each built-in object that array kArrayId lacks, under its number and
    // with its name; objects of this class already there stay as they are.
    // Throws archive_exception: code 14 without a transaction, 16 when a
    // built-in number holds an object of another class.
    static void ensureBuiltIns(Archive::DatabaseId databaseId);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
};
