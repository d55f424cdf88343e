#pragma once

// The folder model of the project's media clips, with the metadata (thumbnails, durations) its
// provider probes.
//
// Stand-in: it lacks the folder tree of its objects and their folders, the change operations and
// drag and drop; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/MediaClipModelTanselProjectStrategy.h"

#include <memory>
#include <QtCore/QAbstractListModel>

class MediaMetaDataProvider;

class LANTERIX_EXPORT MediaClipModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // Takes ownership of `strategy`.
    explicit MediaClipModel(MediaMetaDataProvider *metaDataProvider, std::unique_ptr<MediaClipModelTanselProjectStrategy> strategy, QObject *parent = nullptr);
    ~MediaClipModel() override;

    // Reads the open project's objects (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    MediaMetaDataProvider *m_metaDataProvider = nullptr;
    std::unique_ptr<MediaClipModelTanselProjectStrategy> m_strategy;
};
