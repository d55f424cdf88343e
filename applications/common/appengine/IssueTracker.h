#pragma once

// The issues of the open project and of the program (such as problems of the fixture library's
// load) shown in the issues list.
//
// Stand-in: it lacks the project checks, their timer, the issues list itself and the change
// operations; it keeps the list of issue texts, the program's two standing problems (the
// USB-to-Ethernet service flag and the online fixture library's error code) and the
// "Show Issues..." toolbar action, which is visible while there is something to report. Its
// subsystem (project issues) completes it.
//
// Thread: GUI. Owned by the application engine.

#include "applications/common/CommonGlobal.h"

#include <QtCore/QStringList>
#include <QtCore/QObject>

#include <map>
#include <set>

class QAction;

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

    // The online fixture library's error code before any error: nothing to report.
    static constexpr int kNoOnlineLibraryError = 255;

    // The USB-to-Ethernet service is installed but does not run.
    bool usbEthServiceFlag() const { return m_usbEthServiceFlag; }
    void setUsbEthServiceFlag(bool flag) { m_usbEthServiceFlag = flag; }
    // The last error code of the online fixture library; kNoOnlineLibraryError
    // until it reports one. Setting it re-evaluates the action's visibility.
    int onlineLibraryError() const { return m_onlineLibraryError; }
    void setOnlineLibraryError(int code);

    // Issues, the service flag or an online-library error.
    bool hasSomethingToReport() const;

    // "Show Issues..." (a toolbar action; its tool button opens the issues
    // list). Owned by the tracker.
    QAction *showIssuesAction() const { return m_showIssuesAction; }
    // Shows the action exactly while hasSomethingToReport.
    void updateShowIssuesVisibility();

    // The objects a load migration left to rebuild, by timeline object
    // number (array 14): the keys of the changed elements. The tracker keeps
    // its own copy for the issues list; deactivateProject drops it.
    using MigrationReport = std::map<quint32, std::set<quint32>>;
    void setMigrationReport(const MigrationReport &objectsToRebuild) { m_migrationReport = objectsToRebuild; }
    const MigrationReport &migrationReport() const { return m_migrationReport; }

    // Activates for the open project and restarts its checks.
    void activateProject();

    // Stops its timer, deactivates and clears its issues and caches, then
    // re-evaluates the action's visibility.
    void deactivateProject();

Q_SIGNALS:
    // Issue ids gained, changed and cleared by a run of the checks.
    void issuesChanged(const QStringList &gainedIssues, const QStringList &changedIssues,
                       const QStringList &clearedIssues);

private:
    TanselAppEngine *m_engine = nullptr;
    QStringList m_issues;
    bool m_usbEthServiceFlag = false;
    int m_onlineLibraryError = kNoOnlineLibraryError;
    QAction *m_showIssuesAction = nullptr;
    MigrationReport m_migrationReport;
};
