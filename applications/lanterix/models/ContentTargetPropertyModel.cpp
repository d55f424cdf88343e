#include "applications/lanterix/models/ContentTargetPropertyModel.h"

ContentTargetPropertyModel::ContentTargetPropertyModel() = default;

ContentTargetPropertyModel::~ContentTargetPropertyModel() = default;

ContentTargetPropertyModel *ContentTargetPropertyModel::instance()
{
    // Never deleted: property panels may hold it until the process ends.
    static ContentTargetPropertyModel *const s_instance = new ContentTargetPropertyModel;
    return s_instance;
}

void ContentTargetPropertyModel::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
