#pragma once

// The composition scene of a controller layout (kind 1): the compositions and adjustments mapped
// onto the controller's canvas.
//
// Stand-in: it lacks the composition items; the change operations have no effect.
//
// Thread: GUI. Owned by the plan scene registry.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/plan/LayoutPlanScene.h"

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT CompositionPlanScene : public LayoutPlanScene
{
    Q_OBJECT

public:
    explicit CompositionPlanScene(quint32 layout, QObject *parent = nullptr);
    ~CompositionPlanScene() override;

    virtual void compositionsChanged(const Archive::ArrayChangeSignal &change);

    virtual void adjustmentsChanged(const Archive::ArrayChangeSignal &change);

    virtual void pixtureContainerChanged(qint32 container);

    // Shows (true) or hides the composition item `item` (-1 none).
    virtual void setItemVisible(qint32 item, bool visible);
};
