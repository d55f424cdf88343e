#include "os/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DebugOutputDeathTest : public testing::Test
{
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

} // namespace

TEST_F(DebugOutputDeathTest, FatalErrorPrintsMessageAndEndsProcess)
{
    EXPECT_DEATH(fatalError("Assert: 'instance' is FALSE", 42, "os/Engine.cpp"),
                 "^Error Assert: 'instance' is FALSE at line 42 in file os/Engine\\.cpp\n$");
}

TEST_F(DebugOutputDeathTest, ChecksNameExpressionAndTreeRelativePath)
{
    const bool ready = false;
    const int line = __LINE__ + 1;
    EXPECT_DEATH(QB_ASSERT(ready),
                 "Error Assert: 'ready' is FALSE at line " + std::to_string(line)
                     + " in file os/tests/DebugOutputTest\\.cpp");
    EXPECT_DEATH(QB_TRAP(!ready), "Error Trap: '!ready' is TRUE at line");
    EXPECT_DEATH(QB_LOGIC_TRUE(!ready), "Error Logic error: '!ready' is TRUE at line");
    EXPECT_DEATH(QB_LOGIC_FALSE(ready), "Error Logic error: 'ready' is FALSE at line");
}

TEST(DebugOutput, SoftChecksPrintAndCarryOn)
{
    const bool ready = false;
    testing::internal::CaptureStderr();
    const int assertLine = __LINE__; QB_SOFT_ASSERT(ready);
    const int trapLine = __LINE__; QB_SOFT_TRAP(!ready);
    QB_SOFT_ASSERT(!ready); // holds: prints nothing
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed,
              "Error Assert: 'ready' is FALSE at line " + std::to_string(assertLine)
                  + " in file os/tests/DebugOutputTest.cpp\n"
                    "Error Trap: '!ready' is TRUE at line " + std::to_string(trapLine)
                  + " in file os/tests/DebugOutputTest.cpp\n");
}

TEST(DebugOutput, CutsOutputAt511Characters)
{
    const std::string longText(2000, 'x');
    testing::internal::CaptureStderr();
    debugPrintf("%s", longText.c_str());
    debugPrintf("%s", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(511, 'x'));
}
