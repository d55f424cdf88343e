// Opening and closing a large project through the design program's own
// application object, as a user's "open recent" does: expanding the file,
// opening the database, the load hooks (fix-ups) in their transaction, the
// project's initialisation (services, usage index, transponders), then
// closing it again.
//
// The project is made once, before any timing, through the same object:
// a new project (with its default controller) filled in code with a site of
// 60,000 stored objects, saved through the frame's save path. The site:
// four fixture models (1, 3, 4 and 8 elements), 9,500 fixtures with their
// elements, each placed on one of 32 layouts (a space each), every element
// patched (3 channels) on Art-Net universes of the controller, 2,000 groups
// (most list fixtures, some also list groups) and scenes to make up the
// count.
//
// One application object per process: main makes it, launches it (main
// window included, offscreen) and runs the benchmark inside it. Every round
// opens and closes; the open is the round's time, the close a counter. The
// first round after the launch also pays for work done once per process;
// the median is the figure, and every round's time is in the JSON output.
// Message boxes are answered by a hook that fails the benchmark, so nothing
// waits for a user.

#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/widgets/NewProjectWizard.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureModel.h"
#include "components/lx_engine/output/FixtureModelElement.h"
#include "components/lx_engine/output/PatchRecord.h"
#include "components/lx_engine/output/Scene.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/output/UniverseAddress.h"
#include "components/lx_engine/output/UserObjectId.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/FixtureInstance.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/programming/SpaceLocation.h"
#include "testing/PrivateEnvironment.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr quint32 kTargetObjects = 60000;
constexpr std::array<int, 4> kModelElements{1, 3, 4, 8};
constexpr qint32 kFixtures = 9500;
constexpr qint32 kLayouts = 32;
constexpr qint32 kGroups = 2000;
constexpr qint32 kFixturesPerGroup = 12;
constexpr quint16 kChannelsPerElement = 3;
constexpr quint16 kUniverseChannels = 512;
constexpr quint32 kMaxScenes = 2000;

// Filled by main before the benchmark runs.
QString s_projectPath;
quint32 s_projectObjects = 0;
QStringList s_messages; // texts of message boxes met while timing

template <class T>
Archive::ObjectId addObject(const T &object, Archive::ObjectId id = Archive::kAnyObject)
{
    auto pointer = Archive::ObjectPtr<T>::make(object);
    Archive::createObject(T::kArrayId, id, pointer);
    return id;
}

// Objects of every stored (not transient) array of the open project.
quint32 storedObjectCount()
{
    quint32 count = 0;
    for (const Archive::ArrayInfo &info : projectSectionTable()) {
        if (info.id == Archive::kNoArray)
            break;
        if (!Archive::ArrayInfo::isTransient(info.flags))
            count += Archive::objectCount(info.id);
    }
    return count;
}

// The first user number above those of the new project's own objects of
// class T (a new project has a space, a layout and groups already).
template <class T>
quint32 firstFreeNumber()
{
    quint32 highest = 0;
    Archive::ArrayIterator<T> it = Archive::arrayIterator(T::kArrayId);
    while (it.next())
        highest = qMax(highest, it->identity().number());
    return highest + 1;
}

qint32 firstControllerId()
{
    Archive::ArrayIterator<Controller> it = Archive::arrayIterator(Controller::kArrayId);
    return it.next() ? qint32(it.current()->objectId()) : -1;
}

