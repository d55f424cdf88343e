#pragma once

// The single, process-wide model behind every project browser: the rows of
// the project's objects, computed on demand from the database.
//
// Stand-in: it lacks the row tree, the change tracking and the icons (reload
// and reset only record whether it holds the project; flush carries out what
// was marked pending during an edit); it keeps the
// GUI features manager and the pixture-container map it was made with. Its
// subsystem (project browser) completes it.
//
// Thread: GUI. One instance, made by create, alive until the process ends;
// the two collaborators are borrowed and must outlive it.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/PixtureContainerMap.h"

#include <QtCore/QObject>

class GuiFeaturesManager;

class LANTERIX_EXPORT BrowserModel : public QObject
{
    Q_OBJECT

public:
    // Null before create.
    static BrowserModel *instance();
    // Makes the model on the first call; later calls return it unchanged.
    static BrowserModel &create(GuiFeaturesManager *features, PixtureContainerMap *pixtureContainers);

    GuiFeaturesManager *guiFeaturesManager() const { return m_features; }
    PixtureContainerMap *pixtureContainerMap() const { return m_pixtureContainers; }

    // Rebuilds the rows from the current database (project initialised);
    // the stand-in only records that it holds the project.
    void reload() { m_loaded = true; }
    // Drops every row (project closing).
    void reset() { m_loaded = false; }
    bool isLoaded() const { return m_loaded; }

    // Marks made during an edit, carried out by flush once it is committed.
    void markResetPending() { m_resetPending = true; }
    void markExpansionChanged() { m_expansionChangePending = true; }
    // After an edit: resets when a reset is pending, then emits
    // expansionChanged when an expansion change is pending; clears both.
    void flush();

Q_SIGNALS:
    void expansionChanged();

private:
    BrowserModel(GuiFeaturesManager *features, PixtureContainerMap *pixtureContainers);
    ~BrowserModel() override;

    GuiFeaturesManager *m_features;
    PixtureContainerMap *m_pixtureContainers;
    bool m_loaded = false;
    bool m_resetPending = false;
    bool m_expansionChangePending = false;
};
