#pragma once

// The shared part of the stand-ins of the project's list models (the models
// of the controllers, layouts, groups, remote devices, DALI interfaces and
// the other arrays the pickers show): one process-wide instance per model,
// populated when a project is initialised (reset) and emptied when it closes
// (clear).
//
// Stand-in: reset fills no rows yet, it only records that the model was
// populated; each model's own subsystem (item models, 32 and 33) replaces
// reset with its special rows and the walk of its array.
//
// Thread: GUI. Instances live until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/util/ArchiveObjectModel.h"

class LANTERIX_EXPORT ProjectObjectModel : public ArchiveObjectModel
{
    Q_OBJECT

public:
    // The controller API version the models assume while no project says
    // otherwise.
    static constexpr quint16 kDefaultControllerApiVersion = 12;

    ~ProjectObjectModel() override;

    // Fills the model from the current database.
    void reset();
    // Removes every row (ArchiveObjectModel::clear) and forgets the project.
    void clear();
    // Between a reset and the next clear.
    bool isPopulated() const { return m_populated; }

    // The controller API version of the open project, which decides the
    // texts and rows some models offer; kDefaultControllerApiVersion when no
    // project is open. Process-wide.
    static void setControllerApiVersion(quint16 version);
    static quint16 controllerApiVersion();

protected:
    ProjectObjectModel();

private:
    bool m_populated = false;
};
