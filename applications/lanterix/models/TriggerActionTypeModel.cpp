#include "applications/lanterix/models/TriggerActionTypeModel.h"

TriggerActionTypeModel::TriggerActionTypeModel(IoModuleLibrary *ioModuleLibrary, GuiFeaturesManager *guiFeaturesManager, QObject *parent)
    : QAbstractListModel(parent)
    , m_ioModuleLibrary(ioModuleLibrary)
    , m_guiFeaturesManager(guiFeaturesManager)
{
}

TriggerActionTypeModel::~TriggerActionTypeModel() = default;

void TriggerActionTypeModel::refreshIoModuleKinds()
{
}

void TriggerActionTypeModel::dropIoModuleKinds()
{
}

int TriggerActionTypeModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TriggerActionTypeModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
