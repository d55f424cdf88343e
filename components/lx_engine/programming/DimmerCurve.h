#pragma once

// A dimmer curve (array 31): the named mapping from an intensity level to the
// output level, one 8-bit output level per 8-bit input level, evaluated by
// dimmerLevel8/dimmerLevel16 (CurveEvaluation.h). Objects 0 to 7 are the
// built-in curves.
//
// Stored form: QString name; 256 x qint8 (the levels' bits).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/CurveEvaluation.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

class LX_ENGINE_EXPORT DimmerCurve : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 210;
    static constexpr Archive::ArrayId kArrayId = 31;
    static constexpr int kBuiltInCount = 8;

    // Built-in numbers (the dimmer curve ids of dimmerCurveName).
    enum BuiltIn { kLinear, kNonDim, kPreheat5, kPreheat10, kAccelerate, kBrake, kDamped, kSquareLaw };

    // A curve named nothing whose table is linear (output equals input).
    DimmerCurve();

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const DimmerTable &table() const { return m_table; }
    void setTable(const DimmerTable &table) { m_table = table; }

    // Gives this object the name and table of built-in number `number`
    // (0 to kBuiltInCount - 1; others give an empty name and the linear table).
    void setToBuiltIn(int number);

    // The translated name of built-in number `number`; empty outside 0 to
    // kBuiltInCount - 1.
    static QString builtInName(int number);
    // The table of built-in number `number`; the linear table outside 0 to
    // kBuiltInCount - 1. Built once, on first use.
    static const DimmerTable &builtInTable(int number);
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
    DimmerTable m_table;
};
