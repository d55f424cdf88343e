#include "applications/lanterix/models/TriggerTypeModel.h"

TriggerTypeModel::TriggerTypeModel(IoModuleLibrary *ioModuleLibrary, GuiFeaturesManager *guiFeaturesManager, QObject *parent)
    : QAbstractListModel(parent)
    , m_ioModuleLibrary(ioModuleLibrary)
    , m_guiFeaturesManager(guiFeaturesManager)
{
}

TriggerTypeModel::~TriggerTypeModel() = default;

void TriggerTypeModel::refreshIoModuleKinds()
{
}

void TriggerTypeModel::dropIoModuleKinds()
{
}

int TriggerTypeModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant TriggerTypeModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
