#pragma once

// A checkable list of project resources grouped by kind: one top-level item
// per kind present (its check box follows its children), one child per
// resource with the columns "Name", "Path" and "File extension" and, under
// Qt::UserRole of column 0, the resource identity as a braced UUID text.
// Holds no project data beyond its rows; its owner reads the ticks back.
//
// Thread: GUI. Ownership: a child of its parent widget; owns its items.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtWidgets/QTreeWidget>

#include <map>

class LANTERIX_EXPORT ResourceTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ResourceTreeWidget(QWidget *parent = nullptr);
    ~ResourceTreeWidget() override;

    // Adds a ticked row under the item of `kind` (a ResourceType bit), making
    // that item (partly checked, following its children) on first use.
    void addResource(const QString &name, const QString &path, const QString &fileExtension, quint16 kind,
                     const QUuid &identity);

    // The identities of the unticked (ticked) rows, kind by kind in row order.
    [[nodiscard]] QList<QUuid> uncheckedIdentities() const;
    [[nodiscard]] QList<QUuid> checkedIdentities() const;
    // Ticks or unticks every row of `identity`.
    void setIdentityChecked(const QUuid &identity, bool checked);

public Q_SLOTS:
    // Sets every row of every kind to `state`; Qt::PartiallyChecked is ignored.
    void checkAll(Qt::CheckState state);

Q_SIGNALS:
    // On every click on any item.
    void anItemWasChecked();

private:
    QList<QUuid> identitiesWithState(Qt::CheckState state) const;

    std::map<quint16, int> m_kindItems; // kind bit to top-level index
};
