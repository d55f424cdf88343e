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

class LANTERIX_EXPORT SelectedPixturePropertyModel : public QObject
{
    Q_OBJECT

public:
    explicit SelectedPixturePropertyModel(LayoutManager *layoutManager, PixtureContainerMap *pixtureContainerMap, QObject *parent = nullptr);
    ~SelectedPixturePropertyModel() override;

private:
    LayoutManager *m_layoutManager = nullptr;
    PixtureContainerMap *m_pixtureContainerMap = nullptr;
};
