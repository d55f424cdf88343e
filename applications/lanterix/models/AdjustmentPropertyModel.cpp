#include "applications/lanterix/models/AdjustmentPropertyModel.h"

AdjustmentPropertyModel::AdjustmentPropertyModel() = default;

AdjustmentPropertyModel::~AdjustmentPropertyModel() = default;

AdjustmentPropertyModel *AdjustmentPropertyModel::instance()
{
    // Never deleted: property panels may hold it until the process ends.
    static AdjustmentPropertyModel *const s_instance = new AdjustmentPropertyModel;
    return s_instance;
}

void AdjustmentPropertyModel::selectionChanged(const IdChangeSet &, const IdChangeSet &)
{
    ++m_selectionChangesHeard;
}
