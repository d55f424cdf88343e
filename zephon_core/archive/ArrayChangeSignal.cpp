#include "zephon_core/archive/ArrayChangeSignal.h"

namespace Archive {

ArrayChangeSignal::ArrayChangeSignal(DatabaseId databaseId, ArrayId arrayId,
                                     std::shared_ptr<const ChangeSet> changes)
    : m_databaseId(databaseId), m_arrayId(arrayId), m_changes(std::move(changes))
{
}

ArrayChangeSignal::~ArrayChangeSignal() = default;

const ChangeSet &ArrayChangeSignal::changes() const
{
    static const ChangeSet s_empty;
    return m_changes ? *m_changes : s_empty;
}

} // namespace Archive
