#include "os/InstanceMarker.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QUuid>

#include <memory>

TEST(InstanceMarker, SecondMarkerFindsTheMarkTakenAndNeitherStops)
{
    const QString name = QStringLiteral("quelby_test-") + QUuid::createUuid().toString();
    auto first = std::make_unique<InstanceMarker>(name);
    EXPECT_TRUE(first->isFirstInstance());
    EXPECT_TRUE(QFile::exists(first->path()));

    {
        InstanceMarker second(name);
        EXPECT_FALSE(second.isFirstInstance());
        EXPECT_EQ(second.path(), first->path());
    }
    // The second one leaving does not take the first one's mark away.
    EXPECT_TRUE(QFile::exists(first->path()));

    first.reset();
    InstanceMarker third(name);
    EXPECT_TRUE(third.isFirstInstance());
}
