#pragma once

// An effect table (array 33): the named wave shape that effects follow, as
// 128 points in 16.16 fixed point (values from -131072 to 131072 occur),
// evaluated by curveValue/curveScale/curveBetween (CurveEvaluation.h).
// Objects 0 to 17 are the built-in tables; 6 to 17 have no name.
//
// Stored form: QString name; 128 x quint32 (the values' bits). Streams older
// than version 112, and those from 120 to 124, may hold a corrupt table 17:
// when the object being read is number 17 (load context value 0) and one of
// its values is negative, the table read is replaced by the built-in table 17.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CurveEvaluation.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT FxTable : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 209;
    static constexpr Archive::ArrayId kArrayId = 33;
    static constexpr int kBuiltInCount = 18;

    // Built-in numbers of the named tables.
    enum BuiltIn { kNone, kSquare, kTriangle, kSawtooth, kSine, kCosine };
    // The built-in table that older streams may hold corrupt.
    static constexpr int kRepairedTable = 17;

    // A table named nothing that is 0 throughout.
    FxTable();

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const CurveTable &table() const { return m_table; }
    void setTable(const CurveTable &table) { m_table = table; }

    // Gives this object the name and table of built-in number `number`
    // (0 to kBuiltInCount - 1; others give an empty name and a zero table).
    void setToBuiltIn(int number);

    // The translated name of built-in number `number`; empty for 6 to 17 and
    // outside 0 to kBuiltInCount - 1.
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
