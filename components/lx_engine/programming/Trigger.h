#pragma once

// A trigger of the show control (array 16): one event (its TriggerData: kind
// and parameters), the conditions that must hold when the event fires and the
// actions it then runs, with its attributes (group, rate limit, absorbed,
// included, enabled). Conditions (array 17) and actions (array 18) are
// objects of their own that the trigger names by object number, in
// evaluation and execution order.
//
// Stored form, in order: element 441 user id; QString description; int32
// group; bool absorbed, bool enabled, bool included; the condition numbers
// and the action numbers, each a "list" (7) of int32; int8 rate limit; the
// TriggerData form. The loader accepts every older form (see Trigger.cpp).
//
// Thread: a stored object, read-only once committed; edits work on the
// calling thread's copy inside an edit transaction.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/TriggerData.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/ObjectBase.h"

#include <QtCore/QString>

#include <vector>

class LX_ENGINE_EXPORT Trigger : public Archive::ObjectBase
{
public:
    static constexpr int kTypeCode = 107;
    static constexpr Archive::ArrayId kArrayId = 16;
    // The type code of the stored directory of array kArrayId.
    static constexpr int kDirectoryTypeCode = 170;
    static constexpr qint32 kNoGroup = -1;
    static constexpr qint8 kNoRateLimit = -1;
    // The longest condition or action list: the most entries a stored list
    // may hold and still load.
    static constexpr std::size_t kMaxListLength = Archive::kMaxStoredCount;

    const UserObjectId &userId() const { return m_userId; }
    void setUserId(const UserObjectId &id) { m_userId = id; }
    const QString &description() const { return m_description; }
    // Stores `text` on one line: every line feed becomes a space.
    void setDescription(const QString &text);

    const TriggerData &data() const { return m_data; }
    TriggerData &data() { return m_data; }
    void setData(const TriggerData &data) { m_data = data; }

    // The trigger group number; kNoGroup for none.
    qint32 group() const { return m_group; }
    void setGroup(qint32 group) { m_group = group; }
    bool absorbed() const { return m_absorbed; }
    void setAbsorbed(bool on) { m_absorbed = on; }
    bool included() const { return m_included; }
    void setIncluded(bool on) { m_included = on; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    // kNoRateLimit for none.
    qint8 rateLimit() const { return m_rateLimit; }
    void setRateLimit(qint8 limit) { m_rateLimit = limit; }

    // Object numbers of the trigger's conditions (array 17) and actions
    // (array 18). The setters throw std::length_error "list too long" for a
    // list longer than kMaxListLength.
    const std::vector<qint32> &conditionNumbers() const { return m_conditionNumbers; }
    void setConditionNumbers(const std::vector<qint32> &numbers);
    const std::vector<qint32> &actionNumbers() const { return m_actionNumbers; }
    void setActionNumbers(const std::vector<qint32> &numbers);

    // The zero-based position of the first entry equal to `number`; -1 when
    // the list lacks it.
    qint32 conditionPosition(qint32 number) const;
    qint32 actionPosition(qint32 number) const;
    // Inserts `number` before the entry at `position`; a negative position,
    // or one at or past the end, appends. Answers the position used. Throws
    // std::length_error "list too long", changing nothing, when the list
    // already holds kMaxListLength entries.
    qint32 insertConditionNumber(qint32 number, qint32 position);
    qint32 insertActionNumber(qint32 number, qint32 position);
    // Removes the first entry equal to `number` and answers its position
    // (which undo passes back to the insert); -1, changing nothing, when the
    // list lacks it.
    qint32 removeConditionNumber(qint32 number);
    qint32 removeActionNumber(qint32 number);

    // Throws the stream's std::runtime_error on short or damaged input and
    // on a wrong element tag, and a count error for a list longer than
    // kMaxListLength.
    void load(InStream &stream) override;
    void save(OutStream &stream) const override;
    int typeId() const override;
    // A copy with no object id, for editing; it gets its own IO-module payload.
    std::unique_ptr<Archive::ObjectBase> clone() const override;

private:
    UserObjectId m_userId;
    QString m_description;
    TriggerData m_data;
    qint32 m_group = kNoGroup;
    bool m_absorbed = true;
    bool m_included = true;
    bool m_enabled = true;
    qint8 m_rateLimit = kNoRateLimit;
    std::vector<qint32> m_conditionNumbers;
    std::vector<qint32> m_actionNumbers;
};
