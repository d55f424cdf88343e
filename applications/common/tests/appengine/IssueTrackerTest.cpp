// The "Show Issues..." action is shown exactly while the tracker has
// something to report, also after a project's issues were cleared.

#include "applications/common/appengine/IssueTracker.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>

TEST(IssueTracker, ShowIssuesActionFollowsWhatThereIsToReport)
{
    IssueTracker tracker(nullptr);
    QAction *action = tracker.showIssuesAction();
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isVisible()) << "nothing to report at first";

    tracker.setOnlineLibraryError(3);
    EXPECT_TRUE(action->isVisible()) << "the error re-evaluates the action by itself";
    tracker.setOnlineLibraryError(IssueTracker::kNoOnlineLibraryError);
    EXPECT_FALSE(action->isVisible());

    // Issues of the open project: closing it clears them and hides the action.
    tracker.addFixtureLibraryIssues({QStringLiteral("bad fixture file")});
    tracker.updateShowIssuesVisibility();
    ASSERT_TRUE(action->isVisible());
    tracker.deactivateProject();
    EXPECT_FALSE(tracker.hasSomethingToReport());
    EXPECT_FALSE(action->isVisible()) << "no issue is left to show";

    // The service flag is not project state: it keeps the action after a close.
    tracker.setUsbEthServiceFlag(true);
    tracker.updateShowIssuesVisibility();
    tracker.deactivateProject();
    EXPECT_TRUE(action->isVisible());
}
