#pragma once

// The fixture models the user used last, kept in the settings across projects.
//
// Stand-in: it lacks the list, its settings key and the look-ups in the fixture library; it
// never has rows.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QAbstractListModel>

class FixtureLibrary;

class LANTERIX_EXPORT RecentFixtureLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit RecentFixtureLibraryModel(FixtureLibrary *fixtureLibrary, QObject *parent = nullptr);
    ~RecentFixtureLibraryModel() override;

    // Reads the recently used fixture models from the settings (project activation).
    void reload();

    // Writes the recently used fixture models to the settings (project deactivation).
    void save();

    // No rows until the model is built.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    FixtureLibrary *m_fixtureLibrary = nullptr;
};
