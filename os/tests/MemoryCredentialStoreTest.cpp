#include "os/MemoryCredentialStore.h"

#include <gtest/gtest.h>

TEST(MemoryCredentialStore, HoldsReplacesAndForgetsSecretsByKey)
{
    MemoryCredentialStore store;
    EXPECT_FALSE(store.isPersistent());
    EXPECT_FALSE(store.read(QStringLiteral("proxy")).has_value());

    EXPECT_TRUE(store.write(QStringLiteral("proxy"), QStringLiteral("first")));
    EXPECT_TRUE(store.write(QStringLiteral("other"), QString()));
    const std::optional<QString> copy = store.read(QStringLiteral("proxy"));
    EXPECT_TRUE(store.write(QStringLiteral("proxy"), QStringLiteral("second")));
    EXPECT_EQ(copy, QStringLiteral("first")) << "a secret handed out is not overwritten by a replacement";
    EXPECT_EQ(store.read(QStringLiteral("proxy")), QStringLiteral("second"));
    ASSERT_TRUE(store.read(QStringLiteral("other")).has_value()) << "an empty secret is held as such";
    EXPECT_TRUE(store.read(QStringLiteral("other"))->isEmpty());
    EXPECT_FALSE(store.read(QStringLiteral("Proxy")).has_value()) << "keys are case-sensitive";

    EXPECT_TRUE(store.remove(QStringLiteral("proxy")));
    EXPECT_TRUE(store.remove(QStringLiteral("proxy"))) << "removing what is not held succeeds";
    EXPECT_FALSE(store.read(QStringLiteral("proxy")).has_value());
    EXPECT_TRUE(store.read(QStringLiteral("other")).has_value());
}

TEST(MemoryCredentialStore, ThePlatformStoreOnLinuxIsMemoryOnly)
{
    CredentialStore &store = platformCredentialStore();
    EXPECT_EQ(&store, &platformCredentialStore());
    EXPECT_FALSE(store.isPersistent());
}
