// The progress a project's initialisation and close report, and the tick
// timer they switch, without an engine or main window.

#include "applications/lanterix/project/ProjectServices.h"

#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <chrono>

namespace {

struct Recorder
{
    QStringList texts;
    qint64 now = 0;
    int starts = 0;
    int stops = 0;

    static void onProgress(quint64, quint64, void *) {}
    static void onText(const QString &text, const QString &detail, void *data)
    {
        static_cast<Recorder *>(data)->texts.append(text + QStringLiteral(" | ") + detail);
    }
    ProgressHandler handler()
    {
        ProgressHandler progress(&Recorder::onProgress, &Recorder::onText, this);
        progress.clock = [this] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now)); };
        return progress;
    }
    ProjectServiceTargets targets()
    {
        ProjectServiceTargets t;
        t.startTick = [this] { ++starts; };
        t.stopTick = [this] { ++stops; };
        return t;
    }
};

} // namespace

TEST(ProjectServices, InitialisationReportsApplicationThenViewsAndStartsTheTick)
{
    Recorder recorder;
    ProgressHandler progress = recorder.handler();
    EXPECT_FALSE(initialiseProjectServices(recorder.targets(), 0, QString(), &progress));
    EXPECT_TRUE(progress.ranges.empty()) << "the range is closed";
    EXPECT_EQ(recorder.starts, 1);
    EXPECT_EQ(recorder.stops, 0);
    ASSERT_FALSE(recorder.texts.isEmpty());
    EXPECT_TRUE(recorder.texts.contains(QStringLiteral("Initialising Application | ")));
    EXPECT_EQ(recorder.texts.last(), QStringLiteral("Initialising Views | "));

    // No handler: nothing reported, the timer still starts.
    EXPECT_FALSE(initialiseProjectServices(recorder.targets(), 0, QString(), nullptr));
    EXPECT_EQ(recorder.starts, 2);
}

TEST(ProjectServices, CloseWithinOneSecondShowsNothingAndStopsTheTick)
{
    Recorder recorder;
    ProgressHandler progress = recorder.handler();
    recorder.now = 500;
    closeProjectServices(recorder.targets(), &progress);
    EXPECT_TRUE(recorder.texts.isEmpty());
    EXPECT_EQ(recorder.stops, 1);
    EXPECT_TRUE(progress.ranges.empty());
}
