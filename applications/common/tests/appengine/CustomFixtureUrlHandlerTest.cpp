#include "applications/common/appengine/CustomFixtureUrlHandler.h"

#include <gtest/gtest.h>

TEST(CustomFixtureUrlHandler, OpensTheSameLinkAsAFile)
{
    const struct
    {
        const char *name;
        const char *link;
        QString localFile;
    } cases[] = {
        {"plain path", "customfixture:///home/user/My Fixtures/spot.qxf", "/home/user/My Fixtures/spot.qxf"},
        {"encoded characters", "customfixture:///tmp/a%20b%23c.qxf", "/tmp/a b#c.qxf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QUrl file = CustomFixtureUrlHandler::fileUrl(QUrl(QString::fromUtf8(c.link)));
        EXPECT_TRUE(file.isLocalFile());
        EXPECT_EQ(file.toLocalFile(), c.localFile);
    }
    EXPECT_EQ(customFixtureUrlHandler(), customFixtureUrlHandler());
    deleteCustomFixtureUrlHandler();
}
