#include "applications/lanterix/models/MediaClipModel.h"

MediaClipModel::MediaClipModel(MediaMetaDataProvider *metaDataProvider, std::unique_ptr<MediaClipModelTanselProjectStrategy> strategy, QObject *parent)
    : QAbstractListModel(parent)
    , m_metaDataProvider(metaDataProvider)
    , m_strategy(std::move(strategy))
{
}

MediaClipModel::~MediaClipModel() = default;

void MediaClipModel::reload()
{
}

void MediaClipModel::clear()
{
}

int MediaClipModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

QVariant MediaClipModel::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