// The site described at the top, added to the open project in one
// transaction; scenes then make up the count in a second.
void fillSite()
{
    const qint32 controllerId = firstControllerId();
    {
        Archive::Transaction transaction;
        std::vector<qint32> models;
        for (size_t m = 0; m < kModelElements.size(); ++m) {
            FixtureModel model;
            model.spec().name = QStringLiteral("Bench model %1").arg(m + 1);
            for (int e = 0; e < kModelElements[m]; ++e) {
                FixtureModelElement element;
                element.name = QStringLiteral("Cell %1").arg(e + 1);
                element.index = quint16(e);
                model.addElement(element);
            }
            models.push_back(qint32(addObject(model)));
        }

        std::vector<qint32> spaces;
        const quint32 firstSpace = firstFreeNumber<Space>();
        const quint32 firstLayout = firstFreeNumber<Layout>();
        for (qint32 l = 0; l < kLayouts; ++l) {
            Space space;
            space.setIdentity(UserObjectId(firstSpace + quint32(l), QStringLiteral("Zone %1").arg(l + 1)));
            const qint32 spaceId = qint32(addObject(space));
            spaces.push_back(spaceId);
            Layout layout;
            layout.setIdentity(UserObjectId(firstLayout + quint32(l), QStringLiteral("Plan %1").arg(l + 1)));
            layout.setSpace(spaceId);
            addObject(layout);
        }

        quint32 universeNumber = 0;
        std::unique_ptr<Universe> universe;
        quint16 nextChannel = 0;
        const auto flushUniverse = [&] {
            if (universe)
                addObject(*universe);
            universe.reset();
        };
        for (qint32 f = 0; f < kFixtures; ++f) {
            Fixture fixture;
            fixture.setUserObjectId(UserObjectId(quint32(f + 1), QString()));
            const Archive::ObjectId fixtureId = addObject(fixture, Archive::ObjectId(f));
            const Archive::ObjectPtr<Fixture> edited = Archive::editObject<Fixture>(fixtureId);
            edited->setModel(models[size_t(f) % models.size()]);

            FixtureInstance instance;
            instance.setFixture(qint32(fixtureId));
            const qint32 onLayout = f % kLayouts;
            instance.setLocation(SpaceLocation(spaces[size_t(onLayout)], QPointF((f / kLayouts) % 100 * 20.0,
                                                                                  (f / kLayouts) / 100 * 20.0)));
            addObject(instance);

            // A fixture's elements stay on one universe.
            const std::vector<quint32> &elements = edited->elementIds();
            const quint32 footprint = quint32(elements.size()) * kChannelsPerElement;
            if (!universe || nextChannel + footprint > kUniverseChannels) {
                flushUniverse();
                universe = std::make_unique<Universe>(controllerId,
                                                      UniverseAddress{UniverseKind::ArtNet, universeNumber++, 0});
                nextChannel = 0;
            }
            for (const quint32 element : elements) {
                universe->addPatchRecord(PatchRecord{element, 256, nextChannel, kChannelsPerElement});
                nextChannel = quint16(nextChannel + kChannelsPerElement);
            }
        }
        flushUniverse();

        // The new project's own groups keep their object and user numbers.
        std::vector<Archive::ObjectId> groups;
        const quint32 firstGroup = firstFreeNumber<Group>();
        const qint32 freeGroups =
            qint32(Archive::arrayCapacity(Group::kArrayId) - Archive::objectCount(Group::kArrayId));
        for (qint32 g = 0; g < qMin(kGroups, freeGroups); ++g) {
            Group group;
            group.setIdentity(UserObjectId(firstGroup + quint32(g), QStringLiteral("Group %1").arg(g + 1)));
            for (qint32 k = 0; k < kFixturesPerGroup; ++k) {
                const qint32 fixture = (g * kFixturesPerGroup + k) % kFixtures;
                group.insertKey(FixOrGroupKey(FixOrGroupKey::kFixture, quint16(fixture)));
            }
            // Every tenth group also gathers the three groups before it.
            if (g % 10 == 9) {
                for (qint32 k = 1; k <= 3; ++k)
                    group.insertKey(FixOrGroupKey(FixOrGroupKey::kGroup, quint16(groups[size_t(g - k)])));
            }
            groups.push_back(addObject(group));
        }
        transaction.commit();
    }
    const quint32 placed = storedObjectCount();
    const quint32 scenes = placed < kTargetObjects ? qMin(kTargetObjects - placed, kMaxScenes) : 0;
    Archive::Transaction transaction;
    for (quint32 s = 0; s < scenes; ++s) {
        Scene scene;
        scene.setUserObjectId(UserObjectId(s + 1, QStringLiteral("Scene %1").arg(s + 1)));
        addObject(scene);
    }
    transaction.commit();
}

// Makes the project file at `path`; false (with a line on the error output)
// when any step fails.
bool makeProjectFile(TanselApp &app, const QString &path)
{
    // The new project takes the wizard's default choice without a dialog.
    NewProjectWizard::setAnswerHook([](NewProjectWizard &) { return true; });
    if (!app.newProject()) {
        std::fprintf(stderr, "the new project could not be made\n");
        return false;
    }
    try {
        fillSite();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "the site could not be built: %s\n", error.what());
        app.closeProjectNow(nullptr);
        return false;
    }
    s_projectObjects = storedObjectCount();
    if (s_projectObjects < kTargetObjects) {
        std::fprintf(stderr, "the site holds %u stored objects, fewer than %u\n", s_projectObjects, kTargetObjects);
        app.closeProjectNow(nullptr);
        return false;
    }
    app.setProjectModified(true);
    const bool saved = app.saveProject();
    if (!saved)
        std::fprintf(stderr, "the project could not be saved to %s\n", qPrintable(path));
    app.closeProjectNow(nullptr);
    return saved && QFileInfo(path).isFile();
}

