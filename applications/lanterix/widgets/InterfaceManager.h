#pragma once

// The controller of the touch-panel interface editor: the project's
// interfaces and pages, the selected interface, the interface fonts and the
// page actions. It reaches the open project's working folder through the
// function it is given.
//
// Stand-in: it lacks the interface model, the fonts, the caches, the page
// actions themselves and the change operations; it keeps the selected
// interface and whether its page actions are enabled.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class Clipboard;
class ArchiveObjectEvent;
class IdChangeSet;

class LANTERIX_EXPORT InterfaceManager : public QObject
{
    Q_OBJECT

public:
    using WorkingFolderFunction = std::function<QString()>;

    InterfaceManager(Clipboard *clipboard, WorkingFolderFunction workingFolder, QObject *parent = nullptr);
    ~InterfaceManager() override;

    // The open project's working folder; empty without a function.
    QString workingFolderPath() const { return m_workingFolder ? m_workingFolder() : QString(); }
    // The selected interface configuration; -1 none.
    qint32 currentInterface() const { return m_currentInterface; }
    bool arePageActionsEnabled() const { return m_pageActionsEnabled; }
    // Renders the page previews again after the application style changed.
    // Without the interface model there are no previews to render yet.
    void refreshPreviews() {}

    // Selects an interface configuration (-1 none); currentInterfaceChanged
    // when it changes.
    void selectInterface(qint32 configuration);

    // Reloads the interface fonts, enables the page actions and shows the
    // project's interfaces and pages.
    void activateProject();
    // Clears its model, selects no interface, disables the page actions,
    // forgets its caches and unloads the fonts.
    void deactivateProject();

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }
    // Told of every edit request; the stand-in keeps the array of the last
    // one (-1 none) and does not yet open an interface object.
    void objectEditRequested(const ArchiveObjectEvent &event);
    qint32 lastEditRequestArray() const { return m_lastEditRequestArray; }

Q_SIGNALS:
    void currentInterfaceChanged(qint32 configuration);

private:
    int m_selectionChangesHeard = 0;
    qint32 m_lastEditRequestArray = -1;
    Clipboard *m_clipboard = nullptr;
    WorkingFolderFunction m_workingFolder;
    qint32 m_currentInterface = -1;
    bool m_pageActionsEnabled = false;
};
