#pragma once

// The process-wide property model of the edited fixture groups or pixture
// groups, shown by the group property popup. Created when first needed (the
// project initialisation makes sure it exists) and never replaced; closing a
// project resets it.
//
// Stand-in: it lacks the five properties, showGroups/showPixtureGroups and
// the change operations; it keeps how often it was reset. Its subsystem
// (property models, 34) completes it.
//
// Thread: GUI. Lives until the process ends.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/app/DeprecatedAbstractPropertyModel.h"

class LANTERIX_EXPORT GroupPropertyModel : public Deprecated::AbstractPropertyModel
{
    Q_OBJECT

public:
    // The model, made on the first call.
    static GroupPropertyModel *instance();
    // Whether instance has made it yet.
    static bool exists();

    // Forgets the edited groups.
    void reset();
    int resets() const { return m_resets; }

private:
    GroupPropertyModel();
    ~GroupPropertyModel() override;

    int m_resets = 0;
};
