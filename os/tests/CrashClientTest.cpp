#include "os/CrashClient.h"
#include "os/SharedClientInfo.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUuid>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/resource.h>

namespace {

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct sigaction currentAction(int signalNumber)
{
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action;
}

bool isDefaultOrIgnored(const struct sigaction &action)
{
    return !(action.sa_flags & SA_SIGINFO)
        && (action.sa_handler == SIG_DFL || action.sa_handler == SIG_IGN);
}

// Crash makers for the child processes.
volatile bool s_stopRecursion = false;
volatile std::uintptr_t s_badAddress = 0x10;

[[gnu::noinline]] int overflowStack(int depth)
{
    volatile char frame[4096];
    frame[0] = char(depth);
    if (s_stopRecursion)
        return frame[0];
    return overflowStack(depth + 1) + frame[0];
}

void raiseSegv() { std::raise(SIGSEGV); }
void callAbort() { std::abort(); }
void writeToBadAddress() { *reinterpret_cast<volatile int *>(s_badAddress) = 1; }
void runOutOfStack() { overflowStack(0); }

// Runs in the forked child: installs the client as main does, then crashes.
[[noreturn]] void crashUnderClient(const QString &folder, void (*crash)())
{
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CrashClient client(QStringLiteral("/nonexistent/monitor"), QStringLiteral("/quelby_monitor"),
                       QStringLiteral("QuelbyLanterixCrashServices"),
                       {folder, QStringLiteral("crash-test"), QStringLiteral("9.8.7 test")});
    crash();
    std::_Exit(0); // not reached when the crash is recorded and re-raised
}

// The one note in `folder`, or empty with a test failure.
QString readOnlyNote(const QString &folder)
{
    const QStringList notes = QDir(folder).entryList({QStringLiteral("crash-*.txt")}, QDir::Files);
    EXPECT_EQ(notes.size(), 1) << notes.join(u' ').toStdString();
    if (notes.size() != 1)
        return {};
    QFile file(folder + u'/' + notes.first());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    return QString::fromUtf8(file.readAll());
}

// Death tests here fork, so the child writes into the parent's folders and
// sees the parent's SharedClientInfo block.
class CrashClientTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousStyle = GTEST_FLAG_GET(death_test_style);
        GTEST_FLAG_SET(death_test_style, "fast");
    }
    void TearDown() override { GTEST_FLAG_SET(death_test_style, m_previousStyle); }

private:
    std::string m_previousStyle;
};

} // namespace

TEST_F(CrashClientTest, RunsNormallyWithoutMonitorAndRestoresSignalActions)
{
    // An earlier, non-default action must come back, not just the default.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(SIGFPE, &ignore, &before);
    const auto restoreFpe = qScopeGuard([&] { sigaction(SIGFPE, &before, nullptr); });
    stack_t stackBefore{};
    sigaltstack(nullptr, &stackBefore);

    QTemporaryDir root;
    const QString folder = root.path() + QStringLiteral("/state/crashes");
    {
        testing::internal::CaptureStderr();
        CrashClient client(QStringLiteral("/nonexistent/monitor"), QStringLiteral("/quelby_monitor"),
                           QStringLiteral("QuelbyLanterixCrashServices"), {folder, {}, {}});
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Internal crash dump generation\n");
        EXPECT_EQ(client.noteFolder(), folder);
        EXPECT_TRUE(QDir(folder).exists());
        EXPECT_EQ(client.serviceName(), QStringLiteral("QuelbyLanterixCrashServices"));

        for (const int signalNumber : kCrashSignals) {
            SCOPED_TRACE(signalNumber);
            const struct sigaction action = currentAction(signalNumber);
            EXPECT_FALSE(isDefaultOrIgnored(action));
            EXPECT_TRUE(action.sa_flags & SA_ONSTACK);
        }
        stack_t stack{};
        sigaltstack(nullptr, &stack);
        EXPECT_FALSE(stack.ss_flags & SS_DISABLE);
        EXPECT_GE(stack.ss_size, size_t(64 * 1024));
    }

    EXPECT_EQ(currentAction(SIGFPE).sa_handler, SIG_IGN);
    for (const int signalNumber : {SIGSEGV, SIGBUS, SIGILL, SIGABRT}) {
        SCOPED_TRACE(signalNumber);
        EXPECT_EQ(currentAction(signalNumber).sa_handler, SIG_DFL);
    }
    stack_t stackAfter{};
    sigaltstack(nullptr, &stackAfter);
    EXPECT_EQ(stackAfter.ss_flags & SS_DISABLE, stackBefore.ss_flags & SS_DISABLE);
    EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);
}

