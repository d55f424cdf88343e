#pragma once

// The change signal of one array for one commit: every changed object of the
// array, ascending by id. Copies share the change set, so a copy queued to
// another thread keeps the set and its objects alive until it is handled.
// A value; any thread (the set is never changed after delivery starts).

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ChangeSet.h"
#include "zephon_core/archive/Transponder.h"

#include <QtCore/QMetaType>

#include <memory>

namespace Archive {

class ZEPHON_CORE_EXPORT ArrayChangeSignal : public Transponder::Signal
{
public:
    ArrayChangeSignal() = default;
    ArrayChangeSignal(DatabaseId databaseId, ArrayId arrayId, std::shared_ptr<const ChangeSet> changes);
    ArrayChangeSignal(const ArrayChangeSignal &) = default;
    ArrayChangeSignal(ArrayChangeSignal &&) noexcept = default;
    ArrayChangeSignal &operator=(const ArrayChangeSignal &) = default;
    ArrayChangeSignal &operator=(ArrayChangeSignal &&) noexcept = default;
    ~ArrayChangeSignal() override;

    DatabaseId databaseId() const { return m_databaseId; }
    ArrayId arrayId() const { return m_arrayId; }
    // An empty set for a default-constructed signal.
    const ChangeSet &changes() const;
    const std::shared_ptr<const ChangeSet> &sharedChanges() const { return m_changes; }

private:
    DatabaseId m_databaseId = kNoDatabase;
    ArrayId m_arrayId = kNoArray;
    std::shared_ptr<const ChangeSet> m_changes;
};

} // namespace Archive

Q_DECLARE_METATYPE(Archive::ArrayChangeSignal)
