#include "applications/common/appengine/IssueTracker.h"

IssueTracker::IssueTracker(TanselAppEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
{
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
}