TEST_F(CrashClientTest, DefaultNoteFolderFollowsXdgState)
{
    const QByteArray previous = qgetenv("XDG_STATE_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_STATE_HOME", previous); });

    qputenv("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ(CrashClient::defaultNoteFolder(), QStringLiteral("/srv/state/Quelby Duzirire/crashes"));
    qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: ignored, as XDG says
    EXPECT_EQ(CrashClient::defaultNoteFolder(),
              QDir::homePath() + QStringLiteral("/.local/state/Quelby Duzirire/crashes"));
}

TEST_F(CrashClientTest, NoteNamesTheSignalAndProcessDiesOfIt)
{
    const struct
    {
        const char *name;
        void (*crash)();
        int signalNumber;
        const char *signalLine;
        const char *extraLine;
    } cases[] = {
        {"raised SIGSEGV", raiseSegv, SIGSEGV, "Signal: 11 (SIGSEGV)\n", "Sent by process: "},
        {"abort", callAbort, SIGABRT, "Signal: 6 (SIGABRT)\n", "Sent by process: "},
        {"write to a bad address", writeToBadAddress, SIGSEGV, "Signal: 11 (SIGSEGV)\n",
         "Address: 0x10\n"},
        // Hostile: no stack left to run the handler on but the alternate one.
        {"stack overflow", runOutOfStack, SIGSEGV, "Signal: 11 (SIGSEGV)\n", "Address: 0x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        EXPECT_EXIT(crashUnderClient(folder.path(), c.crash), testing::KilledBySignal(c.signalNumber),
                    "crash note written to .*/crash-[0-9]+-[0-9]+\\.txt");

        const QString note = readOnlyNote(folder.path());
        EXPECT_TRUE(note.startsWith(QStringLiteral("Crash note\n"))) << note.toStdString();
        EXPECT_TRUE(note.contains(QLatin1String(c.signalLine))) << note.toStdString();
        EXPECT_TRUE(note.contains(QLatin1String(c.extraLine))) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Program: crash-test\n")));
        EXPECT_TRUE(note.contains(QStringLiteral("Version: 9.8.7 test\n")));
        EXPECT_TRUE(note.contains(QStringLiteral("Backtrace:\n")));
    }
}

TEST_F(CrashClientTest, NoteCarriesWhatTheBlockSays)
{
    uchar *block = openSharedClientInfo(QCoreApplication::applicationPid());
    ASSERT_NE(block, nullptr);
    SharedClientProgramInfo info;
    info.applicationName = QStringLiteral("Lanterix 2");
    info.productName = QStringLiteral("Quelby Lanterix");
    info.version = {2, 16, 5, 0xC3};
    info.buildRevision = QStringLiteral("1a2b3c4d");
    writeSharedClientProgramInfo(block, info);
    writeSharedClientProject(block, QStringLiteral("/home/ana/Shows/Opening Night.ql2"),
                             QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    const auto closeProject = qScopeGuard([&] { writeSharedClientProject(block, {}, {}); });

    QTemporaryDir folder;
    EXPECT_EXIT(crashUnderClient(folder.path(), raiseSegv), testing::KilledBySignal(SIGSEGV), "");

    const QString note = readOnlyNote(folder.path());
    for (const char *line : {"Application: Lanterix 2\n", "Product: Quelby Lanterix\n",
                             "Application version: 2.16.5 (tag byte 0xc3)\n",
                             "Build revision: 1a2b3c4d\n",
                             "Project: /home/ana/Shows/Opening Night.ql2\n",
                             "Project UUID: 00112233-4455-6677-8899-aabbccddeeff\n"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(note.contains(QLatin1String(line))) << note.toStdString();
    }
}

TEST_F(CrashClientTest, NoteGoesToStandardErrorWhenFolderCannotBeMade)
{
    QTemporaryDir root;
    const QString blocked = root.path() + QStringLiteral("/file");
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = blocked + QStringLiteral("/crashes"); // under a plain file

    testing::internal::CaptureStderr();
    {
        CrashClient client({}, {}, QStringLiteral("QuelbyLanterixCrashServices"), {folder, {}, {}});
        EXPECT_TRUE(client.noteFolder().isEmpty());
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("Cannot make the crash folder"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Internal crash dump generation\n"), std::string::npos) << printed;

    EXPECT_EXIT(crashUnderClient(folder, raiseSegv), testing::KilledBySignal(SIGSEGV),
                "Crash note\nSignal: 11 \\(SIGSEGV\\)\n(.|\n)*Backtrace:\n");
}
