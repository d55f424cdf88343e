#pragma once

// The application clipboard of project objects: copies go to the system
// clipboard and pastes come back from it as undo commands. While a project
// is active the clipboard has a session (a fresh UUID per project), follows
// the system clipboard's changes and knows whether the system clipboard holds
// project objects it can paste.
//
// Stand-in: it lacks copying, pasting and the change operations of
// interface pages, page switchers and controls; it keeps the session and
// whether the system clipboard holds data of this program.
//
// Thread: GUI. Owned by the application engine.

#include "applications/lanterix/LanterixGlobal.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QUuid>

class TanselAppEngine;
class IdChangeSet;

class LANTERIX_EXPORT Clipboard : public QObject
{
    Q_OBJECT

public:
    explicit Clipboard(TanselAppEngine *engine, QObject *parent = nullptr);
    ~Clipboard() override;

    // The current session; null while no project is active.
    const QUuid &session() const { return m_session; }
    // The system clipboard holds project objects of this program.
    bool hasProjectData() const { return m_hasProjectData; }

    // Starts a new session, follows the system clipboard and reads its
    // current content.
    void activateProject();
    // Stops following the system clipboard and ends the session.
    void deactivateProject();

    // Told of every selection change; the stand-in counts them.
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    int selectionChangesHeard() const { return m_selectionChangesHeard; }

private:
    int m_selectionChangesHeard = 0;
    void readSystemClipboard();

    TanselAppEngine *m_engine = nullptr;
    QUuid m_session;
    bool m_hasProjectData = false;
    QMetaObject::Connection m_systemClipboardConnection;
};
