#include "applications/lanterix/models/GroupPropertyModel.h"

namespace {
GroupPropertyModel *s_model = nullptr;
}

GroupPropertyModel::GroupPropertyModel()
    : Deprecated::AbstractPropertyModel(nullptr)
{
}

GroupPropertyModel::~GroupPropertyModel() = default;

GroupPropertyModel *GroupPropertyModel::instance()
{
    // Never destroyed: panels may still hold it while the process ends.
    if (!s_model)
        s_model = new GroupPropertyModel;
    return s_model;
}

bool GroupPropertyModel::exists()
{
    return s_model != nullptr;
}

void GroupPropertyModel::reset()
{
    ++m_resets;
}