void BM_OpenAndCloseProject(benchmark::State &state)
{
    auto *app = TanselApp::instance();
    double closeMs = 0;
    quint32 openedObjects = 0;
    for (auto _ : state) {
        s_messages.clear();
        const auto openStart = std::chrono::steady_clock::now();
        const bool opened = app->openRecentProject(s_projectPath);
        const auto openEnd = std::chrono::steady_clock::now();
        if (!opened) {
            state.SkipWithError(qPrintable(QStringLiteral("the project did not open: ") + s_messages.join(u'|')));
            break;
        }
        openedObjects = storedObjectCount();
        if (openedObjects != s_projectObjects) {
            state.SkipWithError(qPrintable(QStringLiteral("the opened project holds %1 stored objects, the saved one %2")
                                               .arg(openedObjects)
                                               .arg(s_projectObjects)));
            app->closeProjectNow(nullptr);
            break;
        }
        // A project that the fix-ups changed is closed without saving, so
        // every round opens the same file.
        app->setProjectModified(false);
        const auto closeStart = std::chrono::steady_clock::now();
        const bool closed = app->closeProject();
        const auto closeEnd = std::chrono::steady_clock::now();
        if (!closed) {
            state.SkipWithError("the project did not close");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(openEnd - openStart).count());
        closeMs += std::chrono::duration<double, std::milli>(closeEnd - closeStart).count();
    }
    state.counters["close_ms"] = benchmark::Counter(closeMs, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = double(openedObjects);
    state.counters["file_MB"] = double(QFileInfo(s_projectPath).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_OpenAndCloseProject)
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

    // Settings, working folders and caches of this run stay in a private
    // folder, away from the user's own.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/quelby-bench-home-XXXXXX"));
    if (!home.isValid())
        return 2;
    usePrivateEnvironment(home);

    static char program[] = "quelby_lanterix";
    static char noSplash[] = "--nosplash";
    static char noGpu[] = "--disable_opencl";
    static char *appArgv[] = {program, noSplash, noGpu, nullptr};
    int appArgc = 3;
    TanselApp app(appArgc, appArgv);

    // The launch (engine and main window) runs from the event loop.
    QElapsedTimer waited;
    waited.start();
    while (!app.isLaunched() && waited.elapsed() < 60000)
        QCoreApplication::processEvents();
    if (!app.isLaunched()) {
        std::fprintf(stderr, "the application did not launch\n");
        return 1;
    }

    const QString projectFolder = home.path() + QStringLiteral("/projects");
    QDir().mkpath(projectFolder);
    s_projectPath = projectFolder + QStringLiteral("/site.") + QLatin1String(kProjectExtension);
    FileDialogHooks dialogs;
    dialogs.saveDialog = [](QWidget *, const QString &, const QString &, const QString &, QString *) {
        return s_projectPath;
    };
    dialogs.openDialog = dialogs.saveDialog;
    dialogs.confirmOverwrite = [](QWidget *, const QString &) { return true; };
    dialogs.showError = [](QWidget *, const QString &title, const QString &text) {
        s_messages.append(title + QStringLiteral(": ") + text);
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    };
    setFileDialogHooks(dialogs);
    MessageBoxMessageHandler::setBoxHook([](QMessageBox &box) {
        s_messages.append(box.text() + QStringLiteral(" ") + box.informativeText());
        std::fprintf(stderr, "message: %s %s\n", qPrintable(box.text()), qPrintable(box.informativeText()));
    });
    // A question (unsaved changes, revert) is answered Discard, else the
    // first button; neither should come.
    ZephonApp::setQuestionHook([](QMessageBox &box) -> QAbstractButton * {
        std::fprintf(stderr, "question: %s\n", qPrintable(box.text()));
        if (QAbstractButton *discard = box.button(QMessageBox::Discard))
            return discard;
        return box.buttons().isEmpty() ? nullptr : box.buttons().first();
    });

    QElapsedTimer making;
    making.start();
    if (!makeProjectFile(app, s_projectPath))
        return 1;
    std::fprintf(stderr, "Project of %u stored objects made in %.1f s: %s (%.1f MB)\n", s_projectObjects,
                 double(making.elapsed()) / 1000.0, qPrintable(s_projectPath),
                 double(QFileInfo(s_projectPath).size()) / (1024.0 * 1024.0));

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
