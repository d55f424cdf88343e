#pragma once

// A crossfade path (array 32): the named curve along which a crossfade moves
// from its start (0) to its end (65536, 1.0 in 16.16 fixed point), as 128
// points evaluated by curveValue/curveBetween (CurveEvaluation.h). Objects 0
// to 13 are the built-in paths.
//
// Stored form: QString name; 128 x quint32 (the values' bits).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CurveEvaluation.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT CrossfadePath : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 208;
    static constexpr Archive::ArrayId kArrayId = 32;
    static constexpr int kBuiltInCount = 14;

    // Built-in numbers.
    enum BuiltIn {
        kDefault,
        kLinear,
        kStart,
        kEnd,
        kBraked,
        kAccelerated,
        kDamped,
        kOvershoot,
        kColourAtStart,
        kColourAtEnd,
        kIntensityAtStart,
        kIntensityAtEnd,
        kColourFirst,
        kIntensityFirst
    };

    // A path named nothing whose table is 0 throughout.
    CrossfadePath();

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const CurveTable &table() const { return m_table; }
    void setTable(const CurveTable &table) { m_table = table; }

    // Gives this object the name and table of built-in number `number`
    // (0 to kBuiltInCount - 1; others give an empty name and a zero table).
    void setToBuiltIn(int number);

    // The translated name of built-in number `number`; empty outside 0 to
    // kBuiltInCount - 1.
    static QString builtInName(int number);
    // The table of built-in number `number`; 0 throughout outside 0 to
    // kBuiltInCount - 1. Built once, on first use.
    static const CurveTable &builtInTable(int number);
    // Creates, in the calling thread's open edit transaction of `databaseId`,
    // each built-in object that array kArrayId lacks, under its number and
    // with its name and table; objects of this class already there stay as
    // they are. Throws archive_exception: code 14 without a transaction, 16
    // when a built-in number holds an object of another class.
    static void ensureBuiltIns(Archive::DatabaseId databaseId);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QString m_name;
    CurveTable m_table;
};
