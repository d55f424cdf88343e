// The design program's entry: brings the program up and down in a fixed
// order. The crash client is in place before anything else can fail and is
// removed only after the application object, with every window, service and
// project, is gone, so a crash during teardown is still recorded.

#include "applications/lanterix/TanselApp.h"

#include "os/CrashClient.h"
#include "os/CrashMonitorLocation.h"
#include "os/InstanceMarker.h"
#include "os/TerminationRequests.h"

#include <QtCore/QCoreApplication>

namespace {

// Marks the machine as running an instance; a second instance runs as well.
const char kInstanceMarkerName[] = "quelby_tansel-{5c1f3a9e-7d42-4b8e-9a36-2e8d41c07b95}";

} // namespace

int main(int argc, char **argv)
{
    // The compiled-in resources of the program and of its libraries register
    // themselves when the libraries load, before main runs.

    // Kept until the process ends.
    const InstanceMarker instanceMarker(QString::fromLatin1(kInstanceMarkerName));

    // A request to end the program (SIGTERM, SIGINT) leaves the event loop,
    // so the teardown below runs; caught from here on, acted on once the
    // event loop runs.
    TerminationRequests terminationRequests;

    CrashMonitorConfig crashMonitor;
    findCrashMonitor(argc, argv, crashMonitor, QStringLiteral("tansel"));
    crashMonitor.serviceName = QLatin1String(kCrashServiceName);

    int result = 0;
    {
        const CrashClient crashClient(crashMonitor.monitorFolder, crashMonitor.monitorFile,
                                      crashMonitor.serviceName);
        {
            TanselApp application(argc, argv);
            QObject::connect(&terminationRequests, &TerminationRequests::terminationRequested, &application,
                             [] { QCoreApplication::exit(0); });
            terminationRequests.startWatching();
            result = application.exec();
        }
    }
    return result;
}
