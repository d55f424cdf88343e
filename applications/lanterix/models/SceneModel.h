#pragma once

// The folder model of the project's static scenes.
//
// Stand-in: it lacks the folder tree of its objects and their folders, the change operations and
// drag and drop; it never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class Clipboard;

class LANTERIX_EXPORT SceneModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit SceneModel(Clipboard *clipboard, QObject *parent = nullptr);
    ~SceneModel() override;

    // Reads the open project's objects (project activation).
    void reload();

    // Forgets every row (project deactivation).
    void clear();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    Clipboard *m_clipboard = nullptr;
};
