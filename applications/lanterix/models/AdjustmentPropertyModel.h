#pragma once

// The process-wide property model of the selected adjustments, shown in
// the property panels of several views; it follows the selection.
//
// Stand-in: it lacks every property row and the change operations; it counts
// the selection changes it was told of. Its subsystem (property models)
// completes it.
//
// Thread: GUI. One instance, made on first use, alive until the process ends.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>

class IdChangeSet;

class LANTERIX_EXPORT AdjustmentPropertyModel : public QObject
{
    Q_OBJECT

public:
    static AdjustmentPropertyModel *instance();

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }

private:
    AdjustmentPropertyModel();
    ~AdjustmentPropertyModel() override;

    int m_selectionChangesHeard = 0;
};
