#include "components/lx_engine/appengine/FunctionUsageOperations.h"

#include "components/lx_engine/appengine/FunctionUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/output/Function.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ObjectAccess.h"

namespace UsageTracker {

namespace {

// Numbers below this one are reserved for the built-in functions.
constexpr std::size_t kFirstFreeFunctionNumber = 32;

} // namespace

void rebuildFunctionUsage()
{
    const Archive::ObjectPtr<FunctionUsage> copy = editRecord<FunctionUsage>();
    if (!copy)
        return;
    UsageBitset &free = copy->freeFunctionNumbers;
    free = makeBitset(FunctionUsage::kFunctionNumberCount);
    free.set();
    for (std::size_t number = 0; number < kFirstFreeFunctionNumber; ++number)
        free.reset(number);
    const quint32 slots = Archive::arraySlotCount(Function::kArrayId);
    for (quint32 id = 0; id < slots; ++id) {
        if (!Archive::getObject(Function::kArrayId, qint32(id)))
            continue;
        if (id >= free.size())
            debugPrintf("Usage tracker: function %u is beyond the function numbers\n", id);
        clearBit(free, id);
    }
}

qint32 takeFreeFunctionNumber()
{
    const Archive::ObjectPtr<FunctionUsage> copy = editRecord<FunctionUsage>();
    if (!copy)
        return -1;
    UsageBitset &free = copy->freeFunctionNumbers;
    const std::size_t number = free.find_first();
    if (number == UsageBitset::npos)
        return -1;
    free.reset(number);
    return qint32(number);
}

qint32 freeFunctionNumberCount()
{
    const Archive::ConstObjectPtr<FunctionUsage> usage = record<FunctionUsage>();
    return usage ? qint32(usage->freeFunctionNumbers.count()) : 0;
}

void setLibraryFunction(qint32 libraryId, qint32 function)
{
    if (const Archive::ObjectPtr<FunctionUsage> copy = editRecord<FunctionUsage>())
        copy->libraryFunctionMap[libraryId] = function;
}

UsageHandle<LibraryFunctionMap> functionIndex()
{
    return UsageHandle<LibraryFunctionMap>::of(record<FunctionUsage>(), &FunctionUsage::libraryFunctionMap);
}

} // namespace UsageTracker
