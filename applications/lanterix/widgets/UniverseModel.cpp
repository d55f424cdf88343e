#include "applications/lanterix/widgets/UniverseModel.h"

UniverseModel::UniverseModel(PatchCache *patchCache, QObject *parent)
    : QAbstractListModel(parent)
    , m_patchCache(patchCache)
{
}

UniverseModel::~UniverseModel() = default;

void UniverseModel::reload()
{
}

void UniverseModel::clear()
{
}

int UniverseModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant UniverseModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
