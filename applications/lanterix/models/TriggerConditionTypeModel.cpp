#include "applications/lanterix/models/TriggerConditionTypeModel.h"

TriggerConditionTypeModel::TriggerConditionTypeModel(IoModuleLibrary *ioModuleLibrary, GuiFeaturesManager *guiFeaturesManager, QObject *parent)
    : QAbstractListModel(parent)
    , m_ioModuleLibrary(ioModuleLibrary)
    , m_guiFeaturesManager(guiFeaturesManager)
{
}

TriggerConditionTypeModel::~TriggerConditionTypeModel() = default;

void TriggerConditionTypeModel::refreshIoModuleKinds()
{
}

void TriggerConditionTypeModel::dropIoModuleKinds()
{
}

int TriggerConditionTypeModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TriggerConditionTypeModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
