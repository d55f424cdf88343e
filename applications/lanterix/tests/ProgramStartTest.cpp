// Starts the built program as a user would and checks that it comes up and
// goes down cleanly. The program quits its event loop on SIGTERM; the test
// sends it once the program has set up its crash client (after which the
// request is caught and acted on when the event loop runs).

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <memory>
#include <vector>

namespace {

constexpr int kTimeoutMs = 30000;
const QByteArray kCrashClientReady = "Internal crash dump generation";

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quelby_lanterix");
}

std::unique_ptr<QProcess> startProgram(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    // The ready line comes on the error output; waitForReadyRead follows this channel.
    process->setReadChannel(QProcess::StandardError);
    process->start(programPath(), arguments);
    return process;
}

// Reads the program's error output until `marker` appears; false on timeout
// or when the program ended first.
bool waitForOutput(QProcess &process, const QByteArray &marker, QByteArray &seen)
{
    const QDeadlineTimer deadline(kTimeoutMs);
    while (!seen.contains(marker)) {
        if (process.state() != QProcess::Running || deadline.hasExpired())
            return false;
        process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        seen += process.readAllStandardError();
    }
    return true;
}

} // namespace

TEST(ProgramStart, QuitsCleanlyOnTerminationRequest)
{
    ASSERT_TRUE(QFileInfo(programPath()).isExecutable()) << qPrintable(programPath());

    // With and without the splash screen; the two starts run at the same
    // time, so the second finds the instance mark taken and runs anyway.
    const QStringList commandLines[] = {
        {"--nosplash", "--disable_opencl"},
        {"--disable_opencl", "--maximise"},
    };
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList &arguments : commandLines)
        processes.push_back(startProgram(arguments));

    for (size_t i = 0; i < processes.size(); ++i) {
        SCOPED_TRACE(qPrintable(commandLines[i].join(' ')));
        QProcess &process = *processes[i];
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs)) << qPrintable(process.errorString());
        QByteArray errors;
        ASSERT_TRUE(waitForOutput(process, kCrashClientReady, errors)) << errors.constData();
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        SCOPED_TRACE(qPrintable(commandLines[i].join(' ')));
        QProcess &process = *processes[i];
        process.terminate();
        ASSERT_TRUE(process.waitForFinished(kTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    }
}

TEST(ProgramStart, HelpAndBadCommandLinesEndBeforeAnyWindow)
{
    ASSERT_TRUE(QFileInfo(programPath()).isExecutable()) << qPrintable(programPath());
    const struct
    {
        const char *name;
        QStringList arguments;
        int exitCode;
        QByteArray output; // in standard output or error
    } cases[] = {
        {"help", {"--help"}, 0, "Suppress the splash screen"},
        {"unknown option", {"--disable_opencl", "--no-such-option"}, 1, "no-such-option"},
        {"missing value", {"--theme_rcc"}, 1, "theme_rcc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QProcess> process = startProgram(c.arguments);
        ASSERT_TRUE(process->waitForFinished(kTimeoutMs));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), c.exitCode);
        const QByteArray output = process->readAllStandardOutput() + process->readAllStandardError();
        EXPECT_TRUE(output.contains(c.output)) << output.constData();
    }
}
