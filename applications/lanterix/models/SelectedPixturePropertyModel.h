#pragma once

// The property model of the selected pixtures.
//
// Stand-in: it lacks every property row and the change operations; it holds its collaborators
// only.
//
// Thread: GUI. Owned by the application engine; borrows the layout manager and the engine's
// pixture-container map.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/PixtureContainerMap.h"

#include <QtCore/QObject>

class LayoutManager;
class IdChangeSet;

class LANTERIX_EXPORT SelectedPixturePropertyModel : public QObject
{
    Q_OBJECT

public:
    explicit SelectedPixturePropertyModel(LayoutManager *layoutManager, PixtureContainerMap *pixtureContainerMap, QObject *parent = nullptr);
    ~SelectedPixturePropertyModel() override;

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }
    // The pixture container whose pixtures are shown; -1 none.
    void selectedPixtureContainerChanged(qint32 container);
    qint32 selectedPixtureContainer() const { return m_selectedPixtureContainer; }

private:
    int m_selectionChangesHeard = 0;
    qint32 m_selectedPixtureContainer = -1;
    LayoutManager *m_layoutManager = nullptr;
    PixtureContainerMap *m_pixtureContainerMap = nullptr;
};
