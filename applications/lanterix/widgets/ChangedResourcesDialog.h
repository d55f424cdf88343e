#pragma once

// Shown when a project opens and some of its stored resources differ from
// the files at their source paths: a checkable tree of the changed
// resources, a "Select all" box, and the project's update choice, which the
// user may change for the future. The caller reads the ticked rows and the
// choice after the dialog closes.
//
// Source confirmation: when some listed source paths were never accepted on
// this installation, the caller turns it on (setConfirmSources); the tree
// then stays usable under "Always update from source path" as well, since
// the ticks are the user's consent to copy those files into the project.
//
// Thread: GUI. Ownership: a child of its parent widget; owns its form.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QList>
#include <QtCore/QUuid>
#include <QtWidgets/QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class ResourceTreeWidget;
class ResourceUpdateChoiceWidget;
struct ChangedResource;

class LANTERIX_EXPORT ChangedResourcesDialog : public QDialog
{
public:
    explicit ChangedResourcesDialog(QWidget *parent = nullptr);
    ~ChangedResourcesDialog() override;

    // One ticked row: the resource's name, its source path and the path's
    // complete suffix as file extension, under its kind.
    void addResource(const ChangedResource &resource);
    // Ticks or unticks the rows of `identity`.
    void setResourceChecked(const QUuid &identity, bool checked);
    // The identities of the ticked (unticked) rows.
    [[nodiscard]] QList<QUuid> selectedResources() const;
    [[nodiscard]] QList<QUuid> uncheckedResources() const;

    // The update choice selected (0 "Always ask", 1, 2).
    [[nodiscard]] int choice() const { return m_choice; }
    // Shows `choice` as the selected one and applies its effect on the tree.
    void setChoice(int choice);
    void setConfirmSources(bool confirm);

    ResourceTreeWidget *treeWidget() const { return m_tree; }
    QCheckBox *selectAllCheckBox() const { return m_selectAll; }
    ResourceUpdateChoiceWidget *choiceWidget() const { return m_choiceWidget; }
    QPushButton *okButton() const;

private:
    void updateSelectAllState();
    void updateOkButton();
    void selectAllClicked(int state);
    void choiceSelected(int choice);
    // Whether the rows can be picked under the current choice.
    bool rowsPickable() const;

    QLabel *m_heading = nullptr;
    ResourceTreeWidget *m_tree = nullptr;
    QCheckBox *m_selectAll = nullptr;
    ResourceUpdateChoiceWidget *m_choiceWidget = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    int m_choice = 0;
    bool m_confirmSources = false;
};
