#include "components/lx_engine/playback/KernelManagerLoader.h"

#include "components/lx_engine/playback/DummyKernelManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLibrary>
#include <QtCore/QStandardPaths>

#include <cstdarg>

namespace {

void report(KernelLogCallback log, const char *format, ...)
{
    if (!log)
        return;
    va_list arguments;
    va_start(arguments, format);
    log(nullptr, format, arguments);
    va_end(arguments);
}

} // namespace

bool Internal::loadKernelManagerPlugin(const QString &libraryName, const QString &canaryPath,
                                       KernelLogCallback log)
{
    if (currentKernelManager())
        return true;

    if (QFile::exists(canaryPath)) {
        QFile::remove(canaryPath);
        installKernelManager(std::make_unique<DummyKernelManager>(false));
        return false;
    }

    QDir().mkpath(QFileInfo(canaryPath).path());
    QFile canary(canaryPath);
    if (!canary.open(QIODevice::WriteOnly))
        report(log, "Cannot create the GPU load marker %s\n", qPrintable(canaryPath));
    canary.close();

    // Never unloaded: the installed manager's code lives in the library.
    static QLibrary library;
    library.setFileName(libraryName);
    if (!library.load()) {
        report(log, "GPU plug-in not loaded: %s\n", qPrintable(library.errorString()));
    } else if (auto create = reinterpret_cast<CreateKernelManagerFunction>(library.resolve(kGpuPluginEntry))) {
        if (KernelManager *manager = create(log))
            installKernelManager(std::unique_ptr<KernelManager>(manager));
        else
            report(log, "GPU plug-in made no kernel manager\n");
    } else {
        report(log, "GPU plug-in lacks its entry %s\n", kGpuPluginEntry);
    }

    QFile::remove(canaryPath);
    if (!currentKernelManager())
        installKernelManager(std::make_unique<DummyKernelManager>(false));
    return true;
}

bool loadOpenClKernelManager(KernelLogCallback log)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return Internal::loadKernelManagerPlugin(QString::fromLatin1(kGpuPluginName),
                                             folder + QLatin1Char('/') + QLatin1String(kKernelCanaryFileName), log);
}
