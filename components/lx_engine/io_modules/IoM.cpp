#include "components/lx_engine/io_modules/IoM.h"

#include "os/DebugOutput.h"

#include <atomic>

namespace IoM {

namespace {
std::atomic<Runtime *> s_runtime{nullptr};
}

Runtime::~Runtime() = default;
void Runtime::init(const QString &, const QString &, const QString &) {}
void Runtime::setFolder(const QString &) {}
void Runtime::shutdown() {}
void Runtime::refresh() {}

void setRuntime(Runtime *runtime)
{
    s_runtime.store(runtime);
}

Runtime *runtime()
{
    return s_runtime.load();
}

void init(const QString &folder, const QString &certificateFile, const QString &keyFile)
{
    if (Runtime *current = s_runtime.load())
        current->init(folder, certificateFile, keyFile);
}

void setFolder(const QString &folder)
{
    Runtime *current = s_runtime.load();
    QB_SOFT_ASSERT(current);
    if (current)
        current->setFolder(folder);
}

void shutdown()
{
    if (Runtime *current = s_runtime.load())
        current->shutdown();
}

void refresh()
{
    if (Runtime *current = s_runtime.load())
        current->refresh();
}

void startModules()
{
    Runtime *current = s_runtime.load();
    QB_SOFT_ASSERT(current);
    if (current)
        current->startModules();
}

void stopModules()
{
    Runtime *current = s_runtime.load();
    QB_SOFT_ASSERT(current);
    if (current)
        current->stopModules();
}

void netUp(bool flag)
{
    if (Runtime *current = s_runtime.load(); current && flag)
        current->netUp();
}

void netDown(bool flag)
{
    if (Runtime *current = s_runtime.load(); current && flag)
        current->netDown();
}

} // namespace IoM
