#include "applications/common/appengine/IssueTracker.h"

#include <QtGui/QAction>

IssueTracker::IssueTracker(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_showIssuesAction(new QAction(tr("Show Issues..."), this))
{
    m_showIssuesAction->setVisible(false);
}

IssueTracker::~IssueTracker() = default;

void IssueTracker::addFixtureLibraryIssues(const QStringList &messages)
{
    m_issues.append(messages);
}

void IssueTracker::activateProject()
{
}

void IssueTracker::deactivateProject()
{
    m_issues.clear();
    m_migrationReport.clear();
    updateShowIssuesVisibility();
}

void IssueTracker::setOnlineLibraryError(int code)
{
    m_onlineLibraryError = code;
    updateShowIssuesVisibility();
}

bool IssueTracker::hasSomethingToReport() const
{
    return !m_issues.isEmpty() || m_usbEthServiceFlag || m_onlineLibraryError != kNoOnlineLibraryError;
}

void IssueTracker::updateShowIssuesVisibility()
{
    m_showIssuesAction->setVisible(hasSomethingToReport());
}
