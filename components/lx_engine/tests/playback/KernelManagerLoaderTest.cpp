#include "components/lx_engine/playback/DummyKernelManager.h"
#include "components/lx_engine/playback/KernelManagerLoader.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<std::string> s_logLines;

void collectLog(void *, const char *format, va_list arguments)
{
    char buffer[512];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    s_logLines.emplace_back(buffer);
}

} // namespace

TEST(KernelManagerLoader, FallsBackToSoftwareManagerAndLeavesNoCanary)
{
    // A library that does not exist and one that exists but lacks the
    // entry both end with the software manager, the canary gone and true.
    const struct
    {
        const char *name;
        QString library;
    } cases[] = {
        {"missing plug-in", QStringLiteral("quelby_no_such_gpu_plugin")},
        {"library without the entry", QStringLiteral("libz.so.1")},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString canary = folder.path() + QStringLiteral("/data/openclCanary");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto release = qScopeGuard([] { releaseKernelManager(); });
        s_logLines.clear();
        EXPECT_TRUE(Internal::loadKernelManagerPlugin(c.library, canary, &collectLog));
        EXPECT_FALSE(QFile::exists(canary));
        KernelManager *manager = currentKernelManager();
        ASSERT_NE(manager, nullptr);
        EXPECT_NE(dynamic_cast<DummyKernelManager *>(manager), nullptr);
        EXPECT_FALSE(manager->isDisabled());
        EXPECT_FALSE(manager->isAccelerated());
        EXPECT_EQ(manager->platformIndex(), -1);
        EXPECT_EQ(s_logLines.size(), 1u);
    }
}

TEST(KernelManagerLoader, CanaryFromCrashedLoadSkipsPluginOnce)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString canary = folder.path() + QStringLiteral("/openclCanary");
    {
        QFile file(canary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto release = qScopeGuard([] { releaseKernelManager(); });
    s_logLines.clear();
    EXPECT_FALSE(Internal::loadKernelManagerPlugin(QStringLiteral("libz.so.1"), canary, &collectLog));
    EXPECT_FALSE(QFile::exists(canary));
    ASSERT_NE(dynamic_cast<DummyKernelManager *>(currentKernelManager()), nullptr);
    EXPECT_FALSE(currentKernelManager()->isDisabled());
    EXPECT_TRUE(s_logLines.empty()); // the plug-in was not touched

    // The next start tries the plug-in again.
    releaseKernelManager();
    EXPECT_TRUE(Internal::loadKernelManagerPlugin(QStringLiteral("libz.so.1"), canary, &collectLog));
}

TEST(KernelManagerLoader, InstalledManagerIsKeptAndCanaryIgnored)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString canary = folder.path() + QStringLiteral("/openclCanary");
    {
        QFile file(canary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const auto release = qScopeGuard([] { releaseKernelManager(); });
    useDummyKernelManager();
    KernelManager *first = currentKernelManager();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isDisabled());

    EXPECT_TRUE(Internal::loadKernelManagerPlugin(QStringLiteral("libz.so.1"), canary, &collectLog));
    EXPECT_EQ(currentKernelManager(), first);
    EXPECT_TRUE(QFile::exists(canary));
    useDummyKernelManager();
    EXPECT_EQ(currentKernelManager(), first);

    releaseKernelManager();
    EXPECT_EQ(currentKernelManager(), nullptr);
}
