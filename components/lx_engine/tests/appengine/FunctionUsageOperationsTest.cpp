#include "components/lx_engine/appengine/FunctionUsageOperations.h"

#include "UsageProjectDatabase.h"
#include "components/lx_engine/appengine/FunctionUsage.h"
#include "components/lx_engine/output/Function.h"

using namespace UsageTracker;

namespace {

class FunctionUsageOperations : public UsageProjectDatabase
{
protected:
    static void addFunctions(quint32 from, quint32 to)
    {
        edit([&] {
            for (quint32 id = from; id <= to; ++id) {
                auto pointer = Archive::ObjectPtr<Function>::make();
                Archive::ObjectId object = id;
                Archive::createObject(Function::kArrayId, object, pointer);
            }
        });
    }
};

} // namespace

TEST_F(FunctionUsageOperations, FreshRecordHasNothingFree)
{
    EXPECT_EQ(freeFunctionNumberCount(), 0);
    Archive::Transaction transaction;
    EXPECT_EQ(takeFreeFunctionNumber(), -1);
}

TEST_F(FunctionUsageOperations, RebuildFreesNumbersNoFunctionHolds)
{
    addFunctions(0, 40);
    addFunctions(130, 130); // beyond the numbers: ignored
    edit([] { rebuildFunctionUsage(); });
    EXPECT_EQ(freeFunctionNumberCount(), 87);
    Archive::Transaction transaction;
    EXPECT_EQ(takeFreeFunctionNumber(), 41);
    EXPECT_EQ(takeFreeFunctionNumber(), 42);
    EXPECT_EQ(freeFunctionNumberCount(), 85);
    EXPECT_EQ(committed<FunctionUsage>().freeFunctionNumbers.count(), 87u);
}

TEST_F(FunctionUsageOperations, NoFreeNumberChangesNothing)
{
    addFunctions(32, 127);
    edit([] { rebuildFunctionUsage(); });
    const FunctionUsage before = committed<FunctionUsage>();
    edit([] { EXPECT_EQ(takeFreeFunctionNumber(), -1); });
    EXPECT_TRUE(committed<FunctionUsage>() == before);
}

TEST_F(FunctionUsageOperations, LibraryMapInsertsAndOverwrites)
{
    edit([] {
        setLibraryFunction(1000, 33);
        setLibraryFunction(1000, 34);
        setLibraryFunction(7, 35);
    });
    EXPECT_EQ(*functionIndex(), (LibraryFunctionMap{{7, 35}, {1000, 34}}));
}
