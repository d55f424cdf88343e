#pragma once

// The property model of the selected fixtures.
//
// Stand-in: it lacks every property row and the change operations; it holds its collaborators
// only.
//
// Thread: GUI. Owned by the application engine; borrows its collaborators.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

class DaliController;
class LayoutManager;
class SelectedCustomPropertiesPropertyModel;
class IdChangeSet;

class LANTERIX_EXPORT SelectedFixturePropertyModel : public QObject
{
    Q_OBJECT

public:
    explicit SelectedFixturePropertyModel(DaliController *daliController, LayoutManager *layoutManager, SelectedCustomPropertiesPropertyModel *customProperties, QObject *parent = nullptr);
    ~SelectedFixturePropertyModel() override;

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }

private:
    int m_selectionChangesHeard = 0;
    DaliController *m_daliController = nullptr;
    LayoutManager *m_layoutManager = nullptr;
    SelectedCustomPropertiesPropertyModel *m_customProperties = nullptr;
};
