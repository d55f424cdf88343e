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

Q_SIGNALS:
    void currentInterfaceChanged(qint32 configuration);

private:
    Clipboard *m_clipboard = nullptr;
    WorkingFolderFunction m_workingFolder;
    qint32 m_currentInterface = -1;
    bool m_pageActionsEnabled = false;
};
