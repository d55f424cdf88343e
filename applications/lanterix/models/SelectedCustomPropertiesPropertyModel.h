#pragma once

// The custom properties of the selected objects of one array (fixtures 2, layouts 23, static
// scenes 6, timelines 14).
//
// Stand-in: it lacks the property rows, their values and editing; it holds its array and its
// list of property names only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QStringList>
#include <QtCore/QObject>

class LANTERIX_EXPORT SelectedCustomPropertiesPropertyModel : public QObject
{
    Q_OBJECT

public:
    explicit SelectedCustomPropertiesPropertyModel(Archive::ArrayId arrayId, QObject *parent = nullptr);
    ~SelectedCustomPropertiesPropertyModel() override;

    Archive::ArrayId arrayId() const { return m_arrayId; }

    const QStringList &propertyNames() const { return m_propertyNames; }

    // Re-reads the property names of the project (activation and custom-property changes).
    void refresh();

    // Forgets its property names and announces the empty list (project deactivation).
    void deactivateProject();

Q_SIGNALS:
    void propertyNamesChanged(const QStringList &names);

private:
    Archive::ArrayId m_arrayId;
    QStringList m_propertyNames;
};
