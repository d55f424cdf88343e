#include "applications/lanterix/TanselCommandLine.h"

#include <gtest/gtest.h>

namespace {

TanselCommandLine::Options parsed(const QStringList &arguments)
{
    TanselCommandLine commandLine;
    EXPECT_TRUE(commandLine.parse(QStringList{QStringLiteral("quelby_lanterix")} + arguments))
        << qPrintable(commandLine.errorText());
    return commandLine.options();
}

} // namespace

TEST(TanselCommandLine, ReadsEachOption)
{
    const auto none = parsed({});
    EXPECT_TRUE(none.projectPath.isEmpty());
    EXPECT_FALSE(none.noSplash || none.developer || none.disableOpenCl || none.maximise || none.dumpToFile
                 || none.singleStep || none.noWaits);

    const auto all = parsed({"--nosplash", "--nohighdpiscaling", "--disable_opencl", "--maximise",
                             "--pbtest_single_step", "--pbtest_no_waits", "--theme_rcc", "/t/dark.rcc",
                             "first.ql2", "second.ql2"});
    EXPECT_TRUE(all.noSplash);
    EXPECT_TRUE(all.disableOpenCl);
    EXPECT_TRUE(all.maximise);
    EXPECT_TRUE(all.singleStep);
    EXPECT_TRUE(all.noWaits);
    EXPECT_FALSE(all.developer);
    EXPECT_EQ(all.themeResourcePath, QStringLiteral("/t/dark.rcc"));
    EXPECT_EQ(all.projectPath, QStringLiteral("first.ql2")) << "only the first positional argument counts";

    EXPECT_TRUE(parsed({"-d"}).developer);
    EXPECT_TRUE(parsed({"--developer"}).developer);
}

TEST(TanselCommandLine, DumpLengthIsReadOnlyWithDumpToFile)
{
    const struct
    {
        const char *name;
        QStringList arguments;
        bool dumpToFile;
        quint32 lengthCs;
    } cases[] = {
        {"length with dump", {"--pbtest_dump2file", "--pbtest_dumpLen", "1500"}, true, 1500},
        {"dump without length", {"--pbtest_dump2file"}, true, 0},
        {"length without dump is ignored", {"--pbtest_dumpLen", "1500"}, false, 0},
        {"not a number", {"--pbtest_dump2file", "--pbtest_dumpLen", "12cs"}, true, 0},
        {"negative", {"--pbtest_dump2file", "--pbtest_dumpLen", "-5"}, true, 0},
        {"beyond 32 bits", {"--pbtest_dump2file", "--pbtest_dumpLen", "4294967296"}, true, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto options = parsed(c.arguments);
        EXPECT_EQ(options.dumpToFile, c.dumpToFile);
        EXPECT_EQ(options.dumpLengthCs, c.lengthCs);
    }
}

TEST(TanselCommandLine, RefusesUnknownOptionsAndMissingValues)
{
    const struct
    {
        const char *name;
        QStringList arguments;
    } cases[] = {
        {"unknown option", {"--no-such-option"}},
        {"single dash long name", {"-nosplash"}},
        {"value missing", {"--theme_rcc"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TanselCommandLine commandLine;
        EXPECT_FALSE(commandLine.parse(QStringList{QStringLiteral("quelby_lanterix")} + c.arguments));
        EXPECT_FALSE(commandLine.errorText().isEmpty());
    }
}
