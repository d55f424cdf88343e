#pragma once

// The legacy project description of a sibling program's project model: two
// identifiers, two texts, a number and two keyed tables that the system only
// keeps and writes back.
//
// Stored form (the same at every stream version): QString name, QUuid first
// id, QUuid second id, int32 value, QString second text, then the pair-set
// table in the form of YivLegacyTables.h, then the second table: element
// "map" (8) holding a uint32 count and per entry, in key order, int32 key,
// int32 value and QString text. A key stored twice keeps the entry read last.
//
// Thread: a stored object, read-only once committed; edits work on the calling
// thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/YivLegacyTables.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <map>
#include <utility>

namespace Yiv {

class LX_ENGINE_EXPORT Project : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 350;

    // The second table: by key, a number and a text.
    using KeyedTexts = std::map<qint32, std::pair<qint32, QString>>;

    const QUuid &firstId() const { return m_firstId; }
    const QString &name() const { return m_name; }
    const QUuid &secondId() const { return m_secondId; }
    qint32 value() const { return m_value; }
    const QString &secondText() const { return m_secondText; }
    const PairSets &firstTable() const { return m_firstTable; }
    const KeyedTexts &secondTable() const { return m_secondTable; }

    void setFirstId(const QUuid &id) { m_firstId = id; }
    void setName(const QString &name) { m_name = name; }
    void setSecondId(const QUuid &id) { m_secondId = id; }
    void setValue(qint32 value) { m_value = value; }
    void setSecondText(const QString &text) { m_secondText = text; }
    void setFirstTable(PairSets table) { m_firstTable = std::move(table); }
    void setSecondTable(KeyedTexts table) { m_secondTable = std::move(table); }

    // Load replaces every field; counts above the stream's cap fail the load
    // (std::runtime_error).
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    QUuid m_firstId;
    QString m_name;
    QUuid m_secondId;
    qint32 m_value = 0;
    QString m_secondText;
    PairSets m_firstTable;
    KeyedTexts m_secondTable;
};

} // namespace Yiv
