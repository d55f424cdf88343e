#include "components/lx_engine/output/ControllerFirmware.h"

#include <gtest/gtest.h>

TEST(ControllerFirmware, ExpectsTheTableVersions)
{
    const struct
    {
        int type;
        SoftwareVersion expected;
    } cases[] = {
        {100, SoftwareVersion()},        {101, SoftwareVersion(2, 16, 0)}, {103, SoftwareVersion(2, 16, 0)},
        {104, SoftwareVersion(2, 8, 0)}, {106, SoftwareVersion(2, 16, 0)}, {107, SoftwareVersion(2, 8, 0)},
        {110, SoftwareVersion(2, 16, 0)}, {111, SoftwareVersion(2, 16, 5)}, {113, SoftwareVersion(2, 16, 5)},
        {114, SoftwareVersion(2, 16, 0)}, {115, SoftwareVersion(2, 16, 3)}, {118, SoftwareVersion(2, 16, 3)},
        {119, SoftwareVersion(2, 16, 5)}, {120, SoftwareVersion()},         {-1, SoftwareVersion()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(requiredFirmwareVersion(c.type), c.expected);
    }
}

TEST(ControllerFirmware, MatchesAllFourBytesOfKnownTypes)
{
    const struct
    {
        const char *name;
        int type;
        SoftwareVersion version;
        bool matches;
    } cases[] = {
        {"the expected release", 115, SoftwareVersion(2, 16, 3, 0), true},
        {"a newer patch", 115, SoftwareVersion(2, 16, 4, 0), false},
        {"an older minor", 104, SoftwareVersion(2, 7, 0), false},
        {"the expected numbers as a release candidate", 115, SoftwareVersion(2, 16, 3, SoftwareVersion::kRc | 1),
         false},
        {"no version reported", 101, SoftwareVersion(), false},
        {"a type outside the table", 120, SoftwareVersion(9, 9, 9), true},
        {"a controller type", 5, SoftwareVersion(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(firmwareVersionMatches(c.type, c.version), c.matches);
    }
}
