// Start-up of the design program to an idle primary window: the built
// program (quelby_lanterix, beside this benchmark) is started as a user
// would start it, without splash screen and GPU, on the offscreen platform,
// and timed from the start request until it prints "Primary window idle"
// (once the primary window is shown and the events queued by the launch
// have run). The program is then ended with SIGTERM and must exit cleanly.
//
// All starts share one private HOME, and one untimed start goes first, so
// the figure is that of a regular start (settings exist, files cached), not
// of the very first one.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kTimeoutMs = 60000;
const QByteArray kIdleLine = "Primary window idle";

QString s_homePath;

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quelby_lanterix");
}

QProcessEnvironment programEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString root = s_homePath;
    environment.insert(QStringLiteral("HOME"), root);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/.local/state"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Starts the program and waits for the idle line; the seconds it took, or a
// negative value with `error` set. The program is ended either way.
double timeOneStart(std::string &error)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setReadChannel(QProcess::StandardError);

    const auto start = std::chrono::steady_clock::now();
    process.start(programPath(), {QStringLiteral("--nosplash"), QStringLiteral("--disable_opencl")});
    QByteArray seen;
    bool idle = false;
    const QDeadlineTimer deadline(kTimeoutMs);
    if (process.waitForStarted(kTimeoutMs)) {
        while (!idle && process.state() == QProcess::Running && !deadline.hasExpired()) {
            process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            seen += process.readAllStandardError();
            idle = seen.contains(kIdleLine);
        }
    }
    const auto end = std::chrono::steady_clock::now();

    if (process.state() == QProcess::Running) {
        process.terminate();
        if (!process.waitForFinished(kTimeoutMs)) {
            process.kill();
            process.waitForFinished(kTimeoutMs);
            error = "the program did not end on SIGTERM";
            return -1;
        }
    }
    seen += process.readAllStandardError();
    if (!idle) {
        error = "no idle line; the program printed: " + seen.toStdString();
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = "the program did not exit cleanly; it printed: " + seen.toStdString();
        return -1;
    }
    return std::chrono::duration<double>(end - start).count();
}

void BM_StartupToIdlePrimaryWindow(benchmark::State &state)
{
    for (auto _ : state) {
        std::string error;
        const double seconds = timeOneStart(error);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToIdlePrimaryWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication application(argc, argv);

    if (!QFileInfo(programPath()).isExecutable()) {
        std::fprintf(stderr, "The program %s is not built.\n", qPrintable(programPath()));
        return 1;
    }
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quelby-bench-home-XXXXXX"));
    if (!home.isValid())
        return 2;
    s_homePath = home.path();
    QDir().mkpath(s_homePath + QStringLiteral("/runtime"));
    QFile::setPermissions(s_homePath + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The untimed first start writes the settings and fills the file cache.
    std::string error;
    if (timeOneStart(error) < 0) {
        std::fprintf(stderr, "The first start failed: %s\n", error.c_str());
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
