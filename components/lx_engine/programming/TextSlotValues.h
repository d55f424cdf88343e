#pragma once

// The project's text slot values (array 0, object 11): named texts that
// dynamic text content shows in place of its slot names.
//
// Stored form: a "map" element (8) holding the count, then per slot in name
// order QString name and QString value. Loading replaces the whole map; a
// name stored twice keeps its last value.
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <map>

class LX_ENGINE_EXPORT TextSlotValues : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 207;
    static constexpr Archive::ArrayId kArrayId = 0;
    static constexpr Archive::ObjectId kObjectId = 11;

    const std::map<QString, QString> &values() const { return m_values; }

    // The value of slot `name`; the empty text when there is no such slot.
    QString value(const QString &name) const;
    // Creates or replaces slot `name`; an empty `text` removes the slot.
    void setValue(const QString &name, const QString &text);

    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    std::map<QString, QString> m_values;
};
