#pragma once

// The issues of the open project and of the program (such as problems of the fixture library's
// load) shown in the issues list.
//
// Stand-in: it lacks the project checks, their timer, the "Show Issues..." action and the change
// operations; it keeps the list of issue texts only.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QStringList>
#include <QtCore/QObject>

class TanselAppEngine;

class QUELBY_COMMON_EXPORT IssueTracker : public QObject
{
    Q_OBJECT

public:
    explicit IssueTracker(TanselAppEngine *engine, QObject *parent = nullptr);
    ~IssueTracker() override;

    // Adds each message of the fixture library's load as an issue.
    void addFixtureLibraryIssues(const QStringList &messages);

    const QStringList &issues() const { return m_issues; }

    // Activates for the open project and restarts its checks.
    void activateProject();

    // Stops its timer, deactivates and clears its issues and caches.
    void deactivateProject();

private:
    TanselAppEngine *m_engine = nullptr;
    QStringList m_issues;
};
